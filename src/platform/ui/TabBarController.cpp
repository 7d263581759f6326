/*
 * Keeps a list of screens and a tab bar in step. A tap on the bar and most selections in code end
 * in selectSlot, which changes m_selected, swaps the views in the content area and sends the
 * appearance calls while the controller is shown. A screen that has no slot of its own goes
 * through openInMore, which builds the More stack and, for a navigation controller, borrows its
 * screens. giveBackAbsorbed undoes that loan and has to run before the list of screens changes.
 * layoutContent places the bar and the content area for the current bounds.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/detail/LayoutView.h"
#include "platform/ui/detail/TabBarParts.h"

namespace yarvo::platform::ui {

namespace {
constexpr double kBarSlideSeconds = 0.35;
}  // namespace

// The bar and the More pair are made here and not in loadView, so tabs can be set and selected
// before there is a view. The More controller gets its parent here because it is not in
// m_controllers, whose screens get theirs in setViewControllers.
TabBarController::TabBarController() : m_tabBar(std::make_shared<TabBar>()) {
  m_tabBar->setDelegate(this);
  m_moreItem = TabBarItem::moreItem();
  m_moreList = std::make_shared<detail::MoreListController>(this);
  m_more = std::make_shared<detail::MoreNavigationController>(this, m_moreList);
  m_more->setParentViewController(this);
}

// Screens and the root view are shared and can outlive this object, so their links back to it are
// cut; the root view's layout callback captures this. The parent checks leave alone a screen that
// has another parent by now.
TabBarController::~TabBarController() {
  if (isViewLoaded()) {
    if (auto* v = dynamic_cast<detail::LayoutView*>(view())) v->forgetOwner();
  }
  for (auto& c : m_controllers) {
    if (c->parentViewController() == this) c->setParentViewController(nullptr);
  }
  if (m_more->parentViewController() == this) m_more->setParentViewController(nullptr);
}

NavigationController* TabBarController::moreNavigationController() const { return m_more.get(); }

ViewController* TabBarController::moreListController() const { return m_moreList.get(); }

// With seven screens, slots 0 to 3 give the first four and slot 4 gives the More controller. With
// five there is no More tab, and slot 4 is the fifth screen. kNotFound gives null, which callers
// read as no selection.
ViewController* TabBarController::controllerForSlot(int slot) const {
  if (slot < 0 || slot == kNotFound) return nullptr;
  if (hasMore() && slot == static_cast<int>(kMaxTabs) - 1) return m_more.get();
  if (static_cast<size_t>(slot) >= m_controllers.size()) return nullptr;
  return m_controllers[static_cast<size_t>(slot)].get();
}

ViewController* TabBarController::selectedViewController() const { return controllerForSlot(m_selected); }

// The stored choice is matched against the current screens at each call, so it may be set before
// the screens and stays valid when they change. Once set, an empty choice means that no screen can
// be moved.
std::vector<std::shared_ptr<ViewController>> TabBarController::customizableViewControllers() const {
  if (!m_customizableSet) return m_controllers;
  std::vector<std::shared_ptr<ViewController>> out;
  for (const auto& c : m_customizable) {
    if (std::find(m_controllers.begin(), m_controllers.end(), c) != m_controllers.end()) out.push_back(c);
  }
  return out;
}

void TabBarController::setCustomizableViewControllers(std::vector<std::shared_ptr<ViewController>> controllers) {
  m_customizable = std::move(controllers);
  m_customizableSet = true;
}

bool TabBarController::isCustomizable(const ViewController* c) const {
  const auto all = customizableViewControllers();
  return std::any_of(all.begin(), all.end(), [c](const auto& x) { return x.get() == c; });
}

// --- the screens ---

void TabBarController::giveBackAbsorbed() {
  // The members are emptied before any stack changes, so a nested call finds nothing to give back.
  // If the navigation controller is gone, the weak pointer yields null and its first screen is
  // just released.
  auto nav = std::dynamic_pointer_cast<NavigationController>(m_absorbed.lock());
  auto root = std::move(m_absorbedRoot);
  m_absorbed.reset();
  m_absorbedRoot.reset();
  // A screen back from the More stack is a tab of this controller again.
  for (auto& c : m_controllers) {
    if (!c->parentViewController()) c->setParentViewController(this);
  }
  // When a plain screen was open in More, nothing had been absorbed and the work ends here. The
  // More stack is then left as it is, which is why callers that need it back at the list reset it
  // themselves.
  if (!nav || !root) return;
  // Only the stack's first screen goes back; what was pushed above it in
  // the More stack has been popped by now, or goes now.
  if (m_more->viewControllers().size() > 1) m_more->setStackSilently({m_moreList});
  nav->setStackSilently({root});
}

// Opens a screen that has no slot of its own. For a navigation controller holding A and B, the
// More stack becomes list, A, B, and A is kept as the screen to give back. A plain screen gives
// list, screen.
void TabBarController::openInMore(size_t index, bool animated) {
  if (index >= m_controllers.size()) return;
  giveBackAbsorbed();
  auto c = m_controllers[index];
  std::vector<std::shared_ptr<ViewController>> stack{m_moreList};
  if (auto nav = std::dynamic_pointer_cast<NavigationController>(c)) {
    auto taken = nav->takeStackSilently();
    if (taken.empty()) return;
    m_absorbed = nav;
    m_absorbedRoot = taken.front();
    stack.insert(stack.end(), taken.begin(), taken.end());
  } else {
    // The screen changes parents on its way into the More stack. Once it is out of there without a
    // parent, giveBackAbsorbed makes this controller its parent again.
    c->setParentViewController(nullptr);
    stack.push_back(c);
  }
  // The tab is switched without animation, so the push that comes with it is not animated either.
  // Only a push on a More tab already selected can animate.
  if (m_selected != static_cast<int>(kMaxTabs) - 1) {
    selectSlot(static_cast<int>(kMaxTabs) - 1, false);
    animated = false;
  }
  m_more->setViewControllers(stack, animated);
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool) {
  giveBackAbsorbed();
  // giveBackAbsorbed does not take a plain screen off the More stack, so that happens here, before
  // the screens get their new parents.
  if (m_more->viewControllers().size() > 1) m_more->setStackSilently({m_moreList});
  // Read while the list and the selection still belong together. The More controller is not a
  // screen of the list, so with it selected there is no screen to follow and the old slot decides.
  ViewController* old = selectedViewController();
  ViewController* oldScreen = old == m_more.get() ? nullptr : old;
  const int oldSlot = m_selected;
  std::vector<std::shared_ptr<ViewController>> next;
  for (auto& c : controllers) {
    // Nulls and repeats are dropped and the first of equals stays: A, null, B, A becomes A, B.
    if (!c || std::find(next.begin(), next.end(), c) != next.end()) continue;
    next.push_back(c);
  }
  for (auto& c : m_controllers) {
    if (std::find(next.begin(), next.end(), c) == next.end() && c->parentViewController() == this) {
      c->setParentViewController(nullptr);
    }
  }
  // The screen shown now leaves the view before the list changes under it.
  if (old && old->isViewLoaded()) {
    if (m_shown) old->viewWillDisappear(false);
    old->view()->removeFromSuperview();
    if (m_shown) old->viewDidDisappear(false);
  }
  m_controllers = std::move(next);
  for (auto& c : m_controllers) c->setParentViewController(this);
  // With the old slot left in place, selectSlot could take the new selection for a second choice
  // of the same slot and return without showing the view.
  m_selected = kNotFound;
  rebuildBar();
  m_moreList->reload();
  if (m_controllers.empty()) return;
  // Say B was shown at slot 1. If the new list is B, C, the selection follows B to slot 0. If the
  // new list is A, C, B is gone and slot 1 now shows C. If the bar no longer has the old slot, the
  // first tab is taken.
  int slot = 0;
  auto it = oldScreen ? std::find_if(m_controllers.begin(), m_controllers.end(),
                                     [oldScreen](const auto& c) { return c.get() == oldScreen; })
                      : m_controllers.end();
  if (it != m_controllers.end()) {
    const size_t index = static_cast<size_t>(it - m_controllers.begin());
    // The screen is still in the list but has lost its place on the bar, so it is opened in the
    // More stack instead.
    if (index >= tabsOnBar()) {
      openInMore(index, false);
      return;
    }
    slot = static_cast<int>(index);
  } else if (oldSlot != kNotFound && static_cast<size_t>(oldSlot) < m_tabBar->items().size()) {
    slot = oldSlot;
  }
  selectSlot(slot, false);
}

// The index counts screens, not slots. With seven screens, 3 selects a tab and 4 opens the fifth
// screen in More; with five, 4 is an ordinary tab. The delegate is not asked or told.
void TabBarController::setSelectedIndex(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_controllers.size()) return;
  if (static_cast<size_t>(index) >= tabsOnBar()) {
    openInMore(static_cast<size_t>(index), false);
    return;
  }
  selectSlot(index, false);
}

void TabBarController::setSelectedViewController(ViewController* controller) {
  if (!controller) return;
  if (controller == m_more.get()) {
    if (hasMore()) selectSlot(static_cast<int>(kMaxTabs) - 1, false);
    return;
  }
  for (size_t i = 0; i < m_controllers.size(); ++i) {
    if (m_controllers[i].get() == controller) {
      setSelectedIndex(static_cast<int>(i));
      return;
    }
  }
}

// byUser marks a tap: the delegate may refuse it and hears of it afterwards. A selection made in
// code passes silently and does nothing when the slot is already selected.
void TabBarController::selectSlot(int slot, bool byUser) {
  auto keep = lifeToken().lock();
  ViewController* target = controllerForSlot(slot);
  if (!target) return;
  TabBarControllerDelegate* d = delegate();
  if (byUser && d && !d->shouldSelectViewController(*this, *target)) {
    // The tap was refused, so the light goes back to the item of the slot still selected, or to
    // none.
    m_tabBar->setSelectedItem(m_tabBar->items().empty() || m_selected == kNotFound
                                  ? nullptr
                                  : m_tabBar->items()[static_cast<size_t>(m_selected)].get());
    return;
  }
  if (slot == m_selected) {
    // A second tap on the tab leads back to the start of its stack.
    if (byUser) {
      // The More controller is a navigation controller too, so a second tap on the More tab leads
      // back to its list.
      if (auto* nav = dynamic_cast<NavigationController*>(target); nav && nav->viewControllers().size() > 1) {
        nav->popToRootViewControllerAnimated(true);
      }
      // The delegate is fetched anew because it may have gone away during the calls before;
      // delegate() gives null then.
      if ((d = delegate())) d->didSelectViewController(*this, *target);
    }
    return;
  }
  // Has to be read before m_selected changes, since the selected controller is worked out from the
  // slot.
  ViewController* old = selectedViewController();
  m_selected = slot;
  if (isViewLoaded()) {
    // Both will calls come before the views are swapped and both did calls after. Before the view
    // is loaded only the slot is recorded, and loadView puts the screen in.
    if (m_shown) {
      if (old) old->viewWillDisappear(false);
      target->viewWillAppear(false);
    }
    if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
    View* v = target->view();
    v->setAutoresizingMask(Autoresize::FlexibleSize);
    v->setFrame(m_contentArea->bounds());
    m_contentArea->addSubview(target->viewShared());
    if (m_shown) {
      if (old) old->viewDidDisappear(false);
      target->viewDidAppear(false);
    }
  }
  if (static_cast<size_t>(slot) < m_tabBar->items().size()) {
    m_tabBar->setSelectedItem(m_tabBar->items()[static_cast<size_t>(slot)].get());
  }
  // Runs after m_selected is set, because the newly selected stack decides whether the bar shows.
  updateBottomBar(false);
  if (byUser && (d = delegate())) d->didSelectViewController(*this, *target);
}

void TabBarController::rebuildBar() {
  std::vector<std::shared_ptr<TabBarItem>> items;
  for (size_t i = 0; i < tabsOnBar(); ++i) items.push_back(m_controllers[i]->tabBarItemShared());
  if (hasMore()) items.push_back(m_moreItem);
  m_tabBar->setItems(std::move(items));
  const bool valid = m_selected != kNotFound && static_cast<size_t>(m_selected) < m_tabBar->items().size();
  m_tabBar->setSelectedItem(valid ? m_tabBar->items()[static_cast<size_t>(m_selected)].get() : nullptr);
}

void TabBarController::tabItemsChanged() { rebuildBar(); }

void TabBarController::tabBarDidSelectItem(TabBar& bar, TabBarItem& item) {
  const int slot = bar.indexOfItem(&item);
  if (slot >= 0) selectSlot(slot, true);
}

// --- rearranging ---

void TabBarController::beginCustomizingTabBar() {
  if (m_customizing || !isViewLoaded()) return;
  m_customizing = true;
  // Kept so that endCustomizing can tell whether the order really changed.
  m_orderAtCustomizing = m_controllers;
  if (TabBarControllerDelegate* d = delegate()) d->willBeginCustomizingViewControllers(*this, m_controllers);
  m_customizeView = std::make_shared<detail::TabCustomizeView>(this);
  m_customizeView->setFrame(view()->bounds());
  view()->addSubview(m_customizeView);
  m_tabBar->setCustomizing(true);
}

// The two screens trade places, so both must be movable. With A to G, dropping F on slot 1 gives
// A, F, C, D, E, B, G.
bool TabBarController::moveToTabSlot(ViewController* controller, size_t slot) {
  if (slot >= tabsOnBar() || !isCustomizable(controller)) return false;
  auto it = std::find_if(m_controllers.begin(), m_controllers.end(),
                         [controller](const auto& c) { return c.get() == controller; });
  if (it == m_controllers.end()) return false;
  const size_t from = static_cast<size_t>(it - m_controllers.begin());
  if (from == slot || !isCustomizable(m_controllers[slot].get())) return false;
  // The More stack goes back to its list first, so that no screen is still on loan there when the
  // places change.
  giveBackAbsorbed();
  if (m_more->viewControllers().size() > 1) m_more->setStackSilently({m_moreList});
  ViewController* shown = selectedViewController();
  std::swap(m_controllers[from], m_controllers[slot]);
  rebuildBar();
  m_moreList->reload();
  // The screen on view stays on view: at its new slot, or in the More
  // list when it moved there.
  if (shown && shown != m_more.get()) {
    auto at = std::find_if(m_controllers.begin(), m_controllers.end(), [shown](const auto& c) { return c.get() == shown; });
    const size_t index = static_cast<size_t>(at - m_controllers.begin());
    const int newSlot = index < tabsOnBar() ? static_cast<int>(index) : static_cast<int>(kMaxTabs) - 1;
    if (newSlot != m_selected) {
      // Clearing the selection makes selectSlot show the screen again even though it was on view.
      // It then sees no old screen, so the view has to be taken out here. A screen moved from slot
      // 1 to index 5 ends with slot 4, the More tab.
      m_selected = kNotFound;
      if (shown->isViewLoaded()) shown->view()->removeFromSuperview();
      selectSlot(newSlot, false);
    }
  }
  return true;
}

// The delegate is called once with the sheet still up and once after it is gone. Two moves that
// cancel each other out count as no change, since whole orders are compared.
void TabBarController::endCustomizing() {
  if (!m_customizing) return;
  auto keep = lifeToken().lock();
  const bool changed = m_controllers != m_orderAtCustomizing;
  if (TabBarControllerDelegate* d = delegate()) d->willEndCustomizingViewControllers(*this, m_controllers, changed);
  m_customizing = false;
  m_tabBar->setCustomizing(false);
  if (m_customizeView) m_customizeView->removeFromSuperview();
  m_customizeView.reset();
  m_orderAtCustomizing.clear();
  if (TabBarControllerDelegate* d = delegate()) d->didEndCustomizingViewControllers(*this, m_controllers, changed);
}

// --- the view ---

void TabBarController::loadView() {
  auto root = std::make_shared<detail::LayoutView>(Screen::main().applicationFrame(), [this] { layoutContent(); });
  m_contentArea = std::make_shared<View>(root->bounds());
  root->addSubview(m_contentArea);
  // Added after the content area, so the bar lies above it.
  root->addSubview(m_tabBar);
  setView(root);
  // Needed explicitly: layoutContent returns at once until setView has run. The selected screen
  // added below gets no appearance calls here; viewWillAppear and viewDidAppear send them.
  layoutContent();
  if (ViewController* c = selectedViewController()) {
    View* v = c->view();
    v->setAutoresizingMask(Autoresize::FlexibleSize);
    v->setFrame(m_contentArea->bounds());
    m_contentArea->addSubview(c->viewShared());
  }
}

void TabBarController::layoutContent() {
  if (!isViewLoaded()) return;
  const Rect b = view()->bounds();
  // In a view 480 high the bar sits at 431 and the content is 431 high. Hidden, the bar keeps its
  // size and sits at 480, just below the edge, which lets it slide.
  m_tabBar->setFrame(Rect(0, m_barHidden ? b.height() : b.height() - TabBar::kHeight, b.width(), TabBar::kHeight));
  m_contentArea->setFrame(Rect(0, 0, b.width(), m_barHidden ? b.height() : b.height() - TabBar::kHeight));
  if (m_customizeView) m_customizeView->setFrame(b);
}

// One screen anywhere in the selected stack that asks for it hides the bar, not just the top one.
// The result is recorded even without a view, and layoutContent applies it once there is one.
void TabBarController::updateBottomBar(bool animated) {
  bool hide = false;
  if (auto* nav = dynamic_cast<NavigationController*>(selectedViewController())) {
    for (const auto& c : nav->viewControllers()) hide = hide || c->hidesBottomBarWhenPushed();
  }
  if (hide == m_barHidden) return;
  m_barHidden = hide;
  if (!isViewLoaded()) return;
  if (animated && view()->window()) {
    Animation::animate(kBarSlideSeconds, 0, AnimationCurve::EaseInOut, [this] { layoutContent(); });
  } else {
    layoutContent();
  }
}

void TabBarController::viewWillAppear(bool animated) {
  // m_shown stays true from here until viewDidDisappear, so a tab change in the middle of a
  // transition still sends the appearance calls.
  m_shown = true;
  if (ViewController* c = selectedViewController()) c->viewWillAppear(animated);
}

void TabBarController::viewDidAppear(bool animated) {
  if (ViewController* c = selectedViewController()) c->viewDidAppear(animated);
}

void TabBarController::viewWillDisappear(bool animated) {
  if (ViewController* c = selectedViewController()) c->viewWillDisappear(animated);
}

void TabBarController::viewDidDisappear(bool animated) {
  m_shown = false;
  if (ViewController* c = selectedViewController()) c->viewDidDisappear(animated);
}

// The selected screen decides; the base class answers only when nothing is selected.
bool TabBarController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) const {
  if (ViewController* c = selectedViewController()) return c->shouldAutorotateToInterfaceOrientation(o);
  return ViewController::shouldAutorotateToInterfaceOrientation(o);
}

void TabBarController::willRotateToInterfaceOrientation(InterfaceOrientation to, double duration) {
  if (ViewController* c = selectedViewController()) c->willRotateToInterfaceOrientation(to, duration);
}

void TabBarController::willAnimateRotationToInterfaceOrientation(InterfaceOrientation to, double duration) {
  // The content area gets its new size before the selected screen is told, so the screen finds its
  // final bounds.
  layoutContent();
  if (ViewController* c = selectedViewController()) c->willAnimateRotationToInterfaceOrientation(to, duration);
}

void TabBarController::didRotateFromInterfaceOrientation(InterfaceOrientation from) {
  if (ViewController* c = selectedViewController()) c->didRotateFromInterfaceOrientation(from);
}

}  // namespace yarvo::platform::ui
