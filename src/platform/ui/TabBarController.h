#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"

namespace yarvo::platform::ui {

class NavigationController;
class TabBarController;

namespace detail {
class MoreListController;
class MoreNavigationController;
class TabCustomizeView;
}  // namespace detail

class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  // A tap on a tab (not a selection made in code); no keeps the old one.
  virtual bool shouldSelectViewController(TabBarController& tabs, ViewController& controller) {
    (void)tabs;
    (void)controller;
    return true;
  }
  virtual void didSelectViewController(TabBarController& tabs, ViewController& controller) {
    (void)tabs;
    (void)controller;
  }
  virtual void willBeginCustomizingViewControllers(TabBarController& tabs,
                                                   const std::vector<std::shared_ptr<ViewController>>& controllers) {
    (void)tabs;
    (void)controllers;
  }
  virtual void willEndCustomizingViewControllers(TabBarController& tabs,
                                                 const std::vector<std::shared_ptr<ViewController>>& controllers,
                                                 bool changed) {
    (void)tabs;
    (void)controllers;
    (void)changed;
  }
  // The user closed the rearranging sheet: the screens in their new order
  // (the hook to store it), and whether the order changed.
  virtual void didEndCustomizingViewControllers(TabBarController& tabs,
                                                const std::vector<std::shared_ptr<ViewController>>& controllers,
                                                bool changed) {
    (void)tabs;
    (void)controllers;
    (void)changed;
  }
};

// The phone's tab bar controller: one tab per screen, the selected
// screen above the tab bar. With more than five screens the bar shows the
// first four and a More tab, whose navigation stack starts with a list of
// the others; picking one pushes it there (a navigation controller's
// screens move into the More stack while it is open there and go back
// when the stack returns to the list). The list's Edit button opens a
// sheet on which the user drags tabs onto the bar to rearrange them;
// Done closes it and tells the delegate the new order.
//
// The selected index is the tab's slot on the bar: with a More tab, 4
// stands for the More tab and anything open in it, and the selected
// controller is then the More navigation controller. kNotFound means none.
//
// While shown, the screens coming and going get their appearance calls;
// the tab bar slides away while the selected navigation stack holds a
// screen that hides the bottom bar. Main thread only.
class TabBarController : public ViewController, public TabBarDelegate {
 public:
  static constexpr size_t kMaxTabs = 5;
  static constexpr int kNotFound = 2147483647;

  TabBarController();
  ~TabBarController() override;

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_controllers; }
  // The selection stays with the screen it showed when that screen is
  // still in the list; else the same index, else the first tab.
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
  int selectedIndex() const { return m_selected; }
  // An index into the screens; one of the More list opens it there.
  // Indexes beyond the screens are ignored.
  void setSelectedIndex(int index);
  ViewController* selectedViewController() const;
  // The More navigation controller selects the More tab; a screen that is
  // not a tab is ignored.
  void setSelectedViewController(ViewController* controller);

  // The screens that the rearranging sheet offers; all of them unless set.
  std::vector<std::shared_ptr<ViewController>> customizableViewControllers() const;
  void setCustomizableViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
  // Made with the controller; its root is the More list.
  NavigationController* moreNavigationController() const;
  // The More list (a table screen), its root.
  ViewController* moreListController() const;
  TabBar* tabBar() const { return m_tabBar.get(); }

  template <class D>
    requires std::derived_from<D, TabBarControllerDelegate> && std::derived_from<D, Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife = delegate ? static_cast<const Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
  }
  TabBarControllerDelegate* delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

  // --- rearranging ---
  // Opens the sheet (the More list's Edit button).
  void beginCustomizingTabBar();
  bool isCustomizing() const { return m_customizing; }
  // The user's drop: the screen takes the bar's slot, trading places with
  // the screen there. False when either may not move or the slot is not
  // on the bar.
  bool moveToTabSlot(ViewController* controller, size_t slot);
  // Done: closes the sheet and tells the delegate.
  void endCustomizing();

  // Navigation controllers tell the tab bar that their stack changed.
  void updateBottomBar(bool animated);
  // Screens tell it that their tab bar item changed.
  void tabItemsChanged();
  bool isTabBarHidden() const { return m_barHidden; }

  void loadView() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const override;
  void willRotateToInterfaceOrientation(InterfaceOrientation to, double duration) override;
  void willAnimateRotationToInterfaceOrientation(InterfaceOrientation to, double duration) override;
  void didRotateFromInterfaceOrientation(InterfaceOrientation from) override;
  void tabBarDidSelectItem(TabBar& bar, TabBarItem& item) override;

 private:
  friend class detail::MoreListController;
  friend class detail::MoreNavigationController;
  friend class detail::TabCustomizeView;
  bool hasMore() const { return m_controllers.size() > kMaxTabs; }
  size_t tabsOnBar() const { return hasMore() ? kMaxTabs - 1 : m_controllers.size(); }
  ViewController* controllerForSlot(int slot) const;
  void selectSlot(int slot, bool byUser);
  void openInMore(size_t index, bool animated);
  void giveBackAbsorbed();
  void rebuildBar();
  void layoutContent();
  bool isCustomizable(const ViewController* controller) const;

  std::vector<std::shared_ptr<ViewController>> m_controllers;
  std::vector<std::shared_ptr<ViewController>> m_customizable;
  bool m_customizableSet = false;
  int m_selected = kNotFound;
  std::shared_ptr<detail::MoreListController> m_moreList;
  std::shared_ptr<detail::MoreNavigationController> m_more;
  std::shared_ptr<TabBarItem> m_moreItem;
  // A navigation controller whose screens the More stack shows now.
  std::weak_ptr<ViewController> m_absorbed;
  std::shared_ptr<ViewController> m_absorbedRoot;
  std::shared_ptr<TabBar> m_tabBar;
  std::shared_ptr<View> m_contentArea;
  std::shared_ptr<detail::TabCustomizeView> m_customizeView;
  std::vector<std::shared_ptr<ViewController>> m_orderAtCustomizing;
  bool m_customizing = false;
  bool m_shown = false;
  bool m_barHidden = false;
  TabBarControllerDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
};

}  // namespace yarvo::platform::ui
