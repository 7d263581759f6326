#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"
#include "shell/YVTabBarInterface.h"

namespace yarvo {

class YVUISplitMenuMenuController;

namespace platform::ui {
class NavigationController;
class View;
}  // namespace platform::ui

// The tablet's root container: the tab bar controller's interface shown as
// a 240-point side menu of the tabs beside a content area that holds the
// selected tab's controller; no tab bar and no More list. A header sits
// above both; optional items above and below the side menu. The delegate
// hears only of selections made in the side menu. Main thread only.
class YVUINoTabBarController final : public platform::ui::ViewController, public YVTabBarInterface {
 public:
  static constexpr double kMenuWidth = 240;
  static constexpr double kHeaderHeight = 44;

  // Frames for an orientation inside the main view, with the heights of the
  // header, the top and the bottom item (0 for an absent item).
  struct Layout {
    platform::ui::Rect menu;
    platform::ui::Rect content;
    platform::ui::Rect bottomItem;
  };
  static Layout layoutFor(bool portrait, double header, double top, double bottom);

  YVUINoTabBarController();
  ~YVUINoTabBarController() override;

  // Optional items above and below the side menu (before the view loads).
  void setMenuTopItem(std::shared_ptr<platform::ui::View> item) { m_menuTopItem = std::move(item); }
  void setMenuBottomItem(std::shared_ptr<platform::ui::View> item) { m_menuBottomItem = std::move(item); }

  // --- YVTabBarInterface ---
  platform::ui::ViewController& containerController() override { return *this; }
  const std::vector<std::shared_ptr<platform::ui::ViewController>>& viewControllers() const override {
    return m_viewControllers;
  }
  void setViewControllers(std::vector<std::shared_ptr<platform::ui::ViewController>> controllers,
                          bool animated) override;
  int selectedIndex() const override { return m_selectedIndex; }
  void setSelectedIndex(int index) override { setSelectedIndex(index, false); }
  // Selects the tab; the same tab again with pop: its stack goes back to
  // its root (or, with one screen, the screen is told it will appear).
  void setSelectedIndex(int index, bool popIfDuplicate);
  platform::ui::ViewController* selectedViewController() const override;
  void setSelectedViewController(platform::ui::ViewController* controller) override;
  void setCustomizableViewControllers(std::vector<std::shared_ptr<platform::ui::ViewController>>) override {}
  platform::ui::NavigationController* moreNavigationController() const override { return nullptr; }
  platform::ui::ViewController* moreListController() const override { return nullptr; }
  void setTabsDelegate(YVTabBarInterfaceDelegate* delegate, std::weak_ptr<const void> life) override;
  YVTabBarInterfaceDelegate* tabsDelegate() const override;

  // What the content area shows (a tab, the placeholder or another screen).
  platform::ui::ViewController* shownController() const;
  YVUISplitMenuMenuController* menuController() const { return m_menuController.get(); }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation) const override { return true; }
  void willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation to, double duration) override;

 private:
  void applyLayout(bool portrait);
  void showInContent(std::shared_ptr<platform::ui::ViewController> controller);

  YVTabBarInterfaceDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
  int m_selectedIndex = kNotFound;
  std::vector<std::shared_ptr<platform::ui::ViewController>> m_viewControllers;
  std::shared_ptr<platform::ui::View> m_mainView;
  std::shared_ptr<platform::ui::View> m_headerView;
  std::shared_ptr<platform::ui::View> m_menuTopItem;
  std::shared_ptr<platform::ui::View> m_menuBottomItem;
  std::shared_ptr<YVUISplitMenuMenuController> m_menuController;
  std::shared_ptr<platform::ui::ViewController> m_dummyChildController;
  std::shared_ptr<platform::ui::NavigationController> m_intermediateNavCtrl;
};

}  // namespace yarvo
