/*
 * Wraps one page in a navigation stack and lets the depth of that stack decide who answers Home
 * and Back. With a screen pushed, going back or home pops the stack; at the root the call passes
 * to the root page, and a root that is no page gives empty or false answers. The overrides that
 * change the stack let the base class act first and then post the notification, so observers find
 * the new stack and pops started here are announced too.
 */
#include "nowplaying/multiplayer/MPRootView.h"

#include "nowplaying/NowPlayingViewController.h"
#include "platform/foundation/NotificationCenter.h"

namespace yarvo {

using namespace platform::ui;

MPRootView::MPRootView(std::shared_ptr<ViewController> root)
    : NavigationController(root), m_rootViewController(root.get()) {
  setNavigationBarHidden(true, false);
}

YVNowPlayingPage* MPRootView::rootPage() const { return dynamic_cast<YVNowPlayingPage*>(m_rootViewController); }

std::string MPRootView::pageName() const {
  const YVNowPlayingPage* page = rootPage();
  return page ? page->pageName() : std::string();
}

std::string MPRootView::pageTitle() const {
  const YVNowPlayingPage* page = rootPage();
  return page ? page->pageTitle() : std::string();
}

bool MPRootView::answersToggleEdit() const {
  const YVNowPlayingPage* page = rootPage();
  return page && page->answersToggleEdit();
}

void MPRootView::doToggleEdit() {
  if (YVNowPlayingPage* page = rootPage(); page && page->answersToggleEdit()) page->doToggleEdit();
}

std::optional<std::string> MPRootView::getEditLabel() const {
  const YVNowPlayingPage* page = rootPage();
  return page ? page->getEditLabel() : std::nullopt;
}

// A missing answer from the root page is folded into false, so the result holds a value in every
// case.
std::optional<bool> MPRootView::canGoBack() const {
  if (pushed()) return true;
  const YVNowPlayingPage* page = rootPage();
  return page ? page->canGoBack().value_or(false) : false;
}

std::optional<bool> MPRootView::goBackAnimated(bool animated) {
  if (pushed()) {
    popViewControllerAnimated(true);
    return true;
  }
  YVNowPlayingPage* page = rootPage();
  return page ? page->goBackAnimated(animated).value_or(false) : false;
}

bool MPRootView::goHomeAnimated(bool animated) {
  if (pushed()) {
    popToRootViewControllerAnimated(animated);
    return true;
  }
  YVNowPlayingPage* page = rootPage();
  return page && page->goHomeAnimated(animated);
}

std::optional<EdgeInsets> MPRootView::adaptInsets(const EdgeInsets& insets) const {
  EdgeInsets adapted = insets;
  // A bottom inset of 10 becomes 106; the other edges stay as they are.
  adapted.bottom += kControlsRoom;
  return adapted;
}

EdgeInsets MPRootView::adaptInsets(const EdgeInsets& insets) {
  // The cast selects the const overload. Without it the call would resolve to this same method and
  // recurse without end. The result can be dereferenced because the const overload returns a value
  // on its only path.
  return *static_cast<const MPRootView*>(this)->adaptInsets(insets);
}

void MPRootView::viewWillDisappear(bool animated) {
  NavigationController::viewWillDisappear(animated);
  // This runs the override below, so leaving with a screen open also posts the stack change.
  if (pushed()) popToRootViewControllerAnimated(true);
}

bool MPRootView::shouldAutorotateToInterfaceOrientation(InterfaceOrientation) const { return true; }

void MPRootView::announceStackChange() {
  platform::NotificationCenter::defaultCenter().post(NowPlayingViewController::kMainMenuButtonChanged, this);
}

void MPRootView::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
  NavigationController::pushViewController(std::move(controller), animated);
  announceStackChange();
}

std::shared_ptr<ViewController> MPRootView::popViewControllerAnimated(bool animated) {
  // Holding the result until the return keeps the popped screen alive while observers handle the
  // notification.
  auto popped = NavigationController::popViewControllerAnimated(animated);
  announceStackChange();
  return popped;
}

std::vector<std::shared_ptr<ViewController>> MPRootView::popToViewController(ViewController* controller, bool animated) {
  auto popped = NavigationController::popToViewController(controller, animated);
  announceStackChange();
  return popped;
}

std::vector<std::shared_ptr<ViewController>> MPRootView::popToRootViewControllerAnimated(bool animated) {
  auto popped = NavigationController::popToRootViewControllerAnimated(animated);
  announceStackChange();
  return popped;
}

void MPRootView::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
  NavigationController::setViewControllers(std::move(controllers), animated);
  announceStackChange();
}

}  // namespace yarvo
