/*
 * Shows a list row as a square picture with a text view beside it, and plays the row when the
 * picture is touched. drawItem lets prepareRow settle the flags, accessory and artwork source,
 * then gives the text the width that is left. The text view keeps a pointer back to the row and
 * asks it for its height, artwork flag and screen while drawing, so these must be settled before
 * the redraw is requested.
 */
#include "browse/ui/SBCellImage.h"

#include <algorithm>

#include "browse/ui/BVBase.h"
#include "browse/ui/SBCellImageText.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "settings/BVSPartyModeBase.h"
#include "settings/ui/YVImageControl.h"

namespace yarvo {

using namespace platform::ui;

std::shared_ptr<SBCellImage> SBCellImage::produceCell() { return std::make_shared<SBCellImage>(kIdentifier); }

double SBCellImage::cellHeightForItem(const Value&, const YVBaseList*, BVBase&) { return kCellHeight; }

SBCellImage::SBCellImage(const std::string& reuseIdentifier, double height)
    : SBCellBase(reuseIdentifier), m_height(height) {
  m_artwork = std::make_shared<YVImageControl>(Rect(0, 0, height, height));
  m_artwork->setTag(kArtworkTag);
  m_artwork->setContentMode(ContentMode::ScaleAspectFit);
  m_artwork->addTarget(ControlAction::make(this, "artworkPlay:", [this](Control*, const Event*) { artworkPlay(); }),
                       ControlEvent::TouchUpInside);
  contentView()->addSubview(m_artwork);
  m_textView = std::make_shared<SBCellImageText>(Rect(0, 0, 320, height));
  contentView()->addSubview(m_textView);
}

SBCellImage::~SBCellImage() = default;

const std::vector<std::string>& SBCellImage::textLines() const { return m_textView->textLines(); }

// Just the first step takes the caller's item. The other two read m_elements.dataset, the row's
// own copy, so they work from the item as makeStatesForItem left it and must come after it.
void SBCellImage::prepareRow(const Value& item, const YVBaseList* list, BVBase& menu) {
  makeStatesForItem(item, list, menu);
  configureAccessoryForItem(m_elements.dataset, list, menu);
  findImageForItem(m_elements.dataset, list, menu);
}

std::vector<std::string> SBCellImage::linesForItem(const Value& item, const YVBaseList*, BVBase&) {
  return platform::splitText(labelOf(item).value_or(""), "\n");
}

double SBCellImage::accessoryRoom() const {
  if (accessoryView()) return accessoryView()->frame().width();
  return accessoryType() != TableViewCellAccessoryType::None ? 15 : 0;
}

double SBCellImage::fixedAccessoryRoom() const {
  return accessoryView() || accessoryType() != TableViewCellAccessoryType::None ? 15 : 0;
}

void SBCellImage::drawItem(const Value& item, const YVBaseList* list, BVBase& menu) {
  prepareRow(item, list, menu);
  m_flags.hasArtwork = true;
  m_artwork->setImage(getImage());
  // The flag is read only after getImage has run, because getImage clears it when the item has no
  // artwork source. Read earlier, it would leave an empty square at the left and the text indented
  // beside it.
  const bool artworkShown = alwaysShowsArtwork() || m_flags.hasArtwork;
  m_artwork->setHidden(!artworkShown);
  const double a = artworkShown ? m_height : 0;
  // In a table 320 wide, a 75-high row with artwork, an accessory of 15 and a section index leaves
  // 320 - 22 - 75 - 15 - 9 = 199 for the text. A very narrow table can make this negative, hence
  // the std::max below.
  const double width = tableWidth(menu) - 22 - a - accessoryRoom() - (m_flags.hasIndex ? 9 : 0);
  setBackgroundColor(menu.bvBackgroundColor());
  m_textView->setFrame(Rect(a + 11, 8, std::max(0.0, width), m_height - 16));
  m_textView->setCell(this);
  m_textView->setBackgroundColor(menu.bvBackgroundColor());
  m_textView->setTextLines(linesForItem(m_elements.dataset, list, menu));
  textLabel()->setText("");
  m_textView->setNeedsDisplay();
}

void SBCellImage::setImage(const Image& image) { m_artwork->setImage(image); }

void SBCellImage::artworkPlay() {
  BVBase* screen = menu();
  TableView* table = tableView();
  if (!screen || !table) return;
  const auto indexPath = table->indexPathForCell(this);
  if (!indexPath) return;
  screen->selectForPlay(this);
  if (BVSPartyModeBase::blockPlay()) {
    screen->didSelectRowAtIndexPath(*table, *indexPath);
  } else {
    screen->itemPlayWithIndexPath(*indexPath, "play");
  }
}

void SBCellImage::setHighlighted(bool highlighted, bool animated) {
  SBCellBase::setHighlighted(highlighted, animated);
  // Either state alone keeps the text white: when a touch ends on a selected row, highlighted is
  // false but isSelected() still holds the colour. setSelected does the same the other way round.
  m_textView->setHighlighted(highlighted || isSelected());
}

void SBCellImage::setSelected(bool selected, bool animated) {
  SBCellBase::setSelected(selected, animated);
  m_textView->setHighlighted(selected || isHighlighted());
}

void SBCellImage::colourOwnViews(const Color& background) { m_textView->setBackgroundColor(background); }

}  // namespace yarvo
