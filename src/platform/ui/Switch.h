#pragma once

#include "platform/ui/Control.h"

namespace yarvo::platform::ui {

// An on/off switch of the phone's size (94 x 27 points); a tap flips it and
// sends ValueChanged. An accessibility element: a button whose value is
// "1" when on and "0" when off. Main thread.
class Switch : public Control {
 public:
  explicit Switch(const Rect& frame = {});

  bool isOn() const { return m_on; }
  // No ValueChanged for a change made here.
  void setOn(bool on, bool animated = false);

  static constexpr Size kSize{94, 27};

  void setFrame(const Rect& frame) override;
  void drawRect(DrawContext& context, const Rect& rect) override;
  Size sizeThatFits(Size size) const override;
  std::string accessibilityValue() const override;
  uint64_t accessibilityTraits() const override;

 protected:
  void endTracking(const Touch* touch, const Event* event) override;

 private:
  bool m_on = false;
};

}  // namespace yarvo::platform::ui
