/*
 * Keeps a bar's style, tint and translucency and paints the background from them. Style and tint
 * go through barLookChanged(), where the subclass restyles its buttons; translucency only asks for
 * a redraw.
 */
#include "platform/ui/BarView.h"

#include "platform/ui/detail/BarViews.h"

namespace yarvo::platform::ui {

BarView::BarView(const Rect& frame) : View(frame) { setAutoresizingMask(Autoresize::FlexibleWidth); }

void BarView::setBarStyle(BarStyle style) {
  m_barStyle = style;
  barLookChanged();
}

void BarView::setTintColor(const Color& tint) {
  m_tint = tint;
  barLookChanged();
}

void BarView::setTranslucent(bool on) {
  m_translucent = on;
  setNeedsDisplay();
}

void BarView::drawBarBackground(DrawContext& context, const Rect& rect, bool bottomLine) const {
  // The tint is passed on even when clear, along with isBlack(), so the helper has both to choose
  // the colour from.
  detail::drawBarBackground(context, rect, m_tint, isBlack(), m_translucent ? 0.8 : 1, bottomLine);
}

}  // namespace yarvo::platform::ui
