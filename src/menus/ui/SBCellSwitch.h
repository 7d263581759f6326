#pragma once

#include <memory>
#include <string>

#include "browse/ui/SBCellBase.h"

namespace yarvo {

namespace platform::ui {
class Label;
class Switch;
}  // namespace platform::ui

// The switch row: the item's label and a switch that sends the item's
// "on" or "off" action when turned, and keeps the new state in the item's
// "checkbox". A switch whose action is not found or not sent goes back.
// Main thread only.
class SBCellSwitch final : public SBCellBase {
 public:
  static constexpr const char* kIdentifier = "SBCellSwitch";
  static constexpr double kCellHeight = 53;
  static constexpr int kSwitchTag = -7;

  static std::shared_ptr<SBCellSwitch> produceCell();
  static double cellHeightForItem(const Value& item, const YVBaseList* list, BVBase& menu);

  explicit SBCellSwitch(const std::string& reuseIdentifier = kIdentifier);
  ~SBCellSwitch() override;

  void drawItem(const Value& item, const YVBaseList* list, BVBase& menu) override;
  // The switch was turned: sends the row's action for its new state.
  void doSwitch();
  std::string accessibilityLabel() const override;

  double cellHeight() const override { return kCellHeight; }
  std::string cellIdentifier() const override { return kIdentifier; }

  platform::ui::Label* label() const { return m_textLabel.get(); }
  platform::ui::Switch* theSwitch() const { return m_switch.get(); }

 protected:
  void colourOwnViews(const platform::ui::Color& background) override;

 private:
  std::shared_ptr<platform::ui::Label> m_textLabel;
  std::shared_ptr<platform::ui::Switch> m_switch;
};

}  // namespace yarvo
