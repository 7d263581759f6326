#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace yarvo::platform::ui {

namespace detail {
class DialogButton;
}

// What alerts and action sheets share: a list of buttons addressed by
// index, of which one may be the cancel button, shown over a dimmed
// window. A dialog keeps itself alive while it is shown, so the caller
// may let go of it after show; it lets go of itself once dismissed (by a
// button or from code; after a 0.2 s fade when animated). A tap on a
// button tells the delegate of the click, then dismisses the dialog with
// that button's index. Main thread.
class ButtonDialog : public View {
 public:
  static constexpr double kFadeSeconds = 0.2;
  static constexpr int kNoButton = -1;

  ~ButtonDialog() override;

  // Answers the new button's index.
  int addButtonWithTitle(const std::string& title);
  int numberOfButtons() const { return static_cast<int>(m_titles.size()); }
  // Empty for an index out of range.
  std::string buttonTitleAtIndex(int index) const;
  int cancelButtonIndex() const { return m_cancelIndex; }
  void setCancelButtonIndex(int index);
  // The first button that is neither the cancel nor the destructive one;
  // kNoButton when none.
  int firstOtherButtonIndex() const;

  bool isVisible() const { return m_visible; }
  // Takes the dialog away as if the button had been tapped, without the
  // click call.
  void dismissWithClickedButtonIndex(int index, bool animated);
  // The view of a button (tests tap it); null for an index out of range.
  View* buttonViewAtIndex(int index) const;

  // Dialogs on screen now, oldest first.
  static size_t visibleCount();
  static ButtonDialog* topmostVisible();

  bool isAccessibilityElement() const override { return false; }

 protected:
  ButtonDialog() = default;
  // Buttons of a special kind are drawn so.
  int destructiveIndex() const { return m_destructiveIndex; }
  void setDestructiveIndex(int index);
  // Puts the dialog over the window, dimmed behind, and keeps it alive.
  // The subclass lays itself out in the overlay first.
  void present(View& over, bool animated);
  View* overlay() const { return m_overlay.get(); }
  const std::vector<std::shared_ptr<detail::DialogButton>>& buttonViews() const { return m_buttons; }
  // Each button style to draw.
  enum class Look { Alert, SheetLight, SheetDark };
  void setLook(Look look);

  // The delegate calls, made by the subclass with its own delegate.
  virtual void notifyWillPresent() {}
  virtual void notifyDidPresent() {}
  virtual void notifyClicked(int index) { (void)index; }
  virtual void notifyWillDismiss(int index) { (void)index; }
  virtual void notifyDidDismiss(int index) { (void)index; }
  // Where the dialog moves to when it leaves (it fades by default).
  virtual void animateOut() {}

 private:
  friend class detail::DialogButton;
  void buttonTapped(int index);
  void finishDismiss(int index);
  std::shared_ptr<detail::DialogButton> makeButton(int index);
  static std::vector<std::shared_ptr<ButtonDialog>>& living();

  std::vector<std::string> m_titles;
  std::vector<std::shared_ptr<detail::DialogButton>> m_buttons;
  int m_cancelIndex = kNoButton;
  int m_destructiveIndex = kNoButton;
  Look m_look = Look::Alert;
  std::shared_ptr<View> m_overlay;
  bool m_visible = false;
  bool m_dismissing = false;
};

}  // namespace yarvo::platform::ui
