/*
 * Fills one table row with an album's artwork, name, artist and year. Preparing a row first resets
 * the cell's state, then picks the accessory and stores the album id as the artwork path. getImage
 * later reads that path, so it depends on the row having been prepared.
 */
#include "browse/ui/AVCellList.h"

#include "browse/YVAlbums.h"
#include "browse/ui/BVBase.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/DecodedImage.h"
#include "server/appstate/YVAppState.h"
#include "settings/ui/YVImageControl.h"

namespace yarvo {

using namespace platform::ui;

namespace {

std::string textOf(const Value& item, const char* key) { return stringForKey(item, key).value_or(""); }

// The year as shown: none when missing or "0".
std::string yearOf(const Value& item) {
  std::string year = textOf(item, "year");
  return year == "0" ? std::string() : year;
}

}  // namespace

std::shared_ptr<AVCellList> AVCellList::produceCell() { return std::make_shared<AVCellList>(kIdentifier); }

double AVCellList::cellHeightForItem(const Value&, const YVBaseList*, BVBase&) { return kCellHeight; }

AVCellList::AVCellList(const std::string& identifier) : SBCellImage(identifier, kCellHeight) {}

// Each field is written, even the unused ones, because a reused cell would otherwise keep the
// loop, radio or action of its former row. The row number comes from the cell's tag, which must be
// set beforehand. The screen is held weakly, the list by plain pointer.
void AVCellList::makeStatesForItem(const Value& item, const YVBaseList* list, BVBase& screen) {
  m_elements.dataset = item;
  m_elements.list = list;
  m_elements.menu = screen.weak_from_this();
  m_elements.row = tag();
  m_flags.hasItems = true;
  m_flags.hasLoop = false;
  m_flags.hasRadio = false;
  m_elements.loopItem = Value();
  m_elements.radio = Value();
  m_elements.action.reset();
  m_elements.windowFields = Value();
  // 25 rows give no index, 26 do.
  m_flags.hasIndex = screen.count() > 25;
}

void AVCellList::prepareRow(const Value& item, const YVBaseList* list, BVBase& screen) {
  // Must run first, since the accessory choice below reads the hasIndex flag set there.
  makeStatesForItem(item, list, screen);
  if (m_flags.hasIndex) {
    setAccessoryView(nullptr);
    setAccessoryType(TableViewCellAccessoryType::None);
  } else {
    setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    setAccessoryView(screen.bvAccessoryView());
  }
  const Value* id = numericalForKey(item, "id");
  // A null path marks an album without a usable id; getImage then takes the general cover image.
  m_elements.imagePath = id ? *id : Value();
}

Image AVCellList::getImage() {
  m_flags.hasArtwork = true;
  const Value& id = m_elements.imagePath;
  return imageFromDecoded(id.is_null() ? YVAlbums::coverImage() : YVAlbums::getArtworkWithID(id));
}

double AVCellList::accessoryRoom() const { return fixedAccessoryRoom(); }

std::vector<std::string> AVCellList::linesForItem(const Value& item, const YVBaseList*, BVBase&) {
  // Three lines are returned even when a field is missing; the absent text is just empty.
  return {textOf(item, "album"), textOf(item, "artist"), yearOf(item)};
}

void AVCellList::artworkPlay() {
  if (BVBase* screen = menu()) screen->artworkPlay(artwork());
}

// Gives, with the default words, "Blue, by Ann, from 1999"; a year of "0" shortens it to "Blue, by
// Ann".
std::string AVCellList::accessibilityLabel() const {
  const Value& item = dataset();
  const std::string year = yearOf(item);
  std::string label = textOf(item, "album") + ", " + YVAppState::globalDictString("BY", "by") + " " + textOf(item, "artist");
  if (!year.empty()) label += ", " + YVAppState::globalDictString("FROM", "from") + " " + year;
  return label;
}

}  // namespace yarvo
