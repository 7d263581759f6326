#pragma once

#include <memory>
#include <optional>
#include <string>

#include "menus/ui/SBCellDual.h"

namespace yarvo {

// The selection row: the item's label and, on the right in the screen's
// selection colour, its current choice ("choiceStrings" at "selectedIndex"
// counted from 1). A touch is the screen's (it offers the choices). Main
// thread only.
class SBCellSelection final : public SBCellDual {
 public:
  static constexpr const char* kIdentifier = "SBCellSelection";

  static std::shared_ptr<SBCellSelection> produceCell();

  explicit SBCellSelection(const std::string& reuseIdentifier = kIdentifier);

  void drawItem(const Value& item, const YVBaseList* list, BVBase& menu) override;
  std::string accessibilityLabel() const override;
  std::string cellIdentifier() const override { return kIdentifier; }

  // The choice the item shows; none without choices.
  static std::optional<std::string> currentChoice(const Value& item);
};

}  // namespace yarvo
