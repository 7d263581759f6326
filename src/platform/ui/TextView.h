#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/TextEditBuffer.h"
#include "platform/ui/View.h"

namespace yarvo::platform::ui {

class TextView;

// What a text view asks and tells its delegate; every answer defaults to
// yes.
class TextViewDelegate {
 public:
  virtual ~TextViewDelegate() = default;
  virtual bool textViewShouldBeginEditing(TextView& view) {
    (void)view;
    return true;
  }
  virtual void textViewDidBeginEditing(TextView& view) { (void)view; }
  virtual bool textViewShouldEndEditing(TextView& view) {
    (void)view;
    return true;
  }
  virtual void textViewDidEndEditing(TextView& view) { (void)view; }
  virtual bool textViewShouldChangeText(TextView& view, TextRange range, const std::string& replacement) {
    (void)view;
    (void)range;
    (void)replacement;
    return true;
  }
  virtual void textViewDidChange(TextView& view) { (void)view; }
};

// Several lines of text, wrapped at word boundaries (and at newlines) to
// the view's width, scrolled with the wheel when longer than the view. An
// editable text view edits like a text field once tapped, Return starts a
// new line and Up and Down move between lines. A read-only text view that
// is selectable (the default) selects what a drag passes over and then
// shows the shared edit menu over the selection (Copy and the
// application's extra items); a tap drops the selection. The delegate is
// held weakly. Main thread.
class TextView : public View {
 public:
  explicit TextView(const Rect& frame = {});

  const std::string& text() const { return m_buffer.text(); }
  void setText(const std::string& text);
  const Font& font() const { return m_font; }
  void setFont(const Font& font);
  Color textColor() const { return m_textColor; }
  void setTextColor(const Color& color);
  TextAlignment textAlignment() const { return m_alignment; }
  void setTextAlignment(TextAlignment alignment);
  bool isEditable() const { return m_editable; }
  void setEditable(bool editable);

  template <class D>
    requires std::derived_from<D, TextViewDelegate> && std::derived_from<D, Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife = delegate ? static_cast<const Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
  }
  TextViewDelegate* delegate() const;

  bool isSelectable() const { return m_selectable; }
  void setSelectable(bool selectable);

  bool isEditing() const { return m_editing; }
  const TextEditBuffer& editBuffer() const { return m_buffer; }
  // The selected text (empty when nothing is selected) and its range.
  std::string selectedText() const { return m_buffer.selectedText(); }
  TextRange selectedRange() const { return m_buffer.selection(); }
  // Selects the range (cut to the text, on whole characters).
  void setSelectedRange(TextRange range);
  // Puts the selected text on the general pasteboard; nothing without a
  // selection.
  void copy();
  // Shows the shared edit menu over the selection (Copy and the
  // application's extra items); nothing without a selection or a window.
  void showEditMenu();

  // The text's lines as laid out for the current width: byte ranges of the
  // text, without the newline or the space a line was broken at. Laid out
  // again only when the text, the font or the width changed.
  const std::vector<TextRange>& lineRanges() const;
  double contentHeight() const;
  double contentOffset() const { return m_offset; }
  void setContentOffset(double y);

  bool canBecomeFirstResponder() const override { return m_editable; }
  bool becomeFirstResponder() override;
  bool canResignFirstResponder() const override;
  bool keyDown(const KeyEvent& key) override;
  bool insertText(const std::string& text) override;
  bool scrollWheel(double dx, double dy) override;
  void touchesBegan(const Touches& touches, const Event& event) override;
  void touchesMoved(const Touches& touches, const Event& event) override;
  void touchesEnded(const Touches& touches, const Event& event) override;
  void willMoveToWindow(Window* newWindow) override;

  void drawRect(DrawContext& context, const Rect& rect) override;
  std::string accessibilityValue() const override { return text(); }

 protected:
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  static constexpr double kInset = 8;
  std::vector<TextRange> layOutLines() const;
  double lineX(const TextRange& line) const;
  Point caretPoint(size_t position) const;
  size_t positionAt(Point p) const;
  void applyEdit(const TextEdit& edit);
  void scrollCaretIntoView();
  bool selectsByTouch() const { return !m_editable && m_selectable; }
  Rect selectionBounds() const;

  TextEditBuffer m_buffer;
  Font m_font = Font::systemFont(12);
  Color m_textColor = Color::black();
  TextAlignment m_alignment = TextAlignment::Left;
  bool m_editable = true;
  bool m_editing = false;
  bool m_selectable = true;
  double m_offset = 0;
  TextViewDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
  // The last layout and what it was made for.
  mutable std::vector<TextRange> m_lines;
  mutable std::string m_linesText;
  mutable double m_linesWidth = -1;
  mutable Font m_linesFont;
};

}  // namespace yarvo::platform::ui
