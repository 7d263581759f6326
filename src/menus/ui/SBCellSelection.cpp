/*
 * Draws an item's label with its current choice beside it, and speaks the same pair. Both paths
 * ask currentChoice, so the visible and the spoken choice follow one rule. drawItem reads the item
 * it is given, while accessibilityLabel reads the dataset held by the cell.
 */
#include "menus/ui/SBCellSelection.h"

#include "browse/ui/BVBase.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Label.h"

namespace yarvo {

using namespace platform::ui;

std::shared_ptr<SBCellSelection> SBCellSelection::produceCell() {
  return std::make_shared<SBCellSelection>(kIdentifier);
}

SBCellSelection::SBCellSelection(const std::string& reuseIdentifier)
    : SBCellDual(TableViewCellStyle::Value1, reuseIdentifier) {}

std::optional<std::string> SBCellSelection::currentChoice(const Value& item) {
  const Value* choices = arrayForKey(item, "choiceStrings");
  if (!choices || choices->empty()) return std::nullopt;
  // The index counts from 1: with three choices, 3 gives k = 2, the last one. A missing index, 0,
  // 1, a negative number or one past the end, such as 4, shows the first choice.
  size_t k = 0;
  if (const Value* selected = numericalForKey(item, "selectedIndex")) {
    const int32_t index = int32Of(*selected);
    if (index >= 2) k = static_cast<size_t>(index - 1);
  }
  if (k >= choices->size()) k = 0;
  return descriptionOf((*choices)[k]).value_or("");
}

void SBCellSelection::drawItem(const Value& item, const YVBaseList* list, BVBase& menu) {
  styleTextLabel(menu);
  textLabel()->setText(labelOf(item).value_or(""));
  detailTextLabel()->setText(currentChoice(item).value_or(""));
  detailTextLabel()->setTextColor(menu.bvSelectionColor());
  detailTextLabel()->setBackgroundColor(Color::clear());
  makeStatesForItem(item, list, menu);
  configureAccessoryForItem(m_elements.dataset, list, menu);
  setNeedsLayout();
}

std::string SBCellSelection::accessibilityLabel() const {
  std::string label = labelOrEmpty(dataset());
  if (const auto choice = currentChoice(dataset())) label += ". " + *choice;
  return withAccessoryPrefix(label);
}

}  // namespace yarvo
