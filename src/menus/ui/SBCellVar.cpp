/*
 * Shows rows of variable height: optional large artwork with wrapped text below it. The static
 * cellHeightForItem works out a height without a cell, and drawItem later measures the text again
 * to place the views; both go through measured, which keeps earlier results. isBig decides in both
 * whether a row is meant for large artwork. drawItem keeps the text it shows in m_text, which
 * accessibilityLabel then speaks.
 */
#include "menus/ui/SBCellVar.h"

#include <algorithm>
#include <unordered_map>

#include "browse/ui/BVBase.h"
#include "menus/YVMenu.h"
#include "nowplaying/NPUIArtworkView.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/TableView.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr double kMinHeight = 46;
constexpr double kBigHeight = 310;
constexpr size_t kMeasuresKept = 4096;

const Font& textFont() {
  static const Font font = Font::systemFont(15);
  return font;
}

// The height of a text wrapped by words within the width, kept per text,
// width and limit: long menus measure each text once.
double measured(const std::string& text, double width, double limit) {
  // The key holds what the result depends on; the font is left out because it is fixed, and would
  // have to join the key if it ever varied. The newline ends the numbers, so text beginning with
  // digits cannot be mistaken for part of them. The map has no lock, so calls must stay on one
  // thread. At 4096 entries it is emptied completely and fills again as texts are measured.
  static std::unordered_map<std::string, double> kept;
  std::string key = std::to_string(width) + ' ' + std::to_string(limit) + '\n' + text;
  if (const auto it = kept.find(key); it != kept.end()) return it->second;
  if (kept.size() >= kMeasuresKept) kept.clear();
  const double height = textFont().sizeOfText(text, Size(std::max(0.0, width), limit), LineBreakMode::WordWrap).height;
  kept.emplace(std::move(key), height);
  return height;
}

bool isBig(const Value& item, const BVBase& menu) {
  // The presence of "showBigArtwork" is enough, whatever its value, even false. In the "slideshow"
  // style each row counts as big.
  return (item.is_object() && item.contains("showBigArtwork")) || menu.style() == "slideshow";
}

std::optional<std::string> shownText(const Value& item) {
  if (auto area = stringForCaseInsensitiveKey(item, "textarea")) return area;
  return stringForCaseInsensitiveKey(item, "text");
}

double boundsWidth(BVBase& menu) {
  // Before the screen's view is loaded there is no table to ask, so a width of 320 is assumed.
  return menu.isViewLoaded() && menu.tableView() ? menu.tableView()->bounds().width() : 320;
}

}  // namespace

std::shared_ptr<SBCellVar> SBCellVar::produceCell() { return std::make_shared<SBCellVar>(kIdentifier); }

double SBCellVar::cellHeightForItem(const Value& item, const YVBaseList*, BVBase& menu) {
  const double width = boundsWidth(menu) - 20;
  if (const auto area = stringForCaseInsensitiveKey(item, "textarea")) {
    // Text 100 high gives a row of 110, while text 30 high gives the minimum of 46.
    return std::max(kMinHeight, measured(*area, width, 1999) + 10);
  }
  const auto text = stringForKey(item, "text");
  if (isBig(item, menu) && nonNullObjextForKey(item, "icon")) {
    // Artwork takes 310 and the text is added below, so text 40 high gives 350. The smaller limit
    // keeps the tallest row equal to that of plain text, as long as a measure stays within its
    // limit: 310 + 1699 and 1999 + 10 are both 2009.
    return !text || text->empty() ? kBigHeight : kBigHeight + measured(*text, width, 1699);
  }
  if (!text) return kMinHeight;
  return std::max(kMinHeight, measured(*text, width, 1999) + 10);
}

SBCellVar::SBCellVar(const std::string& reuseIdentifier) : SBCellBase(reuseIdentifier) {
  m_artwork = std::make_shared<NPUIArtworkView>(Rect(0, 0, 10, 10));
  m_artwork->setTag(kArtworkTag);
  m_artwork->setHidden(true);
  m_artwork->addTarget(ControlAction::make(this, "directPlay:", [this](Control*, const Event*) { directPlay(); }),
                       ControlEvent::TouchUpInside);
  contentView()->addSubview(m_artwork);
  m_textView = std::make_shared<Label>(Rect(0, 0, 320, kMinHeight));
  m_textView->setFont(textFont());
  m_textView->setNumberOfLines(0);
  m_textView->setLineBreakMode(LineBreakMode::WordWrap);
  contentView()->addSubview(m_textView);
  setSelectionStyle(TableViewCellSelectionStyle::None);
}

SBCellVar::~SBCellVar() = default;

double SBCellVar::cellHeight() const {
  BVBase* screen = menu();
  // Uses the same calculation as the static method, which needs a screen for its width and style;
  // a cell without one reports the minimum.
  return screen ? cellHeightForItem(dataset(), m_elements.list, *screen) : kMinHeight;
}

void SBCellVar::drawItem(const Value& item, const YVBaseList* list, BVBase& menu) {
  makeStatesForItem(item, list, menu);
  setAccessoryView(nullptr);
  setAccessoryType(TableViewCellAccessoryType::None);
  if (isBig(m_elements.dataset, menu)) {
    findImageForItem(m_elements.dataset, list, menu);
    m_flags.hasBigArtwork = true;
  } else {
    m_flags.hasBigArtwork = false;
    // Clears the path left by an earlier row, so a row without big artwork does not keep the
    // picture of the one before.
    m_elements.imagePath = Value();
  }
  // Set before getImage and tested again after it, so the call must stay between the two. The
  // layout below follows the flag as getImage leaves it.
  m_flags.hasArtwork = true;
  const Image image = getImage();
  double width = tableWidth(menu) - 20;
  double y = 0;
  if (m_flags.hasArtwork) {
    const double side = std::min(width, kArtworkSide);
    m_artwork->setFrame(Rect(10, 10, side, side));
    m_artwork->setRect(Rect(0, 10, side, side));
    y = kArtworkSide;
  } else {
    m_artwork->setFrame(Rect(0, 0, 10, 10));
  }
  m_artwork->setImage(m_flags.hasArtwork ? image : Image());
  m_artwork->setHidden(!m_flags.hasArtwork);

  m_text = shownText(m_elements.dataset).value_or("");
  if (menu.isContextMenu()) width -= 20;
  // Measured after the context menu has narrowed the width, so the wrapping matches the frame set
  // below. Empty text keeps a height of 9, but its label is hidden.
  const double height = m_text.empty() ? 9 : measured(m_text, width, 2000) + 9;
  const auto* menuList = dynamic_cast<const YVMenu*>(list);
  m_textView->setText(m_text);
  m_textView->setTextColor(menuList && menuList->isError() ? Color::rgb(0.3, 0, 0) : menu.bvTextColor());
  m_textView->setBackgroundColor(menu.bvBackgroundColor());
  m_textView->setFrame(Rect(10, y, std::max(0.0, width), height));
  m_textView->setHidden(m_text.empty());
  textLabel()->setText("");
  imageView()->setImage(Image());
  setBackgroundColor(menu.bvBackgroundColor());
}

// Changes the picture alone; the frames and the hidden state stay as drawItem last set them.
void SBCellVar::setImage(const Image& image) { m_artwork->setImage(image); }

std::string SBCellVar::accessibilityLabel() const {
  return m_text.empty() ? platform::ui::localizedString("empty") : m_text;
}

void SBCellVar::colourOwnViews(const Color& background) { m_textView->setBackgroundColor(background); }

}  // namespace yarvo
