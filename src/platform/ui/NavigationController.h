#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

namespace yarvo::platform::ui {

class NavigationController;
class Toolbar;

namespace detail {
class LayoutView;
}

class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  // Before a screen becomes the top one (pushed, popped to, or set).
  virtual void willShowViewController(NavigationController& nav, ViewController& controller, bool animated) {
    (void)nav;
    (void)controller;
    (void)animated;
  }
  // After the change, its animation included.
  virtual void didShowViewController(NavigationController& nav, ViewController& controller, bool animated) {
    (void)nav;
    (void)controller;
    (void)animated;
  }
};

// A stack of screens: the top one shows under a navigation bar (its
// navigation item on top of those of the screens below, so the bar's back
// button leads one screen back) and above an optional toolbar (the top
// screen's toolbar items). Pushing slides the new screen in from the
// right, popping slides it out to the right (0.35 s when animated).
// Every change of the stack goes through the five virtual operations, so
// that a subclass sees (and may refuse or follow up) every push and pop,
// the back button's included.
//
// While the controller is shown (between its viewWillAppear and
// viewDidDisappear), the screens that come and go get their appearance
// calls: will-appear and will-disappear when the change starts, did-appear
// and did-disappear when it has ended. A change made during the animation
// of another first brings that one to its end. The stack owns its screens
// and is their parent. Main thread only.
class NavigationController : public ViewController, public NavigationBarDelegate {
 public:
  static constexpr double kTransitionSeconds = 0.35;

  NavigationController();
  explicit NavigationController(std::shared_ptr<ViewController> root);
  ~NavigationController() override;

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_stack; }
  ViewController* topViewController() const;
  // The screen the top one presents, else the top one.
  ViewController* visibleViewController() const;

  // A screen already in a stack (this or another) is refused.
  virtual void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
  // The root stays; answers the screen popped, or null.
  virtual std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
  // Answers the screens popped (none when the screen is not in the stack).
  virtual std::vector<std::shared_ptr<ViewController>> popToViewController(ViewController* controller, bool animated);
  virtual std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
  // Pushes a screen that may already be in this stack: there it is first
  // taken out without animation, so that it moves to the top. The push is
  // always animated; the flag is not consulted. Goes through
  // setViewControllers and pushViewController, so subclasses see both.
  void pushViewControllerStackSafe(std::shared_ptr<ViewController> controller, bool animated);
  // Replaces the stack; animated, the new top slides in as by a push (or a
  // pop, when it was in the old stack).
  virtual void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);

  NavigationBar* navigationBar();
  bool isNavigationBarHidden() const { return m_barHidden; }
  void setNavigationBarHidden(bool hidden, bool animated = false);
  Toolbar* toolbar();
  bool isToolbarHidden() const { return m_toolbarHidden; }
  void setToolbarHidden(bool hidden, bool animated = false);
  bool isTransitioning() const { return m_transition != nullptr; }

  template <class D>
    requires std::derived_from<D, NavigationControllerDelegate> && std::derived_from<D, Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife = delegate ? static_cast<const Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
  }
  NavigationControllerDelegate* delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

  void loadView() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const override;
  void willRotateToInterfaceOrientation(InterfaceOrientation to, double duration) override;
  void willAnimateRotationToInterfaceOrientation(InterfaceOrientation to, double duration) override;
  void didRotateFromInterfaceOrientation(InterfaceOrientation from) override;
  bool navigationBarShouldPopItem(NavigationBar& bar, NavigationItem& item) override;

  // Whether the controller is shown (its appearance calls say so).
  bool isShown() const { return m_shown; }

 protected:
  // After a change of the stack has come to its end, animation included.
  virtual void didFinishTransition() {}
  // Takes the stack without any call or animation (the tab bar's More list
  // shows another controller's screens for a while); gives it back.
  std::vector<std::shared_ptr<ViewController>> takeStackSilently();
  void setStackSilently(std::vector<std::shared_ptr<ViewController>> stack);

 private:
  friend class TabBarController;
  struct Transition;
  void begin(std::shared_ptr<ViewController> from, int direction, bool animated);
  void finishTransition();
  void layoutContent();
  Rect contentFrame() const;
  double barHeight() const;
  void adopt(ViewController& controller);
  void release(ViewController& controller);
  void updateBars(bool animated);

  std::vector<std::shared_ptr<ViewController>> m_stack;
  std::shared_ptr<NavigationBar> m_bar;
  std::shared_ptr<Toolbar> m_toolbar;
  std::shared_ptr<View> m_content;
  bool m_barHidden = false;
  bool m_toolbarHidden = true;
  bool m_shown = false;
  std::unique_ptr<Transition> m_transition;
  NavigationControllerDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
};

}  // namespace yarvo::platform::ui
