/*
 * Draws a rounded rectangle, filled and then outlined, from two colours, a line width and a corner
 * radius. The setters store their value and ask for a redraw, so a change shows at the next
 * drawRect, which takes its radius from effectiveRadius.
 */
#include "nowplaying/RoundedRectView.h"

#include <algorithm>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"

namespace yarvo {

using namespace platform::ui;

RoundedRectView::RoundedRectView(const Rect& frame)
    : View(frame), m_strokeColor(Color::rgb255(23, 59, 102, 0.6)), m_rectColor(Color::rgb255(23, 59, 102, 0.6)) {}

void RoundedRectView::setStrokeColor(const Color& c) {
  m_strokeColor = c;
  setNeedsDisplay();
}
void RoundedRectView::setRectColor(const Color& c) {
  m_rectColor = c;
  setNeedsDisplay();
}
void RoundedRectView::setStrokeWidth(double w) {
  m_strokeWidth = w;
  setNeedsDisplay();
}
void RoundedRectView::setCornerRadius(double r) {
  m_cornerRadius = r;
  setNeedsDisplay();
}

double RoundedRectView::effectiveRadius() const {
  const Rect b = bounds();
  // With bounds of 100 x 40 and a corner radius of 30 this gives min(30, 50, 20) = 20; a negative
  // radius becomes 0.
  return std::max(0.0, std::min({m_cornerRadius, b.width() / 2, b.height() / 2}));
}

void RoundedRectView::drawRect(DrawContext& ctx, const Rect& rect) {
  const double r = effectiveRadius();
  Path p;
  p.moveTo({rect.minX(), rect.midY()});
  p.addArcToPoint({rect.minX(), rect.minY()}, {rect.midX(), rect.minY()}, r);
  p.addArcToPoint({rect.maxX(), rect.minY()}, {rect.maxX(), rect.midY()}, r);
  p.addArcToPoint({rect.maxX(), rect.maxY()}, {rect.midX(), rect.maxY()}, r);
  p.addArcToPoint({rect.minX(), rect.maxY()}, {rect.minX(), rect.midY()}, r);
  p.closeSubpath();
  // The fill goes first because the stroke straddles the path, and a later fill would paint over
  // its inner half.
  ctx.setFillColor(m_rectColor);
  ctx.fillPath(p);
  ctx.setStrokeColor(m_strokeColor);
  ctx.setLineWidth(m_strokeWidth);
  ctx.strokePath(p);
}

}  // namespace yarvo
