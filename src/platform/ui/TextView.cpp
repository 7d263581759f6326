/*
 * Shows and edits text wrapped over several lines, with a TextEditBuffer holding the text, caret
 * and selection in bytes. lineRanges caches the layout, and caretPoint and positionAt use it to
 * convert between byte positions and points; drawing, touches, Up and Down and scrolling build on
 * those two. Edits pass through applyEdit, which asks the delegate, changes the buffer, scrolls to
 * the caret and then reports the change. An editable view places its caret when a touch ends,
 * while a read-only selectable one selects from touch down to touch up and then shows the edit
 * menu.
 */
#include "platform/ui/TextView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawContext.h"
#include "platform/ui/EditMenu.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Window.h"

namespace yarvo::platform::ui {

TextView::TextView(const Rect& frame) : View(frame) {
  setIsAccessibilityElement(true);
  setBackgroundColor(Color::whiteColor());
  // drawRect draws partly scrolled-out lines in full, so the view has to clip them.
  setClipsToBounds(true);
}

TextViewDelegate* TextView::delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

void TextView::setText(const std::string& text) {
  m_buffer.setText(text);
  // Setting the same offset again clamps it to the new text's height, in case the new text is
  // shorter.
  setContentOffset(m_offset);
  setNeedsDisplay();
}

void TextView::setFont(const Font& font) {
  m_font = font;
  setNeedsDisplay();
}

void TextView::setTextColor(const Color& color) {
  m_textColor = color;
  setNeedsDisplay();
}

void TextView::setTextAlignment(TextAlignment alignment) {
  m_alignment = alignment;
  setNeedsDisplay();
}

void TextView::setSelectable(bool selectable) {
  m_selectable = selectable;
  // Collapses the selection to the caret, so none is left on view once selecting is off.
  if (!selectable && m_buffer.hasSelection()) setSelectedRange({m_buffer.caret(), 0});
}

void TextView::setSelectedRange(TextRange range) {
  const size_t start = std::min(range.location, text().size());
  const size_t end = std::min(start + range.length, text().size());
  m_buffer.setCaret(start);
  // The first call drops any old selection and sets the anchor, and this one extends to the end,
  // where the caret stays. For a 5-byte text, {3, 10} selects bytes 3 to 5.
  m_buffer.setCaret(end, true);
  setNeedsDisplay();
}

void TextView::copy() {
  if (m_buffer.hasSelection()) Pasteboard::general().setString(selectedText());
}

void TextView::showEditMenu() {
  if (!m_buffer.hasSelection()) return;
  // The action runs copy() when Copy is picked, so it takes the selection as it is then, not as it
  // was when the menu opened.
  EditMenu::shared().show(*this, selectionBounds(),
                          {{"Copy", ControlAction::make(this, "copy", [this](Control*, const Event*) { copy(); })}});
}

void TextView::setEditable(bool editable) {
  m_editable = editable;
  if (!editable && isFirstResponder()) resignFirstResponder();
}

// The returned reference stays usable across caretPoint and positionAt, which call this again,
// because an unchanged text, font and width leave m_lines alone. Changing one of them and calling
// this again replaces the contents. Alignment isn't part of the check, as lineX applies it
// afterwards.
const std::vector<TextRange>& TextView::lineRanges() const {
  const double width = bounds().width();
  if (m_linesWidth != width || !(m_linesFont == m_font) || m_linesText != text()) {
    m_lines = layOutLines();
    m_linesText = text();
    m_linesWidth = width;
    m_linesFont = m_font;
  }
  return m_lines;
}

std::vector<TextRange> TextView::layOutLines() const {
  std::vector<TextRange> lines;
  const std::string& t = text();
  const double width = std::max(1.0, bounds().width() - 2 * kInset);
  size_t start = 0;
  // The comparison includes t.size() so that an empty text, or one ending in a newline, still gets
  // a last empty line for the caret: "a\n" gives {0, 1} and {2, 0}.
  while (start <= t.size()) {
    size_t paragraphEnd = t.find('\n', start);
    if (paragraphEnd == std::string::npos) paragraphEnd = t.size();
    // Break the paragraph greedily at spaces; a word wider than the line
    // is broken between characters.
    size_t lineStart = start;
    while (true) {
      if (m_font.sizeOfText(t.substr(lineStart, paragraphEnd - lineStart)).width <= width) {
        lines.push_back({lineStart, paragraphEnd - lineStart});
        break;
      }
      size_t cut = lineStart;
      size_t lastSpace = std::string::npos;
      for (size_t p = lineStart; p < paragraphEnd;) {
        const size_t next = m_buffer.nextBoundary(p);
        // Each prefix is measured whole from the line's start, so the cost grows quickly with long
        // lines; the cache in lineRanges keeps this from running on every query.
        if (m_font.sizeOfText(t.substr(lineStart, next - lineStart)).width > width) break;
        if (t[p] == ' ') lastSpace = p;
        cut = next;
        p = next;
      }
      // With characters 10 wide and room for 65, "aa bb cc" breaks at the space at byte 5, giving
      // {0, 5} and {6, 2}; the space belongs to neither line. With room for 35, "abcdef" has no
      // space and splits into {0, 3} and {3, 3}.
      if (lastSpace != std::string::npos && lastSpace > lineStart) {
        lines.push_back({lineStart, lastSpace - lineStart});
        lineStart = lastSpace + 1;
      } else {
        // Even the first character was too wide; taking it anyway moves the loop forward, which
        // would otherwise never end.
        if (cut == lineStart) cut = m_buffer.nextBoundary(lineStart);
        lines.push_back({lineStart, cut - lineStart});
        lineStart = cut;
      }
      // Reached when such a too-wide character was the paragraph's last; going on would add an
      // empty line after it.
      if (lineStart >= paragraphEnd) break;
    }
    if (paragraphEnd >= t.size()) break;
    start = paragraphEnd + 1;
  }
  if (lines.empty()) lines.push_back({0, 0});
  return lines;
}

double TextView::contentHeight() const { return lineRanges().size() * m_font.lineHeight() + 2 * kInset; }

void TextView::setContentOffset(double y) {
  // Three lines of height 14 make 3 * 14 + 16 = 58, so a view 40 high scrolls at most 18. A text
  // that fits gives 0.
  const double maxOffset = std::max(0.0, contentHeight() - bounds().height());
  m_offset = std::clamp(y, 0.0, maxOffset);
  setNeedsDisplay();
}

double TextView::lineX(const TextRange& line) const {
  const double full = m_font.sizeOfText(text().substr(line.location, line.length)).width;
  const double avail = bounds().width() - 2 * kInset;
  double x = kInset;
  if (m_alignment == TextAlignment::Center) x += (avail - full) / 2;
  if (m_alignment == TextAlignment::Right) x += avail - full;
  return x;
}

// Gives the top left of the caret in the view's coordinates, with the scroll subtracted.
Point TextView::caretPoint(size_t position) const {
  const auto& lines = lineRanges();
  // The last line that starts at or before the position holds it.
  auto it = std::upper_bound(lines.begin(), lines.end(), position,
                             [](size_t p, const TextRange& l) { return p < l.location; });
  // upper_bound finds the first line starting after the position, so the wanted one is just before
  // it. With lines {0, 5} and {6, 2}, position 5 is the end of the first; with {0, 3} and {3, 3},
  // position 3 is the start of the second.
  const size_t i = it == lines.begin() ? 0 : static_cast<size_t>(it - lines.begin()) - 1;
  const TextRange& line = lines[i];
  const size_t inLine = std::min(position, line.location + line.length) - line.location;
  const double w = m_font.sizeOfText(text().substr(line.location, inLine)).width;
  return {lineX(line) + w, kInset + i * m_font.lineHeight() - m_offset};
}

size_t TextView::positionAt(Point p) const {
  const auto& lines = lineRanges();
  const double lineH = m_font.lineHeight();
  const double row = std::floor((p.y + m_offset - kInset) / lineH);
  // Points above or below the text fall on the first or last line. The clamp comes before the
  // cast, since converting a negative double to size_t is undefined; a layout has at least one
  // line, so size() - 1 can't wrap.
  const size_t i = static_cast<size_t>(std::clamp(row, 0.0, static_cast<double>(lines.size() - 1)));
  const TextRange& line = lines[i];
  size_t best = line.location;
  double bestDist = std::abs(caretPoint(best).x - p.x);
  for (size_t q = line.location; q < line.location + line.length;) {
    q = m_buffer.nextBoundary(q);
    const double d = std::abs(caretPoint(q).x - p.x);
    if (d < bestDist) {
      best = q;
      bestDist = d;
    }
  }
  return best;
}

void TextView::scrollCaretIntoView() {
  const Point c = caretPoint(m_buffer.caret());
  const double lineH = m_font.lineHeight();
  // Scrolls by just the missing amount: in a view 100 high, a caret at y = 95 with line height 14
  // ends at 109, so the offset grows by 9.
  if (c.y < 0) setContentOffset(m_offset + c.y);
  if (c.y + lineH > bounds().height()) setContentOffset(m_offset + c.y + lineH - bounds().height());
}

bool TextView::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!m_editable || !window()) return false;
  if (auto* d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
  return View::becomeFirstResponder();
}

bool TextView::canResignFirstResponder() const {
  auto* d = delegate();
  return !d || d->textViewShouldEndEditing(const_cast<TextView&>(*this));
}

// Leaves the caret and selection where they were, unlike the text field, which moves its caret to
// the end.
void TextView::didBecomeFirstResponder() {
  m_editing = true;
  setNeedsDisplay();
  if (auto* d = delegate()) d->textViewDidBeginEditing(*this);
}

void TextView::didResignFirstResponder() {
  m_editing = false;
  setNeedsDisplay();
  if (auto* d = delegate()) d->textViewDidEndEditing(*this);
}

void TextView::applyEdit(const TextEdit& edit) {
  auto keep = weak_from_this().lock();
  if (auto* d = delegate(); d && !d->textViewShouldChangeText(*this, edit.range, edit.replacement)) return;
  m_buffer.apply(edit);
  // Scrolling comes before textViewDidChange, so the delegate sees the new offset along with the
  // new text.
  scrollCaretIntoView();
  setNeedsDisplay();
  if (auto* d = delegate()) d->textViewDidChange(*this);
}

bool TextView::keyDown(const KeyEvent& key) {
  if (!m_editing) return View::keyDown(key);
  if (key.key == KeyEvent::Key::Up || key.key == KeyEvent::Key::Down) {
    const Point c = caretPoint(m_buffer.caret());
    const double dy = key.key == KeyEvent::Key::Up ? -m_font.lineHeight() : m_font.lineHeight();
    // Aims at the middle of the neighbouring row, so rounding can't land on the wrong one. With
    // line height 14 and no scroll, a caret on row 1 has y = 22; Down gives 22 + 14 + 7 = 43, and
    // (43 - 8) / 14 = 2.5 is row 2. On the first row, Up stays there.
    m_buffer.setCaret(positionAt({c.x, c.y + dy + m_font.lineHeight() / 2}), key.shift);
    scrollCaretIntoView();
    setNeedsDisplay();
    return true;
  }
  const KeyOutcome out = interpretEditingKey(m_buffer, key, false, false);
  if (!out.handled) return View::keyDown(key);
  if (out.edit) applyEdit(*out.edit);
  scrollCaretIntoView();
  setNeedsDisplay();
  return true;
}

bool TextView::insertText(const std::string& text) {
  if (!m_editing) return View::insertText(text);
  applyEdit(m_buffer.editForInsert(text));
  return true;
}

bool TextView::scrollWheel(double, double dy) {
  const double before = m_offset;
  setContentOffset(m_offset + dy);
  // At either end of the text the offset doesn't move, and the event goes on to View with its
  // horizontal part dropped.
  return m_offset != before || View::scrollWheel(0, dy);
}

Rect TextView::selectionBounds() const {
  const TextRange r = m_buffer.selection();
  const Point a = caretPoint(r.location), b = caretPoint(r.location + r.length);
  const double top = std::max(0.0, a.y), bottom = std::min(bounds().height(), b.y + m_font.lineHeight());
  // A selection within one line gets a tight rectangle; one over several lines takes the full text
  // width. Top and bottom are cut to the visible part.
  if (a.y == b.y) return {std::min(a.x, b.x), top, std::abs(b.x - a.x), bottom - top};
  return {kInset, top, bounds().width() - 2 * kInset, bottom - top};
}

void TextView::touchesBegan(const Touches& touches, const Event& event) {
  if (touches.empty() || !selectsByTouch()) {
    View::touchesBegan(touches, event);
    return;
  }
  if (EditMenu::shared().shownFor() == this) EditMenu::shared().hide();
  // Setting the caret without extending also sets the anchor, from which the following moves
  // select.
  m_buffer.setCaret(positionAt(touches.front()->locationInView(this)));
  setNeedsDisplay();
}

void TextView::touchesMoved(const Touches& touches, const Event& event) {
  if (touches.empty() || !selectsByTouch()) {
    View::touchesMoved(touches, event);
    return;
  }
  m_buffer.setCaret(positionAt(touches.front()->locationInView(this)), true);
  setNeedsDisplay();
}

void TextView::willMoveToWindow(Window* newWindow) {
  // A null window means the view is leaving its window; the menu belongs to this view's selection
  // and its Copy action calls back into it, so it goes too.
  if (!newWindow && EditMenu::shared().shownFor() == this) EditMenu::shared().hide();
  View::willMoveToWindow(newWindow);
}

void TextView::touchesEnded(const Touches& touches, const Event& event) {
  if (!touches.empty() && selectsByTouch()) {
    // After a tap without movement this position equals the anchor, so nothing is selected and
    // showEditMenu returns at once.
    m_buffer.setCaret(positionAt(touches.front()->locationInView(this)), true);
    setNeedsDisplay();
    showEditMenu();
    return;
  }
  if (touches.empty() || !m_editable) {
    View::touchesEnded(touches, event);
    return;
  }
  const Point p = touches.front()->locationInView(this);
  // The bounds are checked first, so a finger lifted outside the view doesn't start editing.
  if (!bounds().contains(p) || !becomeFirstResponder()) return;
  m_buffer.setCaret(positionAt(p));
  setNeedsDisplay();
}

void TextView::drawRect(DrawContext& ctx, const Rect&) {
  const auto& lines = lineRanges();
  const double lineH = m_font.lineHeight();
  if (m_buffer.hasSelection()) {
    // The selection's part of each line it touches.
    const TextRange sel = m_buffer.selection();
    ctx.setFillColor(Color::rgb(0.26, 0.42, 0.95, 0.3));
    for (const auto& line : lines) {
      const size_t from = std::max(sel.location, line.location);
      const size_t to = std::min(sel.location + sel.length, line.location + line.length);
      // Skips lines outside the selection, and empty ones, which get no highlight. For bytes 4 to
      // 8 over lines {0, 5} and {6, 5}, the parts are 4 to 5 and 6 to 8.
      if (to <= from) continue;
      const Point a = caretPoint(from), b = caretPoint(to);
      ctx.fillRect(Rect(a.x, a.y, std::max(2.0, b.x - a.x), lineH));
    }
  }
  ctx.setFillColor(m_textColor);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Must match the y in caretPoint, or the caret and highlight would drift from the text.
    const double y = kInset + i * lineH - m_offset;
    if (y + lineH < 0 || y > bounds().height()) continue;
    ctx.drawText(text().substr(lines[i].location, lines[i].length), Point{lineX(lines[i]), y}, m_font);
  }
  if (m_editing) {
    const Point c = caretPoint(m_buffer.caret());
    ctx.setFillColor(Color::rgb(0.26, 0.42, 0.95));
    ctx.fillRect(Rect(std::floor(c.x), c.y + 1, 2, lineH - 2));
  }
}

}  // namespace yarvo::platform::ui
