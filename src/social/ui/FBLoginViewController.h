#pragma once

#include <string>

#include "social/ui/LoginViewController.h"

namespace yarvo {

// The Facebook setup screen ("facebooksetup" in the apps gallery):
// authorizes Yarvo through the Facebook login dialog, logs out, and puts
// the Facebook site on the home menu or in My Apps. Where the service is
// not configured on this computer it says so and offers nothing. Leaving
// it rebuilds the home menu when the switch changed while Facebook is on
// (login and logout rebuild it themselves). A login the service refused
// is reported in an alert. Main thread only.
class FBLoginViewController final : public LoginViewController {
 public:
  FBLoginViewController(const std::string& rootTitle, const Value& command);
  ~FBLoginViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation) const override;

  void checkEnabledState();
  void logIn() override;
  void logOut() override;
  void changeHomeMenuState() override;

  // "facebookOnHome" as it was when the screen last appeared.
  static bool keptOnHome();

 private:
  void showState();
};

}  // namespace yarvo
