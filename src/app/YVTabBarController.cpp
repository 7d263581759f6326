/*
 * Puts the application's rotation rule on the platform's tab bar controller and passes the
 * platform's delegate calls on to the tabs delegate. The controller is its own platform delegate,
 * so a selection arrives here first and then goes through tabsDelegate, which checks at each call
 * that the receiver is still alive. The rotation answers depend on one state shared by all
 * instances, which a question may change although the method is const.
 */
#include "app/YVTabBarController.h"

#include "platform/foundation/ValueAccess.h"
#include "platform/ui/TabBar.h"
#include "server/appstate/YVAppState.h"
#include "shell/YVShell.h"

namespace yarvo {

namespace {

struct RotationState {
  bool answeredFirst = false;
  // Once true it stays true until the test reset, and the shell is not asked again.
  bool launchedInPortrait = false;
};

RotationState& rotation() {
  static RotationState s;
  return s;
}

}  // namespace

YVTabBarController::YVTabBarController() { setDelegate(this); }

void YVTabBarController::setTabsDelegate(YVTabBarInterfaceDelegate* delegate, std::weak_ptr<const void> life) {
  // The raw pointer is handed out only while the object behind the token lives. A delegate given
  // with an empty token therefore counts as gone from the start.
  m_tabsDelegate = delegate;
  m_tabsDelegateLife = delegate ? std::move(life) : std::weak_ptr<const void>();
}

YVTabBarInterfaceDelegate* YVTabBarController::tabsDelegate() const {
  return m_tabsDelegateLife.expired() ? nullptr : m_tabsDelegate;
}

bool YVTabBarController::shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation) const {
  RotationState& s = rotation();
  if (YVAppState::doesMultitask() && !s.answeredFirst) {
    s.answeredFirst = true;
    return true;
  }
  s.answeredFirst = true;
  if (!s.launchedInPortrait) {
    // Asked at each question until it is true. The first true answer has a loaded view laid out
    // again, and the rule below applies from that same call on.
    s.launchedInPortrait = YVShell::didFinishLaunchingInPortrait();
    if (!s.launchedInPortrait) return TabBarController::shouldAutorotateToInterfaceOrientation(orientation);
    if (isViewLoaded()) const_cast<YVTabBarController*>(this)->view()->setNeedsLayout();
  }
  const Value landscape = YVAppState::getAppStateForKey("useLandscape");
  // With "useLandscape" off only Portrait itself passes, so upside-down portrait is refused as
  // well.
  return boolOf(&landscape) || orientation == platform::ui::InterfaceOrientation::Portrait;
}

void YVTabBarController::willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation to, double duration) {
  TabBarController::willRotateToInterfaceOrientation(to, duration);
  if (!isViewLoaded()) return;
  view()->setNeedsLayout();
  tabBar()->setNeedsLayout();
  // Lays out within this call instead of leaving the marked views to a later pass.
  view()->layoutIfNeeded();
  tabBar()->layoutIfNeeded();
}

bool YVTabBarController::shouldSelectViewController(platform::ui::TabBarController&,
                                                    platform::ui::ViewController& controller) {
  // Without a living delegate every selection is allowed.
  if (auto* d = tabsDelegate()) return d->tabsShouldSelectViewController(controller);
  return true;
}

void YVTabBarController::didSelectViewController(platform::ui::TabBarController&,
                                                 platform::ui::ViewController& controller) {
  if (auto* d = tabsDelegate()) d->tabsDidSelectViewController(controller);
}

void YVTabBarController::didEndCustomizingViewControllers(
    platform::ui::TabBarController&, const std::vector<std::shared_ptr<platform::ui::ViewController>>& controllers,
    bool changed) {
  if (auto* d = tabsDelegate()) d->tabsDidEndCustomizing(controllers, changed);
}

void YVTabBarController::resetRotationStateForTesting() { rotation() = RotationState{}; }

}  // namespace yarvo
