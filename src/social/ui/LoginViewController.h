#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

namespace platform::ui {
class Button;
class Label;
class Switch;
}  // namespace platform::ui

// The base of the setup screens of a sharing service: a scrolling page
// ("LoginView", built here) with a status line, an explanation, the
// Authorize and Log Out buttons and the "Show in Home Menu" switch. The
// subclasses fill the texts and the actions. Main thread only.
class LoginViewController : public platform::ui::ViewController, public platform::ui::ScrollViewDelegate {
 public:
  LoginViewController(const std::string& rootTitle, const Value& command);

  // The green of an enabled service.
  static platform::ui::Color enabledGreen() { return platform::ui::Color::rgb(0, 0.687, 0); }
  static platform::ui::Color pageColor() { return platform::ui::Color::rgb255(243, 247, 252); }

  platform::ui::Label* statusLabel() const { return m_statusLabel.get(); }
  platform::ui::Label* explanationLabel() const { return m_explanationLabel.get(); }
  platform::ui::Switch* homeMenuSwitch() const { return m_homeMenuSwitch.get(); }
  platform::ui::Label* homeMenuLabel() const { return m_homeMenuLabel.get(); }
  platform::ui::Label* homeMenuExplanationLabel() const { return m_homeMenuExplanationLabel.get(); }
  platform::ui::Button* loginButton() const { return m_loginButton.get(); }
  platform::ui::Button* logoutButton() const { return m_logoutButton.get(); }
  platform::ui::View* contentView() const { return m_contentView.get(); }

  void loadView() override;
  void viewDidLoad() override;

  // What every setup screen shows once its view is loaded: the switch
  // set to onHome, "Show in Home Menu" with the given explanation, the
  // Authorize and Log Out buttons, the explanation, the status line in
  // green, the page colour.
  void setUpPage(const std::string& explanation, const std::string& homeMenuExplanation, bool onHome);
  // Where the service is not configured on this computer: the status in
  // red, the explanation, and buttons and switch disabled.
  void showNotConfigured(const std::string& status, const std::string& explanation);
  // The status line: the text, green when on, else red.
  void showStatus(const std::string& text, bool on);

  // The buttons' and the switch's actions; empty here.
  virtual void logIn() {}
  virtual void logOut() {}
  virtual void changeHomeMenuState() {}

  // Makes the home menu rebuild itself: the current server's streaming
  // connection opens again and every screen hears of a server change with
  // the current server as old and new.
  static void refreshHomeMenu();

 private:
  std::shared_ptr<platform::ui::Label> m_statusLabel;
  std::shared_ptr<platform::ui::Label> m_explanationLabel;
  std::shared_ptr<platform::ui::Switch> m_homeMenuSwitch;
  std::shared_ptr<platform::ui::Label> m_homeMenuLabel;
  std::shared_ptr<platform::ui::Label> m_homeMenuExplanationLabel;
  std::shared_ptr<platform::ui::Button> m_loginButton;
  std::shared_ptr<platform::ui::Button> m_logoutButton;
  std::shared_ptr<platform::ui::View> m_contentView;
};

}  // namespace yarvo
