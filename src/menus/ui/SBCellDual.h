#pragma once

#include <memory>
#include <string>

#include "browse/ui/SBCellBase.h"

namespace yarvo {

// The two-line row: the first line of the item's label above its second
// in the screen's light text colour, 53 high. Main thread only.
class SBCellDual : public SBCellBase {
 public:
  static constexpr const char* kIdentifier = "SBCellDual";
  static constexpr double kCellHeight = 53;

  static std::shared_ptr<SBCellDual> produceCell();
  static double cellHeightForItem(const Value& item, const YVBaseList* list, BVBase& menu);

  explicit SBCellDual(const std::string& reuseIdentifier = kIdentifier);

  void drawItem(const Value& item, const YVBaseList* list, BVBase& menu) override;
  double cellHeight() const override { return kCellHeight; }
  std::string cellIdentifier() const override { return kIdentifier; }

 protected:
  SBCellDual(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  // The text label as the two-line rows show it.
  void styleTextLabel(const BVBase& menu);
};

}  // namespace yarvo
