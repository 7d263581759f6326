#pragma once

#include "platform/ui/View.h"

namespace yarvo::platform::ui {

enum class ProgressViewStyle { Default, Bar };

// A bar that fills from the left with the progress, 0 to 1 (values beyond
// are clamped). The default style is 9 points high, the bar style 11.
// Main thread.
class ProgressView : public View {
 public:
  explicit ProgressView(ProgressViewStyle style = ProgressViewStyle::Default, const Rect& frame = {});

  double progress() const { return m_progress; }
  void setProgress(double progress);
  ProgressViewStyle style() const { return m_style; }

  void drawRect(DrawContext& context, const Rect& rect) override;
  Size sizeThatFits(Size size) const override;
  std::string accessibilityValue() const override;
  uint64_t accessibilityTraits() const override;

 private:
  ProgressViewStyle m_style;
  double m_progress = 0;
};

}  // namespace yarvo::platform::ui
