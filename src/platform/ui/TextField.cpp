/*
 * Runs a one-line editable text on a TextEditBuffer, which holds the text, caret and selection as
 * byte positions. Typed text and keys become a TextEdit that passes through applyEdit, where the
 * delegate can refuse it before the buffer changes and EditingChanged is sent. Becoming first
 * responder turns m_editing on and resigning turns it off; key handling, the clear button and
 * drawing depend on that flag. Taps and drawing both rely on caretX to relate bytes to x. drawRect
 * also updates m_scroll, so the text follows the caret only when the field is drawn.
 */
#include "platform/ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"
#include "platform/ui/Window.h"

namespace yarvo::platform::ui {

namespace {
constexpr double kClearButtonSide = 19;
const char* const kBullet = "\xE2\x80\xA2";  // U+2022

size_t countCharacters(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9
    // count as one character.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

// Gives one bullet per code point, but a bullet takes three bytes: "ab" is 2 bytes in the buffer
// and 6 here. Buffer positions must not be used to index the result.
std::string bullets(const std::string& s) {
  std::string out;
  for (size_t i = countCharacters(s); i > 0; --i) out += kBullet;
  return out;
}
}  // namespace

TextField::TextField(const Rect& frame) : Control(frame) {
  setIsAccessibilityElement(true);
  setContentVerticalAlignment(ContentVerticalAlignment::Center);
}

// Hands out the raw pointer only while the delegate's life token is alive. Without a delegate the
// token is empty, which also counts as expired, so the answer is null.
TextFieldDelegate* TextField::delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

void TextField::setText(const std::string& text) {
  m_buffer.setText(text);
  setNeedsDisplay();
}

void TextField::setPlaceholder(const std::string& placeholder) {
  m_placeholder = placeholder;
  setNeedsDisplay();
}

void TextField::setFont(const Font& font) {
  m_font = font;
  setNeedsDisplay();
}

void TextField::setTextColor(const Color& color) {
  m_textColor = color;
  setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment) {
  m_alignment = alignment;
  setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
  m_borderStyle = style;
  setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool on) {
  m_secure = on;
  setNeedsDisplay();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
  m_clearMode = mode;
  setNeedsDisplay();
}

bool TextField::isClearButtonShown() const {
  // An empty text hides the button in every mode, Always included.
  if (text().empty()) return false;
  switch (m_clearMode) {
    case TextFieldViewMode::Never:
      return false;
    case TextFieldViewMode::WhileEditing:
      return m_editing;
    case TextFieldViewMode::UnlessEditing:
      return !m_editing;
    case TextFieldViewMode::Always:
      return true;
  }
  return false;
}

Rect TextField::clearButtonRect() const {
  const Rect b = bounds();
  return {b.maxX() - kClearButtonSide - 6, b.midY() - kClearButtonSide / 2, kClearButtonSide, kClearButtonSide};
}

// The text gives way to the clear button, so this width can change when editing starts or the text
// becomes empty. In a RoundedRect field 200 wide the button starts at 200 - 19 - 6 = 175, leaving
// 175 - 4 - 8 = 163 for the text.
Rect TextField::textRect() const {
  const Rect b = bounds();
  double inset = 0;
  switch (m_borderStyle) {
    case TextBorderStyle::None:
      inset = 0;
      break;
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel:
      inset = 4;
      break;
    case TextBorderStyle::RoundedRect:
      inset = 8;
      break;
  }
  Rect r = b.insetBy(inset, 0);
  if (isClearButtonShown()) r.size.width = std::max(0.0, clearButtonRect().x() - 4 - r.x());
  return r;
}

std::string TextField::displayText() const {
  return m_secure ? bullets(text()) : text();
}

// Takes a byte position in text(), not in displayText(), and gives its x in the field with the
// scroll already subtracted. A secure field measures the bullets of the prefix, so the caret
// matches what is drawn.
double TextField::caretX(size_t position) const {
  const std::string before = text().substr(0, std::min(position, text().size()));
  const double w = m_font.sizeOfText(m_secure ? bullets(before) : before).width;
  const Rect tr = textRect();
  const double full = m_font.sizeOfText(displayText()).width;
  double x = tr.x();
  // Alignment counts only while the text is narrower than its area: a centred text 40 wide in 100
  // starts 30 further right. A longer text starts at the left edge and relies on m_scroll.
  if (full < tr.width()) {
    if (m_alignment == TextAlignment::Center) x += (tr.width() - full) / 2;
    if (m_alignment == TextAlignment::Right) x += tr.width() - full;
  }
  return x + w - m_scroll;
}

size_t TextField::positionForX(double x) const {
  // The boundary whose caret lies nearest to x.
  size_t best = 0;
  double bestDist = std::abs(caretX(0) - x);
  for (size_t p = m_buffer.nextBoundary(0); p <= text().size();) {
    const double d = std::abs(caretX(p) - x);
    // A tie keeps the earlier boundary. With carets at 8, 18 and 28, x = 14 picks the second,
    // while x = 13 stays on the first.
    if (d < bestDist) {
      best = p;
      bestDist = d;
    }
    if (p == text().size()) break;
    p = m_buffer.nextBoundary(p);
  }
  return best;
}

bool TextField::canBecomeFirstResponder() const { return isEnabled(); }

bool TextField::becomeFirstResponder() {
  // A field that is already editing doesn't ask the delegate again, so a further tap only moves
  // the caret.
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder() || !window()) return false;
  if (auto* d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
  return Control::becomeFirstResponder();
}

bool TextField::canResignFirstResponder() const {
  auto* d = delegate();
  return !d || d->textFieldShouldEndEditing(const_cast<TextField&>(*this));
}

void TextField::didBecomeFirstResponder() {
  auto keep = weak_from_this().lock();
  // The flag is set before anyone is told, so targets and the delegate already see isEditing() as
  // true.
  m_editing = true;
  // This goes straight to the buffer: the delegate isn't asked textFieldShouldClear and no
  // EditingChanged is sent.
  if (m_clearsOnBegin) m_buffer.setText(std::string());
  m_buffer.setCaret(text().size());
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEvent::EditingDidBegin);
  // The delegate is looked up only after the actions have run, because a target may have cleared
  // or destroyed it. The same order holds when editing ends.
  if (auto* d = delegate()) d->textFieldDidBeginEditing(*this);
}

void TextField::didResignFirstResponder() {
  auto keep = weak_from_this().lock();
  m_editing = false;
  // Out of editing, a text that is too long is drawn from its start with a truncated tail, so the
  // scroll goes back to zero.
  m_scroll = 0;
  m_buffer.setCaret(text().size());
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEvent::EditingDidEnd);
  if (auto* d = delegate()) d->textFieldDidEndEditing(*this);
}

void TextField::applyEdit(const TextEdit& edit) {
  // Holds a reference for the whole call, since the delegate or a target may drop the last other
  // one while it runs.
  auto keep = weak_from_this().lock();
  if (auto* d = delegate(); d && !d->textFieldShouldChangeCharacters(*this, edit.range, edit.replacement)) return;
  m_buffer.apply(edit);
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEvent::EditingChanged);
}

// Asks textFieldShouldClear instead of textFieldShouldChangeCharacters, then announces the change
// like any other edit.
void TextField::clearText() {
  auto keep = weak_from_this().lock();
  if (auto* d = delegate(); d && !d->textFieldShouldClear(*this)) return;
  m_buffer.setText(std::string());
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEvent::EditingChanged);
}

void TextField::pressReturn() {
  auto keep = weak_from_this().lock();
  auto* d = delegate();
  if (d && !d->textFieldShouldReturn(*this)) return;
  // Read before sending, because a target may add or remove listeners while it handles the event.
  // With no listener, Return leaves the field editing.
  const bool listened = (allControlEvents() & ControlEvent::EditingDidEndOnExit) != 0;
  sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
  if (listened) resignFirstResponder();
}

bool TextField::keyDown(const KeyEvent& key) {
  if (!m_editing) return Control::keyDown(key);
  // Caret moves, select-all and copy have already happened when this returns; only a text change
  // comes back, to be put to the delegate in applyEdit.
  const KeyOutcome out = interpretEditingKey(m_buffer, key, m_secure, true);
  if (!out.handled) return Control::keyDown(key);
  if (out.returnPressed) pressReturn();
  if (out.edit) applyEdit(*out.edit);
  setNeedsDisplay();
  return true;
}

bool TextField::insertText(const std::string& text) {
  if (!m_editing) return Control::insertText(text);
  std::string oneLine = text;
  // Replaces byte by byte, so "\r\n" becomes two spaces. Multi-byte characters are untouched, as
  // none of their bytes is below 0x80.
  std::replace_if(oneLine.begin(), oneLine.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  applyEdit(m_buffer.editForInsert(oneLine));
  return true;
}

void TextField::endTracking(const Touch* touch, const Event*) {
  if (!touch) return;
  const Point p = touch->locationInView(this);
  if (!bounds().contains(p)) return;
  // The touch area reaches 4 beyond the drawn button on each side, 27 by 27 in all. Editing is
  // requested even if the delegate refused the clear.
  if (isClearButtonShown() && clearButtonRect().insetBy(-4, -4).contains(p)) {
    clearText();
    becomeFirstResponder();
    return;
  }
  if (!becomeFirstResponder()) return;
  // Must follow becomeFirstResponder: didBecomeFirstResponder may empty the text and puts the
  // caret at its end, which would undo a position set earlier.
  m_buffer.setCaret(positionForX(p.x));
  setNeedsDisplay();
}

void TextField::drawRect(DrawContext& ctx, const Rect& rect) {
  if (!isEnabled()) ctx.setAlpha(0.5);
  switch (m_borderStyle) {
    case TextBorderStyle::None:
      break;
    case TextBorderStyle::Line:
      ctx.setStrokeColor(Color::black());
      ctx.setLineWidth(1);
      // The half-unit inset keeps a line of width 1, centred on its path, inside the rectangle.
      ctx.strokeRect(rect.insetBy(0.5, 0.5));
      break;
    case TextBorderStyle::Bezel:
      ctx.setFillColor(Color::whiteColor());
      ctx.fillRect(rect);
      ctx.setStrokeColor(Color::white(0.45));
      ctx.setLineWidth(1);
      ctx.strokeRect(rect.insetBy(0.5, 0.5));
      ctx.strokeLine({rect.x() + 1, rect.y() + 1.5}, {rect.maxX() - 1, rect.y() + 1.5});
      break;
    case TextBorderStyle::RoundedRect: {
      Path p;
      p.addRoundedRect(rect.insetBy(0.5, 0.5), 7);
      ctx.setFillColor(Color::whiteColor());
      ctx.fillPath(p);
      ctx.setStrokeColor(Color::white(0.6));
      ctx.setLineWidth(1);
      ctx.strokePath(p);
      break;
    }
  }
  const Rect tr = textRect();
  const double lineH = m_font.lineHeight();
  double y = tr.y() + (tr.height() - lineH) / 2;
  if (contentVerticalAlignment() == ContentVerticalAlignment::Top) y = tr.y();
  if (contentVerticalAlignment() == ContentVerticalAlignment::Bottom) y = tr.maxY() - lineH;

  // Keep the caret in view while editing a text longer than the field.
  if (m_editing) {
    // Adding m_scroll back gives the caret's unscrolled x. If the area ends at 108 and that x is
    // 150, the scroll becomes 150 - 108 + 2 = 44; the caret is drawn at 106 and its 2-wide bar
    // just fits.
    const double caret = caretX(m_buffer.caret()) + m_scroll;
    if (caret - m_scroll > tr.maxX() - 2) m_scroll = caret - tr.maxX() + 2;
    if (caret - m_scroll < tr.x()) m_scroll = std::max(0.0, caret - tr.x());
  }
  ctx.save();
  ctx.clipToRect(tr);
  if (text().empty()) {
    if (!m_placeholder.empty()) {
      ctx.setFillColor(Color::white(0.7));
      ctx.drawText(m_placeholder, Rect(tr.x(), y, tr.width(), lineH), m_font, LineBreakMode::TailTruncation,
                   m_alignment);
    }
  } else {
    const std::string shown = displayText();
    if (m_editing && m_buffer.hasSelection()) {
      const TextRange sel = m_buffer.selection();
      const double x0 = caretX(sel.location), x1 = caretX(sel.location + sel.length);
      ctx.setFillColor(Color::rgb(0.7, 0.82, 1.0));
      ctx.fillRect(Rect(x0, y, x1 - x0, lineH));
    }
    ctx.setFillColor(m_textColor);
    const double x = caretX(0);
    // While editing, the text is drawn from caretX(0), so it lines up with the caret and the
    // selection even when scrolled. Only a field that isn't editing truncates.
    if (m_editing || m_font.sizeOfText(shown).width <= tr.width()) {
      ctx.drawText(shown, Point{x, y}, m_font);
    } else {
      ctx.drawText(shown, Rect(tr.x(), y, tr.width(), lineH), m_font, LineBreakMode::TailTruncation, m_alignment);
    }
  }
  if (m_editing) {
    ctx.setFillColor(Color::rgb(0.26, 0.42, 0.95));
    ctx.fillRect(Rect(std::floor(caretX(m_buffer.caret())), y + 1, 2, lineH - 2));
  }
  // Drops the clip to the text area; the clear button lies outside it and would not show
  // otherwise.
  ctx.restore();
  if (isClearButtonShown()) {
    const Rect c = clearButtonRect();
    ctx.setFillColor(Color::white(0.7));
    ctx.fillEllipse(c);
    ctx.setStrokeColor(Color::whiteColor());
    ctx.setLineWidth(2);
    const double k = c.width() * 0.28;
    ctx.strokeLine({c.midX() - k, c.midY() - k}, {c.midX() + k, c.midY() + k});
    ctx.strokeLine({c.midX() + k, c.midY() - k}, {c.midX() - k, c.midY() + k});
  }
}

std::string TextField::accessibilityLabel() const {
  const std::string set = Control::accessibilityLabel();
  return set.empty() ? m_placeholder : set;
}

// Gives the displayed form, so a secure field reports bullets and not its text.
std::string TextField::accessibilityValue() const { return displayText(); }

}  // namespace yarvo::platform::ui
