#pragma once

#include <string>

#include "social/ui/LoginViewController.h"

namespace yarvo {

// The Twitter setup screen ("twittersetup" in the apps gallery): signs in
// and out through the Twitter manager and puts the timeline on the home
// menu or in My Apps. Where the service is not configured on this
// computer it says so and offers nothing. It rebuilds the home menu when
// leaving after Twitter was switched on or off, or the switch flipped
// while Twitter is on. Main thread only.
class TwitterLoginViewController final : public LoginViewController {
 public:
  TwitterLoginViewController(const std::string& rootTitle, const Value& command);
  ~TwitterLoginViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void checkEnabledState();
  void logIn() override;
  void logOut() override;
  void changeHomeMenuState() override;

  // The values kept when the screen last came into view.
  static bool keptEnabled();
  static bool keptOnHome();
};

}  // namespace yarvo
