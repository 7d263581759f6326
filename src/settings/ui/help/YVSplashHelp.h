#pragma once

#include <memory>

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

namespace platform::ui {
class Button;
class Label;
class ScrollView;
}  // namespace platform::ui

class HelpTextView;

// The first-start help splash (layout "Splash", built in code): the help
// page above a copyright line, a hint where to find the help again, and
// "Thank You!", which dismisses the splash. The help page sits in a
// navigation of its own inside the splash, so that its web pages and its
// licence page have somewhere to go; the splash presents the tutorials.
// Presented modally by the shell; upright portrait only. Owns its help
// page. Main thread only.
class YVSplashHelp : public platform::ui::ViewController, public platform::ui::NavigationControllerDelegate {
 public:
  YVSplashHelp();
  ~YVSplashHelp() override;

  HelpTextView* helpController() const { return m_helpController.get(); }
  platform::ui::ScrollView* scrollView() const { return m_scrollView.get(); }
  platform::ui::Label* copyrightString() const { return m_copyright.get(); }
  platform::ui::Label* helpLinkString() const { return m_helpLink.get(); }
  platform::ui::Button* dismissButton() const { return m_dismiss.get(); }
  // The help page's own navigation.
  platform::ui::NavigationController* helpNavigation() const { return m_navigation.get(); }

  void dismissMe();

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation) const override {
    return orientation == platform::ui::InterfaceOrientation::Portrait;
  }
  void willShowViewController(platform::ui::NavigationController& nav, platform::ui::ViewController& controller,
                              bool animated) override;

 private:
  std::shared_ptr<HelpTextView> m_helpController;
  std::shared_ptr<platform::ui::NavigationController> m_navigation;
  std::shared_ptr<platform::ui::ScrollView> m_scrollView;
  std::shared_ptr<platform::ui::Label> m_copyright;
  std::shared_ptr<platform::ui::Label> m_helpLink;
  std::shared_ptr<platform::ui::Button> m_dismiss;
};

}  // namespace yarvo
