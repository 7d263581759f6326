/*
 * Shows a spinning wheel by advancing a step counter from a repeating scheduler task and redrawing
 * the spokes around it. Starting and stopping control both the task and, by default, whether the
 * view is hidden. The spoke drawing is a free function that takes the step, so it can serve other
 * views too.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>
#include <numbers>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"

namespace yarvo::platform::ui {

namespace {
double sideFor(ActivityIndicatorStyle style) { return style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20; }
}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : View(Rect(0, 0, sideFor(style), sideFor(style))), m_style(style) {
  setUserInteractionEnabled(false);
  setHidden(true);
}

// The spin task captures this, so it must not outlive the view.
ActivityIndicatorView::~ActivityIndicatorView() { Scheduler::main().cancelAll(this); }

void ActivityIndicatorView::startAnimating() {
  // Without this check a second start would schedule the task again.
  if (m_animating) return;
  m_animating = true;
  setHidden(false);
  Scheduler::main().every(1.0 / 12, this, "spin", [this] {
    m_step = (m_step + 1) % 12;
    setNeedsDisplay();
  });
}

void ActivityIndicatorView::stopAnimating() {
  if (!m_animating) return;
  m_animating = false;
  Scheduler::main().cancelPrevious(this, "spin");
  if (m_hidesWhenStopped) setHidden(true);
  setNeedsDisplay();
}

// Takes effect at once while stopped: passing false shows the resting wheel.
void ActivityIndicatorView::setHidesWhenStopped(bool on) {
  m_hidesWhenStopped = on;
  if (!m_animating) setHidden(on);
}

// The view keeps its current size; sizeThatFits answers for the new style.
void ActivityIndicatorView::setStyle(ActivityIndicatorStyle style) {
  m_style = style;
  setNeedsDisplay();
}

void drawSpinnerSpokes(DrawContext& ctx, const Rect& rect, const Color& base, int step) {
  const double side = std::min(rect.width(), rect.height());
  const Point c = rect.center();
  const double outer = side / 2, inner = side * 0.25, width = side * 0.09;
  for (int i = 0; i < 12; ++i) {
    // Spoke 0 points straight up and each following one is 30 degrees further round.
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 6;
    // The spoke at the current step is brightest; the ones before it fade.
    const int age = (step - i + 12) % 12;
    // Adding 12 before the remainder keeps the age from going negative. At step 2, spoke 2 has
    // alpha 1, spoke 1 has 0.93 and spoke 3, the oldest at age 11, has 0.23.
    ctx.setStrokeColor(base.withAlpha(1.0 - age * 0.07));
    ctx.setLineWidth(width);
    ctx.strokeLine({c.x + std::cos(angle) * inner, c.y + std::sin(angle) * inner},
                   {c.x + std::cos(angle) * (outer - width / 2), c.y + std::sin(angle) * (outer - width / 2)});
  }
}

void ActivityIndicatorView::drawRect(DrawContext& ctx, const Rect& rect) {
  const Color base = m_style == ActivityIndicatorStyle::Gray ? Color::white(0.35) : Color::whiteColor();
  drawSpinnerSpokes(ctx, rect, base, m_step);
}

Size ActivityIndicatorView::sizeThatFits(Size) const { return {sideFor(m_style), sideFor(m_style)}; }

}  // namespace yarvo::platform::ui
