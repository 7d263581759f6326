/*
 * Draws one button of an alert or action sheet and reports a tap to its dialog by index. Look and
 * kind together choose the gradient, the text colour and the outline, and the pressed state then
 * replaces all but the outline.
 */
#include "platform/ui/detail/DialogButton.h"

#include "platform/ui/ButtonDialog.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"

namespace yarvo::platform::ui::detail {

DialogButton::DialogButton(ButtonDialog* owner, int index, std::string title)
    : m_owner(owner), m_index(index), m_title(std::move(title)) {}

void DialogButton::setKind(Kind kind) {
  m_kind = kind;
  setNeedsDisplay();
}

void DialogButton::setLook(Look look) {
  m_look = look;
  setNeedsDisplay();
}

uint64_t DialogButton::accessibilityTraits() const {
  return Control::accessibilityTraits() | AccessibilityTrait::Button;
}

// Lifting the finger outside the bounds, or a null touch, does nothing. The call to the owner
// comes last, so nothing here needs the button if the dialog drops it in response.
void DialogButton::endTracking(const Touch* touch, const Event*) {
  if (touch && bounds().contains(touch->locationInView(this))) m_owner->buttonTapped(m_index);
}

void DialogButton::drawRect(DrawContext& ctx, const Rect& r) {
  const bool pressed = isHighlighted();
  Color top, bottom, ink, line;
  switch (m_look) {
    case Look::Alert:
      top = m_kind == Kind::Cancel ? Color::white(1, 0.18) : Color::white(1, 0.4);
      bottom = m_kind == Kind::Cancel ? Color::white(1, 0.05) : Color::white(1, 0.15);
      // Replaces the translucent whites chosen above; text and outline stay the same for all kinds
      // of an alert button.
      if (m_kind == Kind::Destructive) {
        top = Color::rgb(0.9, 0.3, 0.3);
        bottom = Color::rgb(0.7, 0.05, 0.05);
      }
      ink = Color::whiteColor();
      line = Color::white(1, 0.45);
      break;
    case Look::SheetLight:
    case Look::SheetDark: {
      const bool dark = m_look == Look::SheetDark;
      top = dark ? Color::white(0.35) : Color::whiteColor();
      bottom = dark ? Color::white(0.15) : Color::white(0.88);
      ink = dark ? Color::whiteColor() : Color::black();
      line = Color::white(0.3, 0.8);
      if (m_kind == Kind::Cancel) {
        top = Color::white(dark ? 0.2 : 0.45);
        bottom = Color::white(dark ? 0.05 : 0.25);
        ink = Color::whiteColor();
      }
      if (m_kind == Kind::Destructive) {
        top = Color::rgb(0.95, 0.35, 0.35);
        bottom = Color::rgb(0.75, 0.05, 0.05);
        ink = Color::whiteColor();
      }
      break;
    }
  }
  // Has to follow the switch, so that the blue wins over every look and kind.
  if (pressed) {
    top = Color::rgb(0.3, 0.55, 0.95);
    bottom = Color::rgb(0.1, 0.35, 0.85);
    ink = Color::whiteColor();
  }
  Path p;
  p.addRoundedRect(r.insetBy(0.5, 0.5), m_look == Look::Alert ? 6 : 9);
  ctx.save();
  ctx.clipToPath(p);
  ctx.drawLinearGradient({0, r.minY()}, {0, r.maxY()}, {{0, top}, {1, bottom}});
  // Drops the clip so that the outline keeps its full width.
  ctx.restore();
  ctx.setStrokeColor(line);
  ctx.setLineWidth(1);
  ctx.strokePath(p);
  const Font f = Font::boldSystemFont(m_look == Look::Alert ? 17 : 19);
  // Black text on a light sheet gets no shadow, as a dark one would only smear it. Cancel,
  // destructive and pressed buttons on that sheet have white text and do get it.
  if (m_look != Look::SheetLight || ink != Color::black()) ctx.setShadow({0, -1}, 0, Color::black().withAlpha(0.4));
  ctx.setFillColor(ink);
  ctx.drawText(m_title, Rect(r.x() + 6, r.midY() - f.lineHeight() / 2, r.width() - 12, f.lineHeight()), f,
               LineBreakMode::TailTruncation, TextAlignment::Center);
}

}  // namespace yarvo::platform::ui::detail
