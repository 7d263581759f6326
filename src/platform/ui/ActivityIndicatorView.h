#pragma once

#include "platform/ui/View.h"

namespace yarvo::platform::ui {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

// The twelve spokes in the square centred in rect, the one at step (0 to
// 11) brightest, the ones before it fading; the status bar's
// network-activity spinner draws the same wheel.
void drawSpinnerSpokes(DrawContext& context, const Rect& rect, const Color& color, int step);

// A spinning wheel of twelve spokes that says "busy": 37 points wide for the
// large style, 20 for the others. It turns while animating (twelve steps a
// second on the scheduler's clock) and, unless told otherwise, is hidden
// while stopped. Main thread.
class ActivityIndicatorView : public View {
 public:
  explicit ActivityIndicatorView(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);
  ~ActivityIndicatorView() override;

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return m_animating; }
  bool hidesWhenStopped() const { return m_hidesWhenStopped; }
  void setHidesWhenStopped(bool on);
  ActivityIndicatorStyle style() const { return m_style; }
  void setStyle(ActivityIndicatorStyle style);
  // Which spoke is brightest, 0 to 11.
  int step() const { return m_step; }

  void drawRect(DrawContext& context, const Rect& rect) override;
  Size sizeThatFits(Size size) const override;

 private:
  ActivityIndicatorStyle m_style;
  bool m_animating = false;
  bool m_hidesWhenStopped = true;
  int m_step = 0;
};

}  // namespace yarvo::platform::ui
