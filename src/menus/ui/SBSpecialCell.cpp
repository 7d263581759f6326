/*
 * Fills the play-all row on top of the shared image cell: prepareRow picks the picture path and
 * the shuffle accessory, linesForItem builds the text. Both ask the menu for its play mode and
 * treat "load" as a case of its own. linesForItem also leaves its text in m_trackText, which
 * accessibilityLabel reads, so the spoken label has a track part only after the lines were made.
 */
#include "menus/ui/SBSpecialCell.h"

#include "browse/ui/BVBase.h"
#include "menus/YVMenu.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/ImageView.h"
#include "server/players/YVPlayer.h"

namespace yarvo {

using namespace platform::ui;

std::shared_ptr<SBSpecialCell> SBSpecialCell::produceCell() { return std::make_shared<SBSpecialCell>(kIdentifier); }

double SBSpecialCell::cellHeightForItem(const Value&, const YVBaseList*, BVBase&) { return kCellHeight; }

SBSpecialCell::SBSpecialCell(const std::string& reuseIdentifier) : SBCellImage(reuseIdentifier, kCellHeight) {}

void SBSpecialCell::prepareRow(const Value& item, const YVBaseList* list, BVBase& menu) {
  makeStatesForItem(item, list, menu);
  m_elements.imagePath = Value();
  // "icon-id" wins over "icon"; with neither, the path stays the empty Value set above.
  for (const char* key : {"icon-id", "icon"}) {
    if (const Value* path = nonNullObjextForKey(m_elements.dataset, key)) {
      m_elements.imagePath = *path;
      break;
    }
  }
  const auto player = YVPlayer::currentPlayer();
  const bool shuffles = menu.playMode() == Value("load") && player && player->playothertracks() && menu.usePlayShuffled();
  setAccessoryType(TableViewCellAccessoryType::None);
  if (!shuffles) {
    setAccessoryView(nullptr);
  } else if (!accessoryView() || accessoryView()->tag() != kShuffleTag) {
    auto icon = std::make_shared<ImageView>(Image::named("shuffle_list_icon.png"));
    icon->setTag(kShuffleTag);
    setAccessoryView(icon);
  }
}

std::vector<std::string> SBSpecialCell::linesForItem(const Value&, const YVBaseList* list, BVBase& menu) {
  std::string text = menu.specialItemTrackText(menu.playMode() == Value("load"));
  const auto* menuList = dynamic_cast<const YVMenu*>(list);
  // A list that is no YVMenu, or null, counts as 0 and adds no number. The count goes in before
  // the split, so it ends the last line: "A\nB" with 12 tracks gives "A" and "B (12) ".
  if (const int32_t playable = menuList ? menuList->playableTracks() : 0; playable != 0) {
    text = text + " (" + std::to_string(playable) + ") ";
  }
  m_trackText = text;
  return platform::splitText(text, "\n");
}

double SBSpecialCell::accessoryRoom() const { return fixedAccessoryRoom(); }

std::string SBSpecialCell::accessibilityLabel() const {
  // The standard text label stays empty in artwork rows: the item speaks.
  const std::string label = withAccessoryPrefix(labelOrEmpty(dataset()));
  return m_trackText ? label + ". " + *m_trackText : label;
}

}  // namespace yarvo
