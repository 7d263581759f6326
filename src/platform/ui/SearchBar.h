#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "platform/foundation/Trackable.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace yarvo::platform::ui {

class SearchBar;

// What a search bar tells its delegate: every change of its text (typed,
// deleted, pasted or cleared by the clear button) and the Search key
// (Return). Both default to nothing.
class SearchBarDelegate {
 public:
  virtual ~SearchBarDelegate() = default;
  virtual void searchBarTextDidChange(SearchBar& bar, const std::string& text) {
    (void)bar;
    (void)text;
  }
  virtual void searchBarSearchButtonClicked(SearchBar& bar) { (void)bar; }
  // The field began or ended editing.
  virtual void searchBarTextDidBeginEditing(SearchBar& bar) { (void)bar; }
  virtual void searchBarTextDidEndEditing(SearchBar& bar) { (void)bar; }
  // The Cancel and the bookmark button, where the bar shows them.
  virtual void searchBarCancelButtonClicked(SearchBar& bar) { (void)bar; }
  virtual void searchBarBookmarkButtonClicked(SearchBar& bar) { (void)bar; }
};

enum class KeyboardAppearance { Default, Alert };

// A bar to type a search into: a rounded text field with a magnifier and
// the placeholder, a clear button while there is text, on a background of
// the bar's tint. Its text field takes the keys when the bar is first
// responder; Return is the Search key. The delegate is held weakly. Main
// thread only.
class SearchBar : public View, public TextFieldDelegate {
 public:
  explicit SearchBar(const Rect& frame = {});

  const std::string& text() const;
  // Sets the text from code: the delegate hears nothing.
  void setText(const std::string& text);
  const std::string& placeholder() const;
  void setPlaceholder(const std::string& placeholder);
  // Clear: the bars' blue-grey.
  Color tintColor() const { return m_tint; }
  void setTintColor(const Color& tint);
  // The keyboard's settings (the desktop keyboard types anything; they only
  // describe what the bar expects).
  bool autocorrection() const;
  void setAutocorrection(bool on);
  KeyboardAppearance keyboardAppearance() const { return m_appearance; }
  void setKeyboardAppearance(KeyboardAppearance appearance) { m_appearance = appearance; }

  template <class D>
    requires std::derived_from<D, SearchBarDelegate> && std::derived_from<D, Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife = delegate ? static_cast<const Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
  }
  SearchBarDelegate* delegate() const;

  TextField* textField() const { return m_field.get(); }

  // A Cancel button at the right of the field, and a bookmark button at the
  // right inside it (while the field shows no text being edited).
  bool showsCancelButton() const { return m_cancel != nullptr; }
  void setShowsCancelButton(bool shows, bool animated = false);
  bool showsBookmarkButton() const { return m_bookmark != nullptr; }
  void setShowsBookmarkButton(bool shows);
  Button* cancelButton() const { return m_cancel.get(); }
  Button* bookmarkButton() const { return m_bookmark.get(); }

  // The bar's field edits.
  bool canBecomeFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  // The field (not the bar itself) is the window's first responder.
  bool isEditing() const;

  void layoutSubviews() override;
  void drawRect(DrawContext& context, const Rect& rect) override;

  // --- the field's delegate ---
  bool textFieldShouldReturn(TextField& field) override;
  void textFieldDidBeginEditing(TextField& field) override;
  void textFieldDidEndEditing(TextField& field) override;

 private:
  void textChanged();

  std::shared_ptr<TextField> m_field;
  std::shared_ptr<Button> m_cancel;
  std::shared_ptr<Button> m_bookmark;
  Color m_tint = Color::clear();
  KeyboardAppearance m_appearance = KeyboardAppearance::Default;
  SearchBarDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
};

}  // namespace yarvo::platform::ui
