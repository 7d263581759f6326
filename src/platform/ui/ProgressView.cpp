/*
 * Draws a progress bar in layers: a rounded track, a gradient fill clipped to the done share, then
 * an outline over both. setProgress brings its input into range and asks for a redraw when the
 * value changes, so drawRect and accessibilityValue can use m_progress unchecked. Nothing here
 * animates.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Text.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"

namespace yarvo::platform::ui {

ProgressView::ProgressView(ProgressViewStyle style, const Rect& frame) : View(frame), m_style(style) {
  // A frame without height, such as the default one, gets the style's own height.
  if (frame.size.height <= 0) setFrame(Rect(frame.origin, Size{frame.width(), style == ProgressViewStyle::Bar ? 11.0 : 9.0}));
  setUserInteractionEnabled(false);
  setIsAccessibilityElement(true);
}

void ProgressView::setProgress(double progress) {
  // NaN is turned into 0 first, because clamp would let it through.
  progress = std::clamp(std::isnan(progress) ? 0.0 : progress, 0.0, 1.0);
  if (progress == m_progress) return;
  m_progress = progress;
  setNeedsDisplay();
}

void ProgressView::drawRect(DrawContext& ctx, const Rect& rect) {
  const double h = std::min(rect.height(), m_style == ProgressViewStyle::Bar ? 11.0 : 9.0);
  // The half-point inset keeps the 1-point outline inside rect: 100 x 9 gives a bar of 99 x 8.
  const Rect bar(rect.x() + 0.5, rect.midY() - h / 2 + 0.5, rect.width() - 1, h - 1);
  const double r = bar.height() / 2;
  Path whole;
  whole.addRoundedRect(bar, r);
  ctx.setFillColor(m_style == ProgressViewStyle::Bar ? Color::white(0.25) : Color::white(0.93));
  ctx.fillPath(whole);
  if (m_progress > 0) {
    ctx.save();
    ctx.clipToPath(whole);
    // Progress 0.25 on a 99-point bar leaves 24.75 points to paint, with a straight right edge.
    ctx.clipToRect(Rect(bar.x(), bar.y(), bar.width() * m_progress, bar.height()));
    if (m_style == ProgressViewStyle::Bar) {
      ctx.drawLinearGradient({0, bar.y()}, {0, bar.maxY()}, {{0, Color::white(0.95)}, {1, Color::white(0.7)}});
    } else {
      ctx.drawLinearGradient({0, bar.y()}, {0, bar.maxY()},
                             {{0, Color::rgb(0.45, 0.7, 1.0)}, {1, Color::rgb(0.1, 0.4, 0.9)}});
    }
    ctx.restore();
  }
  ctx.setStrokeColor(Color::white(0.45));
  ctx.setLineWidth(1);
  ctx.strokePath(whole);
}

Size ProgressView::sizeThatFits(Size size) const {
  return {size.width, m_style == ProgressViewStyle::Bar ? 11.0 : 9.0};
}

std::string ProgressView::accessibilityValue() const {
  return formatText("%d%%", static_cast<int>(std::lround(m_progress * 100)));
}

uint64_t ProgressView::accessibilityTraits() const {
  return View::accessibilityTraits() | AccessibilityTrait::UpdatesFrequently;
}

}  // namespace yarvo::platform::ui
