/*
 * Shows one label as two lines by sharing it between the text label and the detail label of a
 * subtitle-style cell. The static functions make and measure the row, and drawItem refills the
 * cell for each item.
 */
#include "menus/ui/SBCellDual.h"

#include "browse/ui/BVBase.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Label.h"

namespace yarvo {

using namespace platform::ui;

std::shared_ptr<SBCellDual> SBCellDual::produceCell() { return std::make_shared<SBCellDual>(kIdentifier); }

double SBCellDual::cellHeightForItem(const Value&, const YVBaseList*, BVBase&) { return kCellHeight; }

// The subtitle style supplies the detail label that drawItem writes the second line to.
SBCellDual::SBCellDual(const std::string& reuseIdentifier) : SBCellDual(TableViewCellStyle::Subtitle, reuseIdentifier) {}

SBCellDual::SBCellDual(TableViewCellStyle style, const std::string& reuseIdentifier) : SBCellBase(style, reuseIdentifier) {}

void SBCellDual::styleTextLabel(const BVBase& menu) {
  Label* label = textLabel();
  label->setTextColor(menu.bvTextColor());
  // Long text shrinks to 13 points at the least before its middle is cut.
  label->setMinimumFontSize(13);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setLineBreakMode(LineBreakMode::MiddleTruncation);
  label->setBackgroundColor(Color::clear());
  setBackgroundColor(menu.bvBackgroundColor());
}

void SBCellDual::drawItem(const Value& item, const YVBaseList* list, BVBase& menu) {
  styleTextLabel(menu);
  detailTextLabel()->setTextColor(menu.bvLightTextColor());
  detailTextLabel()->setBackgroundColor(Color::clear());
  const auto lines = platform::splitText(labelOf(item).value_or(""), "\n");
  // A label with the lines A, B and C shows A above B and drops C. A missing line is written as an
  // empty string, so a reused cell keeps no old text.
  textLabel()->setText(lines.empty() ? std::string() : lines[0]);
  detailTextLabel()->setText(lines.size() >= 2 ? lines[1] : std::string());
  makeStatesForItem(item, list, menu);
  configureAccessoryForItem(m_elements.dataset, list, menu);
  setNeedsLayout();
}

}  // namespace yarvo
