#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace yarvo::platform::ui {

struct KeyEvent;

// A range of a UTF-8 text, in bytes.
struct TextRange {
  size_t location = 0;
  size_t length = 0;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

// A replacement the editor wants to make; the text field or view asks its
// delegate before applying it.
struct TextEdit {
  TextRange range;
  std::string replacement;
};

// The text being edited, the caret and the selection (from an anchor to
// the caret), kept on whole UTF-8 characters. Shared by the text field and
// the text view. Main thread.
class TextEditBuffer {
 public:
  const std::string& text() const { return m_text; }
  // Replaces the text; the caret goes to its end.
  void setText(const std::string& text);

  size_t caret() const { return m_caret; }
  TextRange selection() const;
  bool hasSelection() const { return m_anchor != m_caret; }
  std::string selectedText() const;
  // Moves the caret (to the nearest character boundary at or before the
  // position), extending the selection or dropping it.
  void setCaret(size_t position, bool extendSelection = false);
  void selectAll();

  // The edits that typing, Backspace and Delete would make; none when
  // there is nothing to delete.
  TextEdit editForInsert(const std::string& text) const;
  std::optional<TextEdit> editForBackspace() const;
  std::optional<TextEdit> editForDelete() const;
  // Makes the edit; the caret follows the replacement.
  void apply(const TextEdit& edit);

  size_t previousBoundary(size_t position) const;
  size_t nextBoundary(size_t position) const;

 private:
  std::string m_text;
  size_t m_caret = 0;
  size_t m_anchor = 0;
};

// What a key means to an editable text. Caret moves, select-all and copy
// happen at once; an edit comes back for the caller to vet and apply.
struct KeyOutcome {
  bool handled = false;
  std::optional<TextEdit> edit;
  bool returnPressed = false;
};

// Interprets a key for a buffer: characters, Backspace, Delete, Left,
// Right, Home, End (Shift extends the selection), Ctrl+A, Ctrl+C, Ctrl+X,
// Ctrl+V with the clipboard. A secure text copies nothing; a single-line
// text pastes newlines as spaces and leaves Return to the caller.
KeyOutcome interpretEditingKey(TextEditBuffer& buffer, const KeyEvent& key, bool secure, bool singleLine);

}  // namespace yarvo::platform::ui
