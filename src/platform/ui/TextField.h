#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextEditBuffer.h"

namespace yarvo::platform::ui {

class TextField;

// What a text field asks and tells its delegate; every answer defaults to
// yes.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField& field) {
    (void)field;
    return true;
  }
  virtual void textFieldDidBeginEditing(TextField& field) { (void)field; }
  virtual bool textFieldShouldEndEditing(TextField& field) {
    (void)field;
    return true;
  }
  virtual void textFieldDidEndEditing(TextField& field) { (void)field; }
  // Whether the characters in range (bytes of the UTF-8 text) may become
  // replacement; typing, deleting and pasting all ask.
  virtual bool textFieldShouldChangeCharacters(TextField& field, TextRange range, const std::string& replacement) {
    (void)field;
    (void)range;
    (void)replacement;
    return true;
  }
  virtual bool textFieldShouldClear(TextField& field) {
    (void)field;
    return true;
  }
  // Return was pressed; yes sends EditingDidEndOnExit, which ends editing
  // when some target listens to it.
  virtual bool textFieldShouldReturn(TextField& field) {
    (void)field;
    return true;
  }
};

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };
enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, EmailAddress };
enum class AutocapitalizationType { None, Words, Sentences, AllCharacters };

// A one-line editable text. A tap makes it the first responder (it edits):
// the caret goes where the tap was, typed text, Backspace, Delete, arrows,
// Home, End and the clipboard keys edit it, each change asked of the
// delegate first and announced as EditingChanged. Return asks the delegate
// (textFieldShouldReturn). The placeholder shows while the text is empty;
// a secure field shows bullets and copies nothing; the clear button (by
// its mode) empties the text. EditingDidBegin and EditingDidEnd frame an
// edit. The delegate is held weakly. Main thread.
class TextField : public Control {
 public:
  explicit TextField(const Rect& frame = {});

  const std::string& text() const { return m_buffer.text(); }
  // Sets the text from code: no delegate question, no EditingChanged.
  void setText(const std::string& text);
  const std::string& placeholder() const { return m_placeholder; }
  void setPlaceholder(const std::string& placeholder);
  const Font& font() const { return m_font; }
  void setFont(const Font& font);
  Color textColor() const { return m_textColor; }
  void setTextColor(const Color& color);
  TextAlignment textAlignment() const { return m_alignment; }
  void setTextAlignment(TextAlignment alignment);
  TextBorderStyle borderStyle() const { return m_borderStyle; }
  void setBorderStyle(TextBorderStyle style);
  bool isSecureTextEntry() const { return m_secure; }
  void setSecureTextEntry(bool on);
  TextFieldViewMode clearButtonMode() const { return m_clearMode; }
  void setClearButtonMode(TextFieldViewMode mode);
  bool clearsOnBeginEditing() const { return m_clearsOnBegin; }
  void setClearsOnBeginEditing(bool on) { m_clearsOnBegin = on; }
  // Settings for the phone's on-screen keyboard; the desktop keyboard
  // types anything, so these only describe what the field expects.
  ReturnKeyType returnKeyType() const { return m_returnKey; }
  void setReturnKeyType(ReturnKeyType type) { m_returnKey = type; }
  KeyboardType keyboardType() const { return m_keyboard; }
  void setKeyboardType(KeyboardType type) { m_keyboard = type; }
  AutocapitalizationType autocapitalizationType() const { return m_autocap; }
  void setAutocapitalizationType(AutocapitalizationType type) { m_autocap = type; }
  bool autocorrection() const { return m_autocorrection; }
  void setAutocorrection(bool on) { m_autocorrection = on; }

  template <class D>
    requires std::derived_from<D, TextFieldDelegate> && std::derived_from<D, Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife = delegate ? static_cast<const Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
  }
  void clearDelegate() { setDelegate<NoDelegate>(nullptr); }
  TextFieldDelegate* delegate() const;

  bool isEditing() const { return m_editing; }
  const TextEditBuffer& editBuffer() const { return m_buffer; }
  // Where the text, the placeholder and the clear button are drawn.
  Rect textRect() const;
  Rect clearButtonRect() const;
  bool isClearButtonShown() const;

  bool canBecomeFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool canResignFirstResponder() const override;
  bool keyDown(const KeyEvent& key) override;
  bool insertText(const std::string& text) override;

  void drawRect(DrawContext& context, const Rect& rect) override;
  std::string accessibilityLabel() const override;
  std::string accessibilityValue() const override;

 protected:
  void endTracking(const Touch* touch, const Event* event) override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  struct NoDelegate : TextFieldDelegate, Trackable {};
  std::string displayText() const;
  double caretX(size_t position) const;
  size_t positionForX(double x) const;
  void applyEdit(const TextEdit& edit);
  void clearText();
  void pressReturn();

  TextEditBuffer m_buffer;
  std::string m_placeholder;
  Font m_font = Font::systemFont(17);
  Color m_textColor = Color::black();
  TextAlignment m_alignment = TextAlignment::Left;
  TextBorderStyle m_borderStyle = TextBorderStyle::None;
  bool m_secure = false;
  TextFieldViewMode m_clearMode = TextFieldViewMode::Never;
  bool m_clearsOnBegin = false;
  ReturnKeyType m_returnKey = ReturnKeyType::Default;
  KeyboardType m_keyboard = KeyboardType::Default;
  AutocapitalizationType m_autocap = AutocapitalizationType::Sentences;
  bool m_autocorrection = true;
  TextFieldDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
  bool m_editing = false;
  double m_scroll = 0;
};

}  // namespace yarvo::platform::ui
