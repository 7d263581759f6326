/*
 * Draws a two-state control and flips it when a touch ends inside. Construction, setFrame and
 * sizeThatFits all answer with kSize, so a caller's width and height are ignored. setOn and
 * endTracking both change m_on and ask for a redraw, but only endTracking sends an event.
 */
#include "platform/ui/Switch.h"

#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"

namespace yarvo::platform::ui {

Switch::Switch(const Rect& frame) : Control(Rect(frame.origin, kSize)) { setIsAccessibilityElement(true); }

void Switch::setFrame(const Rect& frame) {
  // The switch keeps its size wherever it is put.
  Control::setFrame(Rect(frame.origin, kSize));
}

void Switch::setOn(bool on, bool) {
  if (on == m_on) return;
  m_on = on;
  setNeedsDisplay();
}

void Switch::endTracking(const Touch* touch, const Event* event) {
  // A null touch, or a finger lifted outside the tracking area, leaves the state as it was.
  if (!touch || !isInsideForTracking(touch->locationInView(this))) return;
  m_on = !m_on;
  setNeedsDisplay();
  // Sent after the flip, so an action that reads isOn gets the new state.
  sendActionsForControlEvents(ControlEvent::ValueChanged, event);
}

void Switch::drawRect(DrawContext& ctx, const Rect& rect) {
  if (!isEnabled()) ctx.setAlpha(0.5);
  // The half-point inset keeps the 1-point outline inside the rectangle: 94 x 27 becomes 93 x 26,
  // with a corner radius of 13.
  const Rect body = rect.insetBy(0.5, 0.5);
  const double r = body.height() / 2;
  Path track;
  track.addRoundedRect(body, r);
  ctx.save();
  ctx.clipToPath(track);
  if (m_on) {
    ctx.drawLinearGradient({0, body.y()}, {0, body.maxY()},
                           {{0, Color::rgb(0.0, 0.38, 0.87)}, {1, Color::rgb(0.27, 0.6, 0.97)}});
  } else {
    ctx.drawLinearGradient({0, body.y()}, {0, body.maxY()}, {{0, Color::white(0.85)}, {1, Color::white(0.98)}});
  }
  ctx.restore();
  ctx.setStrokeColor(Color::white(0.5));
  ctx.setLineWidth(1);
  ctx.strokePath(track);
  // At full size the knob is 38 wide, which leaves 55 for the word on the other side.
  const double knobW = body.height() + 12;
  const Rect knob(m_on ? body.maxX() - knobW : body.x(), body.y(), knobW, body.height());
  const Rect text(m_on ? body.x() : knob.maxX(), body.y() + 5, body.width() - knobW, body.height());
  ctx.setFillColor(m_on ? Color::whiteColor() : Color::white(0.4));
  ctx.drawText(m_on ? "ON" : "OFF", text, Font::boldSystemFont(15), LineBreakMode::Clip, TextAlignment::Center);
  Path k;
  k.addRoundedRect(knob, r);
  ctx.save();
  ctx.clipToPath(k);
  ctx.drawLinearGradient({0, knob.y()}, {0, knob.maxY()},
                         {{0, isHighlighted() ? Color::white(0.82) : Color::white(0.99)}, {1, Color::white(0.84)}});
  ctx.restore();
  ctx.setStrokeColor(Color::white(0.55));
  ctx.strokePath(k);
}

Size Switch::sizeThatFits(Size) const { return kSize; }

std::string Switch::accessibilityValue() const { return m_on ? "1" : "0"; }

uint64_t Switch::accessibilityTraits() const { return Control::accessibilityTraits() | AccessibilityTrait::Button; }

}  // namespace yarvo::platform::ui
