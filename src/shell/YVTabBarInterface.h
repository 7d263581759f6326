#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Trackable.h"

namespace yarvo {

namespace platform::ui {
class NavigationController;
class ViewController;
}  // namespace platform::ui

// What the root container tells its delegate (the application delegate):
// a tab the user picked and the end of rearranging. Main thread only.
class YVTabBarInterfaceDelegate {
 public:
  virtual ~YVTabBarInterfaceDelegate() = default;
  // A tap on a tab, before it is selected; the answer is always taken as
  // yes by the shell.
  virtual bool tabsShouldSelectViewController(platform::ui::ViewController& controller) {
    (void)controller;
    return true;
  }
  // A tab the user selected.
  virtual void tabsDidSelectViewController(platform::ui::ViewController& controller) { (void)controller; }
  // The user closed the rearranging sheet, with the tabs in their new order.
  virtual void tabsDidEndCustomizing(const std::vector<std::shared_ptr<platform::ui::ViewController>>& controllers,
                                     bool changed) {
    (void)controllers;
    (void)changed;
  }
};

// The root container of the application's screens through the tab bar
// controller's interface: the phone's tab bar controller (YVTabBarController)
// or the tablet's container with its side menu (YVUINoTabBarController).
// The main menu drives either one through this alone. A container without a
// More list answers null for it. Main thread only.
class YVTabBarInterface {
 public:
  static constexpr int kNotFound = 2147483647;

  virtual ~YVTabBarInterface() = default;

  // The container as a screen (the window's root; presents modal screens).
  virtual platform::ui::ViewController& containerController() = 0;

  virtual const std::vector<std::shared_ptr<platform::ui::ViewController>>& viewControllers() const = 0;
  virtual void setViewControllers(std::vector<std::shared_ptr<platform::ui::ViewController>> controllers,
                                  bool animated) = 0;
  // kNotFound when none.
  virtual int selectedIndex() const = 0;
  virtual void setSelectedIndex(int index) = 0;
  virtual platform::ui::ViewController* selectedViewController() const = 0;
  virtual void setSelectedViewController(platform::ui::ViewController* controller) = 0;

  // The screens the rearranging offers; ignored where there is none.
  virtual void setCustomizableViewControllers(std::vector<std::shared_ptr<platform::ui::ViewController>> controllers) = 0;
  // The More list's navigation controller and the More list; null without.
  virtual platform::ui::NavigationController* moreNavigationController() const = 0;
  virtual platform::ui::ViewController* moreListController() const = 0;

  // The delegate is held weakly (by its life token).
  virtual void setTabsDelegate(YVTabBarInterfaceDelegate* delegate, std::weak_ptr<const void> life) = 0;
  virtual YVTabBarInterfaceDelegate* tabsDelegate() const = 0;
};

}  // namespace yarvo
