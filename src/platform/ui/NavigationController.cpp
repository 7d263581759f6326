/*
 * Runs a stack of screens under a navigation bar and above a toolbar. Pushes, pops and
 * replacements edit m_stack first and then call begin() with the former top, which sends the
 * "will" calls, refreshes the bars and either slides the views or ends at once. finishTransition()
 * cleans up and sends the "did" calls. At most one change is held in m_transition, and begin()
 * ends a running one before it starts the next. The silent stack methods bypass begin() and swap
 * the screens directly.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/detail/LayoutView.h"

namespace yarvo::platform::ui {

// A change of the top screen on its way.
struct NavigationController::Transition {
  std::shared_ptr<ViewController> from;
  std::shared_ptr<ViewController> to;
  bool animated = false;
  bool calls = false;  // the screens get their appearance calls
  // Screens that left the stack with this change; they lose their parent
  // once it has ended (unless they came back meanwhile).
  std::vector<std::shared_ptr<ViewController>> leaving;
};

NavigationController::NavigationController()
    : m_bar(std::make_shared<NavigationBar>()), m_toolbar(std::make_shared<Toolbar>()) {
  m_bar->setDelegate(this);
  m_toolbar->setHidden(true);
}

NavigationController::NavigationController(std::shared_ptr<ViewController> root) : NavigationController() {
  // A root that already has a parent is ignored and the stack starts empty. No change is begun
  // here, since loadView() puts the top screen in place later.
  if (root && !root->parentViewController()) {
    adopt(*root);
    m_stack.push_back(std::move(root));
  }
}

NavigationController::~NavigationController() {
  if (isViewLoaded()) {
    // The layout view can outlive the controller, and its callback captures a bare this, so the
    // link is cut first.
    if (auto* v = dynamic_cast<detail::LayoutView*>(view())) v->forgetOwner();
  }
  for (auto& c : m_stack) {
    // A screen held elsewhere survives the stack and must not keep naming this controller as its
    // parent. One that has since gone to another parent is left alone.
    if (c->parentViewController() == this) c->setParentViewController(nullptr);
  }
}

void NavigationController::adopt(ViewController& c) { c.setParentViewController(this); }

void NavigationController::release(ViewController& c) {
  if (c.parentViewController() == this) c.setParentViewController(nullptr);
}

ViewController* NavigationController::topViewController() const {
  return m_stack.empty() ? nullptr : m_stack.back().get();
}

ViewController* NavigationController::visibleViewController() const {
  ViewController* top = topViewController();
  if (!top) return nullptr;
  ViewController* shown = top;
  while (ViewController* m = shown->modalViewController()) {
    // A screen that reports itself as its own modal screen would otherwise keep this loop running
    // for ever.
    if (m == shown) break;
    shown = m;
  }
  return shown;
}

NavigationBar* NavigationController::navigationBar() { return m_bar.get(); }

Toolbar* NavigationController::toolbar() { return m_toolbar.get(); }

// --- the view ---

void NavigationController::loadView() {
  auto root = std::make_shared<detail::LayoutView>(Screen::main().applicationFrame(), [this] { layoutContent(); });
  m_content = std::make_shared<View>(root->bounds());
  // Sliding screens start or end a full width to the side, and clipping hides the part outside the
  // content.
  m_content->setClipsToBounds(true);
  root->addSubview(m_content);
  // The bars are added after the content so that they lie above it; a translucent bar then covers
  // a screen that runs beneath it.
  root->addSubview(m_toolbar);
  root->addSubview(m_bar);
  setView(root);
  updateBars(false);
  if (ViewController* top = topViewController()) {
    View* v = top->view();
    v->setAutoresizingMask(Autoresize::FlexibleSize);
    m_content->addSubview(top->viewShared());
  }
  layoutContent();
}

double NavigationController::barHeight() const {
  const bool landscape = isLandscape(interfaceOrientation()) && !Device::isPad();
  return landscape ? NavigationBar::kLandscapeHeight : NavigationBar::kHeight;
}

Rect NavigationController::contentFrame() const {
  if (!isViewLoaded()) return {};
  const Rect b = const_cast<NavigationController*>(this)->view()->bounds();
  const double h = barHeight();
  // A hidden or translucent bar takes no room from the content. In a view 480 high with bars of
  // 44, two opaque bars leave 44 to 436, a height of 392, while two translucent ones leave all
  // 480.
  const double top = (m_barHidden || m_bar->isTranslucent()) ? 0 : h;
  const double bottom = (m_toolbarHidden || m_toolbar->isTranslucent()) ? b.height() : b.height() - h;
  return {0, top, b.width(), std::max(0.0, bottom - top)};
}

void NavigationController::layoutContent() {
  if (!isViewLoaded()) return;
  const Rect b = view()->bounds();
  const double h = barHeight();
  // A hidden bar is parked just outside the view, this one above and the toolbar below. That is
  // why running this method inside an animation slides the bars in or out.
  m_bar->setFrame(Rect(0, m_barHidden ? -h : 0, b.width(), h));
  m_toolbar->setFrame(Rect(0, m_toolbarHidden ? b.height() : b.height() - h, b.width(), h));
  m_content->setFrame(contentFrame());
  if (m_transition) return;  // the sliding views keep their frames
  if (ViewController* top = topViewController(); top && top->isViewLoaded()) top->view()->setFrame(m_content->bounds());
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  if (hidden == m_barHidden) return;
  m_barHidden = hidden;
  if (!isViewLoaded()) return;
  // A bar must be visible before it slides in, but may be hidden only after it has slid out.
  if (!hidden) m_bar->setHidden(false);
  auto apply = [this] { layoutContent(); };
  if (animated && view()->window()) {
    // The completion reads m_barHidden as it is then, so a bar shown again during the slide is not
    // hidden by the earlier animation.
    Animation::animate(0.3, 0, AnimationCurve::EaseInOut, apply, this, [this](bool) { m_bar->setHidden(m_barHidden); });
  } else {
    apply();
    m_bar->setHidden(hidden);
  }
}

void NavigationController::setToolbarHidden(bool hidden, bool animated) {
  if (hidden == m_toolbarHidden) return;
  m_toolbarHidden = hidden;
  if (!isViewLoaded()) {
    // Without a loaded view there is nothing to lay out, so the flag goes to the toolbar at once.
    m_toolbar->setHidden(hidden);
    return;
  }
  if (!hidden) m_toolbar->setHidden(false);
  auto apply = [this] { layoutContent(); };
  if (animated && view()->window()) {
    Animation::animate(0.3, 0, AnimationCurve::EaseInOut, apply, this,
                       [this](bool) { m_toolbar->setHidden(m_toolbarHidden); });
  } else {
    apply();
    m_toolbar->setHidden(hidden);
  }
}

void NavigationController::updateBars(bool animated) {
  std::vector<std::shared_ptr<NavigationItem>> items;
  // The items follow the order of the stack, which makes the top screen's item the bar's top item
  // and the one below it the source of the back button. The toolbar shows the top screen's items
  // alone.
  for (auto& c : m_stack) items.push_back(c->navigationItemShared());
  m_bar->setItems(std::move(items), animated);
  ViewController* top = topViewController();
  m_toolbar->setItems(top ? top->toolbarItems() : std::vector<std::shared_ptr<BarButtonItem>>(), animated);
}

// --- changes of the stack ---

void NavigationController::begin(std::shared_ptr<ViewController> from, int direction, bool animated) {
  // Ending the running change first delivers its "did" calls before this one's "will" calls and
  // leaves only the top screen's view in the content.
  finishTransition();
  auto keep = lifeToken().lock();
  std::shared_ptr<ViewController> to = m_stack.empty() ? nullptr : m_stack.back();
  const bool changes = from != to;
  if (to) {
    if (NavigationControllerDelegate* d = delegate()) d->willShowViewController(*this, *to, animated);
  }
  // Appearance calls go out only while this controller is itself on show and the top really
  // changes. At other times viewWillAppear() and its companions forward them to the top screen.
  const bool calls = m_shown && changes;
  if (calls) {
    if (from) from->viewWillDisappear(animated);
    if (to) to->viewWillAppear(animated);
  }
  // The bars are read after viewWillAppear(), so a title or toolbar items set there already show.
  updateBars(animated);
  if (TabBarController* tabs = tabBarController()) tabs->updateBottomBar(animated);
  m_transition = std::make_unique<Transition>();
  m_transition->from = from;
  m_transition->to = to;
  m_transition->animated = animated;
  m_transition->calls = calls;
  // After a push the former top is still in the stack and keeps its parent. Only this one screen
  // is known here; callers that drop several add the others once begin() returns.
  if (from && std::find(m_stack.begin(), m_stack.end(), from) == m_stack.end()) {
    m_transition->leaving.push_back(from);
  }
  // With no view loaded or no screen left nothing can slide, so the change ends here. Callers see
  // that from m_transition being null on return.
  if (!isViewLoaded() || !to) {
    finishTransition();
    return;
  }
  const Rect b = m_content->bounds();
  View* toView = to->view();
  toView->setAutoresizingMask(Autoresize::FlexibleSize);
  if (toView->superview() != m_content.get()) m_content->addSubview(to->viewShared());
  View* fromView = from && from->isViewLoaded() ? from->view() : nullptr;
  // A slide needs a different top, both views in the content and a window to show them. Otherwise
  // the new view is simply put in its place.
  const bool slides = animated && changes && fromView && fromView->superview() == m_content.get() && view()->window();
  if (!slides) {
    toView->setFrame(b);
    finishTransition();
    return;
  }
  const double w = b.width();
  // Direction 1 is a push, -1 a pop. At a width of 320 a push brings the new view from x = 320 to
  // 0 and sends the old one to -320; a pop mirrors both.
  toView->setFrame(b.offsetBy(direction * w, 0));
  Transition* t = m_transition.get();
  Animation::animate(
      kTransitionSeconds, 0, AnimationCurve::EaseInOut,
      [toView, fromView, b, w, direction] {
        toView->setFrame(b);
        fromView->setFrame(b.offsetBy(-direction * w, 0));
      },
      this, [this, t](bool) {
        if (m_transition.get() == t) finishTransition();
      });
}

void NavigationController::finishTransition() {
  if (!m_transition) return;
  auto keep = lifeToken().lock();
  // The transition is taken out before any screen or delegate is called, so a callback that starts
  // another change does not finish this one a second time.
  std::unique_ptr<Transition> t = std::move(m_transition);
  m_transition.reset();
  ViewController* top = topViewController();
  if (m_content) {
    // This is a copy of the list, because removing views would change the original during the
    // loop.
    const auto subs = m_content->subviews();
    for (const auto& sub : subs) {
      if (!top || !top->isViewLoaded() || sub.get() != top->view()) sub->removeFromSuperview();
    }
    if (top && top->isViewLoaded()) top->view()->setFrame(m_content->bounds());
  }
  if (t->calls) {
    if (t->from) t->from->viewDidDisappear(t->animated);
    if (t->to) t->to->viewDidAppear(t->animated);
  }
  // Parents are cleared after viewDidDisappear(), so a leaving screen can still reach this
  // controller in that call.
  for (auto& c : t->leaving) {
    if (std::find(m_stack.begin(), m_stack.end(), c) == m_stack.end()) release(*c);
  }
  if (t->to) {
    if (NavigationControllerDelegate* d = delegate()) d->didShowViewController(*this, *t->to, t->animated);
  }
  didFinishTransition();
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
  if (!controller) return;
  // A screen that is just sliding out still has this controller as parent but is no longer in the
  // stack, so it may be pushed again. The check in finishTransition() then lets it keep its
  // parent.
  if (std::find(m_stack.begin(), m_stack.end(), controller) != m_stack.end() ||
      (controller->parentViewController() && controller->parentViewController() != this)) {
    logLine("NavigationController: a screen already in a navigation stack is not pushed again");
    return;
  }
  auto from = m_stack.empty() ? nullptr : m_stack.back();
  adopt(*controller);
  m_stack.push_back(std::move(controller));
  begin(from, 1, animated);
}

void NavigationController::pushViewControllerStackSafe(std::shared_ptr<ViewController> controller, bool) {
  if (!controller) return;
  if (std::find(m_stack.begin(), m_stack.end(), controller) != m_stack.end()) {
    // Takes the screen out first, which also clears its parent, so that the push below accepts it.
    // Pushing B onto A, B, C gives A, C and then A, C, B. The second argument is not used: the
    // removal is never animated, the push always is.
    std::vector<std::shared_ptr<ViewController>> rest;
    for (const auto& c : m_stack) {
      if (c != controller) rest.push_back(c);
    }
    setViewControllers(std::move(rest), false);
  }
  pushViewController(std::move(controller), true);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
  // The root screen is never popped; with it alone the answer is null.
  if (m_stack.size() < 2) return nullptr;
  auto popped = m_stack.back();
  m_stack.pop_back();
  begin(popped, -1, animated);
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(ViewController* controller,
                                                                                       bool animated) {
  auto it = std::find_if(m_stack.begin(), m_stack.end(), [controller](const auto& c) { return c.get() == controller; });
  // A screen that is not in the stack or is already on top pops nothing.
  if (it == m_stack.end() || it + 1 == m_stack.end()) return {};
  // From A, B, C, D back to B this holds C and D in stack order. D slides away to show B directly,
  // and C gets no appearance calls.
  std::vector<std::shared_ptr<ViewController>> popped(it + 1, m_stack.end());
  auto from = m_stack.back();
  m_stack.erase(it + 1, m_stack.end());
  begin(from, -1, animated);
  // While a slide runs, the screens between must keep their parent until it ends, so they join the
  // leaving list, where begin() has already put the former top. If the change is over, they are
  // released now; release() does nothing for one already released.
  if (m_transition) {
    for (auto& c : popped) {
      if (c != from) m_transition->leaving.push_back(c);
    }
  } else {
    for (auto& c : popped) release(*c);
  }
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(bool animated) {
  if (m_stack.empty()) return {};
  return popToViewController(m_stack.front().get(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
  std::vector<std::shared_ptr<ViewController>> next;
  for (auto& c : controllers) {
    // Null entries, repeats and screens that belong to another parent are left out, so the new
    // stack can be shorter than the list given.
    if (!c || std::find(next.begin(), next.end(), c) != next.end()) continue;
    if (c->parentViewController() && c->parentViewController() != this) continue;
    next.push_back(c);
  }
  auto from = m_stack.empty() ? nullptr : m_stack.back();
  std::vector<std::shared_ptr<ViewController>> gone;
  for (auto& c : m_stack) {
    if (std::find(next.begin(), next.end(), c) == next.end()) gone.push_back(c);
  }
  // Must be worked out before m_stack is replaced. A new top that was already in the old stack
  // slides like a pop: A, B, C to A, B goes back, while A, B, C to A, D goes forward.
  const bool wasThere = !next.empty() && std::find(m_stack.begin(), m_stack.end(), next.back()) != m_stack.end();
  for (auto& c : next) adopt(*c);
  m_stack = std::move(next);
  begin(from, wasThere ? -1 : 1, animated);
  for (auto& c : gone) {
    if (m_transition && c != from) {
      m_transition->leaving.push_back(c);
    } else if (!m_transition) {
      release(*c);
    }
  }
}

std::vector<std::shared_ptr<ViewController>> NavigationController::takeStackSilently() {
  // Ending a running change may still send its own calls; the removal itself sends none. The
  // screens come back without a parent, ready to be given to setStackSilently().
  finishTransition();
  if (ViewController* top = topViewController(); top && top->isViewLoaded()) top->view()->removeFromSuperview();
  std::vector<std::shared_ptr<ViewController>> stack = std::move(m_stack);
  m_stack.clear();
  for (auto& c : stack) release(*c);
  updateBars(false);
  return stack;
}

void NavigationController::setStackSilently(std::vector<std::shared_ptr<ViewController>> stack) {
  finishTransition();
  if (ViewController* top = topViewController(); top && top->isViewLoaded()) top->view()->removeFromSuperview();
  for (auto& c : m_stack) release(*c);
  m_stack = std::move(stack);
  // Unlike setViewControllers(), this takes the list as given, without looking for null entries,
  // repeats or other parents, so the caller must pass a proper stack.
  for (auto& c : m_stack) adopt(*c);
  updateBars(false);
  // Before the view is loaded there is no content to fill; loadView() adds the top screen then.
  if (m_content) {
    if (ViewController* top = topViewController()) {
      View* v = top->view();
      v->setAutoresizingMask(Autoresize::FlexibleSize);
      v->setFrame(m_content->bounds());
      m_content->addSubview(top->viewShared());
    }
  }
}

bool NavigationController::navigationBarShouldPopItem(NavigationBar&, NavigationItem& item) {
  ViewController* top = topViewController();
  // The tap counts only if its item still belongs to the top screen and another screen lies below.
  // The pop then gives the bar its new items through updateBars().
  if (top && top->navigationItem() == &item && m_stack.size() > 1) popViewControllerAnimated(true);
  // The bar follows the stack; it never pops by itself.
  return false;
}

// --- appearance and rotation ---

void NavigationController::viewWillAppear(bool animated) {
  // From here until viewDidDisappear(), begin() sends the appearance calls for changes of the
  // stack itself.
  m_shown = true;
  if (ViewController* top = topViewController()) top->viewWillAppear(animated);
}

void NavigationController::viewDidAppear(bool animated) {
  if (ViewController* top = topViewController()) top->viewDidAppear(animated);
}

void NavigationController::viewWillDisappear(bool animated) {
  if (ViewController* top = topViewController()) top->viewWillDisappear(animated);
}

void NavigationController::viewDidDisappear(bool animated) {
  m_shown = false;
  if (ViewController* top = topViewController()) top->viewDidDisappear(animated);
}

bool NavigationController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) const {
  if (ViewController* top = topViewController()) return top->shouldAutorotateToInterfaceOrientation(o);
  return ViewController::shouldAutorotateToInterfaceOrientation(o);
}

void NavigationController::willRotateToInterfaceOrientation(InterfaceOrientation to, double duration) {
  if (ViewController* top = topViewController()) top->willRotateToInterfaceOrientation(to, duration);
}

void NavigationController::willAnimateRotationToInterfaceOrientation(InterfaceOrientation to, double duration) {
  // The bar height depends on the orientation, so the content gets its new frame before the top
  // screen makes its own changes.
  layoutContent();
  if (ViewController* top = topViewController()) top->willAnimateRotationToInterfaceOrientation(to, duration);
}

void NavigationController::didRotateFromInterfaceOrientation(InterfaceOrientation from) {
  if (ViewController* top = topViewController()) top->didRotateFromInterfaceOrientation(from);
}

}  // namespace yarvo::platform::ui
