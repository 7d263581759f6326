/*
 * Holds UTF-8 text with a caret and an anchor, both byte offsets, and turns key presses into caret
 * moves or proposed edits. The editFor methods only describe a change; the text stays as it was
 * until apply gets the TextEdit. interpretEditingKey likewise moves the caret and selection itself
 * but returns text changes in its outcome, for the caller to apply.
 */
#include "platform/ui/TextEditBuffer.h"

#include <algorithm>

#include "platform/foundation/Text.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Responder.h"

namespace yarvo::platform::ui {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx. In "é" (C3 A9), A9 masks to 80 and matches,
// while the lead byte C3 masks to C0 and does not.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

void TextEditBuffer::setText(const std::string& text) {
  m_text = sanitizedUtf8(text);
  m_caret = m_anchor = m_text.size();
}

// The caret may lie before the anchor after a selection made leftwards: anchor 5 and caret 2 give
// location 2, length 3.
TextRange TextEditBuffer::selection() const {
  const size_t a = std::min(m_anchor, m_caret), b = std::max(m_anchor, m_caret);
  return {a, b - a};
}

std::string TextEditBuffer::selectedText() const {
  const TextRange r = selection();
  return m_text.substr(r.location, r.length);
}

// Steps back over a whole code point: in "aé" (3 bytes), offset 3 passes the continuation byte at
// 2 and stops at 1.
size_t TextEditBuffer::previousBoundary(size_t p) const {
  p = std::min(p, m_text.size());
  if (p == 0) return 0;
  --p;
  while (p > 0 && isContinuation(static_cast<unsigned char>(m_text[p]))) --p;
  return p;
}

size_t TextEditBuffer::nextBoundary(size_t p) const {
  if (p >= m_text.size()) return m_text.size();
  ++p;
  while (p < m_text.size() && isContinuation(static_cast<unsigned char>(m_text[p]))) ++p;
  return p;
}

// An offset inside a character moves back to its lead byte, so a selection never splits one. The
// end of the text is a valid position and is not read as a byte.
void TextEditBuffer::setCaret(size_t position, bool extendSelection) {
  position = std::min(position, m_text.size());
  while (position > 0 && position < m_text.size() && isContinuation(static_cast<unsigned char>(m_text[position]))) {
    --position;
  }
  m_caret = position;
  if (!extendSelection) m_anchor = position;
}

void TextEditBuffer::selectAll() {
  m_anchor = 0;
  m_caret = m_text.size();
}

TextEdit TextEditBuffer::editForInsert(const std::string& text) const { return {selection(), sanitizedUtf8(text)}; }

std::optional<TextEdit> TextEditBuffer::editForBackspace() const {
  if (hasSelection()) return TextEdit{selection(), {}};
  if (m_caret == 0) return std::nullopt;
  const size_t from = previousBoundary(m_caret);
  return TextEdit{{from, m_caret - from}, {}};
}

std::optional<TextEdit> TextEditBuffer::editForDelete() const {
  if (hasSelection()) return TextEdit{selection(), {}};
  if (m_caret >= m_text.size()) return std::nullopt;
  const size_t to = nextBoundary(m_caret);
  return TextEdit{{m_caret, to - m_caret}, {}};
}

// The range is clamped to the text but not moved to character boundaries, so it must already lie
// on them. Limiting the length by what remains after loc avoids adding two offsets, which could
// overflow.
void TextEditBuffer::apply(const TextEdit& edit) {
  const size_t loc = std::min(edit.range.location, m_text.size());
  const size_t len = std::min(edit.range.length, m_text.size() - loc);
  m_text.replace(loc, len, edit.replacement);
  m_caret = m_anchor = loc + edit.replacement.size();
}

KeyOutcome interpretEditingKey(TextEditBuffer& buffer, const KeyEvent& key, bool secure, bool singleLine) {
  using Key = KeyEvent::Key;
  KeyOutcome out;
  // Handled does not imply an edit: Backspace at the start of the text is consumed with none.
  out.handled = true;
  switch (key.key) {
    case Key::Backspace:
      out.edit = buffer.editForBackspace();
      return out;
    case Key::Delete:
      out.edit = buffer.editForDelete();
      return out;
    case Key::Left:
      // Without shift, an arrow collapses the selection to its edge on that side instead of moving
      // one character further.
      if (buffer.hasSelection() && !key.shift) {
        buffer.setCaret(buffer.selection().location);
      } else {
        buffer.setCaret(buffer.previousBoundary(buffer.caret()), key.shift);
      }
      return out;
    case Key::Right:
      if (buffer.hasSelection() && !key.shift) {
        const TextRange r = buffer.selection();
        buffer.setCaret(r.location + r.length);
      } else {
        buffer.setCaret(buffer.nextBoundary(buffer.caret()), key.shift);
      }
      return out;
    case Key::Home:
      buffer.setCaret(0, key.shift);
      return out;
    case Key::End:
      buffer.setCaret(buffer.text().size(), key.shift);
      return out;
    case Key::Return:
      if (singleLine) {
        out.returnPressed = true;
      } else {
        out.edit = buffer.editForInsert("\n");
      }
      return out;
    case Key::Character:
      break;
    default:
      out.handled = false;
      return out;
  }
  if (key.control) {
    if (key.text == "a") {
      buffer.selectAll();
    } else if (key.text == "c") {
      if (!secure && buffer.hasSelection()) Pasteboard::general().setString(buffer.selectedText());
    } else if (key.text == "x") {
      if (!secure && buffer.hasSelection()) {
        Pasteboard::general().setString(buffer.selectedText());
        // With a selection present, the backspace edit removes exactly the text just copied.
        out.edit = buffer.editForBackspace();
      }
    } else if (key.text == "v") {
      std::string pasted = Pasteboard::general().string();
      // Each break byte becomes its own space, so a pasted CR LF pair leaves two.
      if (singleLine) std::replace_if(pasted.begin(), pasted.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
      if (!pasted.empty()) out.edit = buffer.editForInsert(pasted);
    } else {
      out.handled = false;
    }
    return out;
  }
  if (key.text.empty()) {
    out.handled = false;
    return out;
  }
  out.edit = buffer.editForInsert(key.text);
  return out;
}

}  // namespace yarvo::platform::ui
