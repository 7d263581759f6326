#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ButtonDialog.h"

namespace yarvo::platform::ui {

class AlertView;
class Label;
class TextField;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void willPresentAlertView(AlertView& alert) { (void)alert; }
  virtual void didPresentAlertView(AlertView& alert) { (void)alert; }
  // A button was tapped (not for a dismissal from code).
  virtual void alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    (void)alert;
    (void)index;
  }
  virtual void alertViewWillDismissWithButtonIndex(AlertView& alert, int index) {
    (void)alert;
    (void)index;
  }
  virtual void alertViewDidDismissWithButtonIndex(AlertView& alert, int index) {
    (void)alert;
    (void)index;
  }
};

// The text fields an alert carries.
enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

// A message in a box in the middle of the window, with buttons: the
// cancel button (index 0 when given) and the other buttons after it in
// order. Two buttons stand side by side, cancel on the left; more stand
// one above the other, cancel at the bottom. With a text input style the
// alert carries one or two text fields, the first of which edits as soon
// as the alert shows. See ButtonDialog for life and dismissal. Main thread.
class AlertView : public ButtonDialog {
 public:
  static constexpr double kWidth = 284;

  AlertView(const std::string& title, const std::string& message, const std::string& cancelButtonTitle,
            const std::vector<std::string>& otherButtonTitles);
  ~AlertView() override;

  template <class D>
    requires std::derived_from<D, AlertViewDelegate> && std::derived_from<D, Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife = delegate ? static_cast<const Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
  }
  AlertViewDelegate* delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

  const std::string& title() const { return m_title; }
  void setTitle(const std::string& title);
  const std::string& message() const { return m_message; }
  void setMessage(const std::string& message);
  AlertViewStyle alertViewStyle() const { return m_style; }
  void setAlertViewStyle(AlertViewStyle style);
  // 0 is the first field (the login with LoginAndPasswordInput), 1 the
  // password; null for an index the style has no field for.
  TextField* textFieldAtIndex(int index) const;

  // Over the key window; nothing without one.
  void show();

  void layoutSubviews() override;
  void drawRect(DrawContext& context, const Rect& rect) override;

 protected:
  void notifyWillPresent() override;
  void notifyDidPresent() override;
  void notifyClicked(int index) override;
  void notifyWillDismiss(int index) override;
  void notifyDidDismiss(int index) override;

 private:
  std::string m_title;
  std::string m_message;
  AlertViewStyle m_style = AlertViewStyle::Default;
  std::shared_ptr<Label> m_titleLabel;
  std::shared_ptr<Label> m_messageLabel;
  std::vector<std::shared_ptr<TextField>> m_fields;
  AlertViewDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
};

}  // namespace yarvo::platform::ui
