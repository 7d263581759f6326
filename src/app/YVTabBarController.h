#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TabBarController.h"
#include "shell/YVTabBarInterface.h"

namespace yarvo {

// The phone's root container: the platform's tab bar controller with the
// application's rotation rule, offered through the shell's tab bar
// interface. It is its own platform delegate and hands the user's
// selections and rearranging on to the interface's delegate. Main thread
// only.
class YVTabBarController final : public platform::ui::TabBarController,
                                 public YVTabBarInterface,
                                 public platform::ui::TabBarControllerDelegate {
 public:
  YVTabBarController();

  // --- YVTabBarInterface ---
  platform::ui::ViewController& containerController() override { return *this; }
  const std::vector<std::shared_ptr<platform::ui::ViewController>>& viewControllers() const override {
    return TabBarController::viewControllers();
  }
  void setViewControllers(std::vector<std::shared_ptr<platform::ui::ViewController>> controllers,
                          bool animated) override {
    TabBarController::setViewControllers(std::move(controllers), animated);
  }
  int selectedIndex() const override { return TabBarController::selectedIndex(); }
  void setSelectedIndex(int index) override { TabBarController::setSelectedIndex(index); }
  platform::ui::ViewController* selectedViewController() const override {
    return TabBarController::selectedViewController();
  }
  void setSelectedViewController(platform::ui::ViewController* controller) override {
    TabBarController::setSelectedViewController(controller);
  }
  void setCustomizableViewControllers(std::vector<std::shared_ptr<platform::ui::ViewController>> controllers) override {
    TabBarController::setCustomizableViewControllers(std::move(controllers));
  }
  platform::ui::NavigationController* moreNavigationController() const override {
    return TabBarController::moreNavigationController();
  }
  platform::ui::ViewController* moreListController() const override { return TabBarController::moreListController(); }
  void setTabsDelegate(YVTabBarInterfaceDelegate* delegate, std::weak_ptr<const void> life) override;
  YVTabBarInterfaceDelegate* tabsDelegate() const override;

  // --- rotation ---
  // On a multitasking device the very first question is answered yes.
  // Until Now Playing has loaded (the launched-in-portrait flag), the
  // platform's own answer; after that portrait, or any orientation while
  // "useLandscape" is on.
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation) const override;
  void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation to, double duration) override;

  // --- platform delegate ---
  bool shouldSelectViewController(platform::ui::TabBarController& tabs,
                                  platform::ui::ViewController& controller) override;
  void didSelectViewController(platform::ui::TabBarController& tabs, platform::ui::ViewController& controller) override;
  void didEndCustomizingViewControllers(platform::ui::TabBarController& tabs,
                                        const std::vector<std::shared_ptr<platform::ui::ViewController>>& controllers,
                                        bool changed) override;

  // Back to the first question (tests; the answers are class state).
  static void resetRotationStateForTesting();

 private:
  YVTabBarInterfaceDelegate* m_tabsDelegate = nullptr;
  std::weak_ptr<const void> m_tabsDelegateLife;
};

}  // namespace yarvo
