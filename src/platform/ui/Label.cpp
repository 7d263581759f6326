/*
 * Turns stored text and style settings into drawing calls and measurements. The setters keep a
 * value and ask for a redraw; the layout is worked out only when drawRect() runs, from whatever is
 * stored then. One line and several lines take separate paths in drawRect() and sizeThatFits():
 * the first may shrink the font, the second wraps within a height limit. Accessibility falls back
 * on the shown text.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawContext.h"

namespace yarvo::platform::ui {

Label::Label(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
  setIsAccessibilityElement(true);
}

void Label::setText(const std::string& text) {
  // Setting the same text again costs no redraw; the other setters ask for one even when the value
  // is unchanged.
  if (text == m_text) return;
  m_text = text;
  setNeedsDisplay();
}

void Label::setFont(const Font& font) {
  m_font = font;
  setNeedsDisplay();
}

void Label::setTextColor(const Color& color) {
  m_textColor = color;
  setNeedsDisplay();
}

void Label::setHighlightedTextColor(const Color& color) {
  m_highlightedTextColor = color;
  setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted) {
  m_highlighted = highlighted;
  setNeedsDisplay();
}

void Label::setEnabled(bool enabled) {
  m_enabled = enabled;
  setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
  m_alignment = alignment;
  setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
  m_lineBreakMode = mode;
  setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
  // Negative counts become 0, which the drawing and measuring code takes as no limit on the lines.
  m_numberOfLines = std::max(0, lines);
  setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool on) {
  m_adjustsFontSize = on;
  setNeedsDisplay();
}

void Label::setMinimumFontSize(double size) {
  m_minimumFontSize = std::max(0.0, size);
  setNeedsDisplay();
}

void Label::setBaselineAdjustment(BaselineAdjustment adjustment) {
  m_baselineAdjustment = adjustment;
  setNeedsDisplay();
}

void Label::setShadowColor(const Color& color) {
  m_shadowColor = color;
  setNeedsDisplay();
}

void Label::setShadowOffset(Size offset) {
  m_shadowOffset = offset;
  setNeedsDisplay();
}

double Label::displayedFontSize() const {
  // Shrinking needs all three: a single line, the switch on and a minimum above 0. Otherwise the
  // font's own size holds.
  if (m_numberOfLines == 1 && m_adjustsFontSize && m_minimumFontSize > 0) {
    return m_font.fittingSize(m_text, bounds().width(), m_minimumFontSize);
  }
  return m_font.pointSize();
}

void Label::drawRect(DrawContext& ctx, const Rect& rect) {
  if (m_text.empty()) return;
  Color color = m_textColor;
  if (m_highlighted && !m_highlightedTextColor.isClear()) color = m_highlightedTextColor;
  // Dimming comes after the highlight choice, so it applies to whichever colour won: alpha 1
  // becomes 0.44, alpha 0.5 becomes 0.22.
  if (!m_enabled) color = color.withAlpha(color.alpha * 0.44);
  ctx.setFillColor(color);
  if (!m_shadowColor.isClear()) ctx.setShadow(m_shadowOffset, 0, m_shadowColor);
  if (m_numberOfLines == 1) {
    const double size = displayedFontSize();
    const Font used = m_font.withSize(size);
    // Measured at the shrunken size, since alignment depends on the width really drawn. In a
    // 200-point rectangle, 80 points of centred text start 60 points in, which leaves 140 for
    // drawText().
    const double textW = std::min(rect.width(), used.sizeOfText(m_text).width);
    double x = rect.x();
    if (m_alignment == TextAlignment::Center) x += (rect.width() - textW) / 2;
    if (m_alignment == TextAlignment::Right) x += rect.width() - textW;
    const double y = rect.y() + (rect.height() - m_font.lineHeight()) / 2;
    // Wrapping has no meaning on a single line, so both wrapping modes clip here.
    const LineBreakMode mode = m_lineBreakMode == LineBreakMode::WordWrap ||
                                       m_lineBreakMode == LineBreakMode::CharacterWrap
                                   ? LineBreakMode::Clip
                                   : m_lineBreakMode;
    ctx.drawText(m_text, Point{x, y}, rect.x() + rect.width() - x, m_font,
                 m_adjustsFontSize ? m_minimumFontSize : 0, mode, m_baselineAdjustment);
    return;
  }
  // Several lines: as many as fit (and at most numberOfLines), centred.
  const double lineH = m_font.lineHeight();
  double maxH = rect.height();
  // With 20-point lines, a limit of 2 and a rectangle 100 high, maxH is 40; text that fills it
  // starts 30 points down.
  if (m_numberOfLines > 0) maxH = std::min(maxH, m_numberOfLines * lineH);
  const Size used = m_font.sizeOfText(m_text, Size{rect.width(), maxH}, LineBreakMode::WordWrap);
  const double y = rect.y() + (rect.height() - used.height) / 2;
  const LineBreakMode mode = m_lineBreakMode == LineBreakMode::CharacterWrap ? LineBreakMode::CharacterWrap
                                                                            : LineBreakMode::WordWrap;
  ctx.drawText(m_text, Rect(rect.x(), y, rect.width(), std::max(lineH, used.height)), m_font, mode, m_alignment);
}

Size Label::sizeThatFits(Size size) const {
  if (m_numberOfLines == 1) {
    const Size s = m_font.sizeOfText(m_text);
    return {std::ceil(s.width), std::ceil(s.height)};
  }
  double maxH = 0;
  if (m_numberOfLines > 0) maxH = m_numberOfLines * m_font.lineHeight();
  // A width of 0 or less counts as no limit and is measured as 1e6 points. Results are rounded up
  // so that a fraction of a point never cuts the text.
  const Size s = m_font.sizeOfText(m_text, Size{size.width > 0 ? size.width : 1e6, maxH}, LineBreakMode::WordWrap);
  return {std::ceil(s.width), std::ceil(s.height)};
}

std::string Label::accessibilityLabel() const {
  const std::string set = View::accessibilityLabel();
  return set.empty() ? m_text : set;
}

uint64_t Label::accessibilityTraits() const {
  uint64_t t = View::accessibilityTraits() | AccessibilityTrait::StaticText;
  if (!m_enabled) t |= AccessibilityTrait::NotEnabled;
  return t;
}

}  // namespace yarvo::platform::ui
