#include "platform/ui/ViewController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace yarvo::platform::ui {

namespace {
constexpr double kModalSeconds = 0.4;
}  // namespace

ViewController::ViewController() = default;

ViewController::~ViewController() {
  if (m_view) m_view->setOwningResponder(nullptr);
}

View* ViewController::view() { return viewShared().get(); }

std::shared_ptr<View> ViewController::viewShared() {
  if (!m_view) {
    loadView();
    if (!m_view) setView(std::make_shared<View>(Screen::main().applicationFrame()));
    viewDidLoad();
  }
  return m_view;
}

void ViewController::setView(std::shared_ptr<View> view) {
  if (m_view) m_view->setOwningResponder(nullptr);
  m_view = std::move(view);
  if (m_view) m_view->setOwningResponder(this);
}

void ViewController::loadView() { setView(std::make_shared<View>(Screen::main().applicationFrame())); }

bool ViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
  return orientation == InterfaceOrientation::Portrait;
}

InterfaceOrientation ViewController::interfaceOrientation() const {
  if (m_view && m_view->window()) return m_view->window()->interfaceOrientation();
  if (auto* app = Application::shared()) return app->statusBarOrientation();
  return InterfaceOrientation::Portrait;
}

ViewController* ViewController::parentViewController() const {
  return m_parentLife.expired() ? nullptr : m_parent;
}

void ViewController::setParentViewController(ViewController* parent) {
  m_parent = parent;
  m_parentLife = parent ? parent->lifeToken() : std::weak_ptr<const void>();
}

ViewController* ViewController::presentingViewController() const {
  if (!m_presentingLife.expired() && m_presenting) return m_presenting;
  ViewController* parent = parentViewController();
  return parent ? parent->presentingViewController() : nullptr;
}

void ViewController::setPresentingViewController(ViewController* presenter) {
  m_presenting = presenter;
  m_presentingLife = presenter ? presenter->lifeToken() : std::weak_ptr<const void>();
}

void ViewController::setTitle(const std::string& title) {
  m_title = title;
  if (m_navigationItem) m_navigationItem->setTitle(title);
  if (m_tabBarItem) m_tabBarItem->setTitle(title);
}

NavigationItem* ViewController::navigationItem() { return navigationItemShared().get(); }

std::shared_ptr<NavigationItem> ViewController::navigationItemShared() {
  if (!m_navigationItem) m_navigationItem = std::make_shared<NavigationItem>(m_title);
  return m_navigationItem;
}

TabBarItem* ViewController::tabBarItem() { return tabBarItemShared().get(); }

std::shared_ptr<TabBarItem> ViewController::tabBarItemShared() {
  if (!m_tabBarItem) m_tabBarItem = std::make_shared<TabBarItem>(m_title, Image(), 0);
  return m_tabBarItem;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
  m_tabBarItem = std::move(item);
  if (TabBarController* tabs = tabBarController()) tabs->tabItemsChanged();
}

void ViewController::setToolbarItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated) {
  m_toolbarItems = std::move(items);
  NavigationController* nav = navigationController();
  if (nav && nav->topViewController() == this) nav->toolbar()->setItems(m_toolbarItems, animated);
}

NavigationController* ViewController::navigationController() const {
  for (ViewController* p = parentViewController(); p; p = p->parentViewController()) {
    if (auto* nav = dynamic_cast<NavigationController*>(p)) return nav;
  }
  return nullptr;
}

TabBarController* ViewController::tabBarController() const {
  for (ViewController* p = parentViewController(); p; p = p->parentViewController()) {
    if (auto* tabs = dynamic_cast<TabBarController*>(p)) return tabs;
  }
  return nullptr;
}

bool ViewController::isViewOnScreen() const {
  if (!m_view || !m_view->window()) return false;
  for (const View* v = m_view.get(); v; v = v->superview()) {
    if (v->isHidden()) return false;
  }
  return true;
}

void ViewController::setEditing(bool editing, bool /*animated*/) {
  m_editing = editing;
  if (m_editButton) {
    m_editButton->setTitle(localizedString(editing ? "Done" : "Edit"));
    m_editButton->setStyle(editing ? BarButtonItemStyle::Done : BarButtonItemStyle::Bordered);
  }
}

std::shared_ptr<BarButtonItem> ViewController::editButtonItem() {
  if (!m_editButton) {
    m_editButton = std::make_shared<BarButtonItem>(
        localizedString(m_editing ? "Done" : "Edit"), m_editing ? BarButtonItemStyle::Done : BarButtonItemStyle::Bordered,
        ControlAction::make(this, "toggleEditing", [this](Control*, const Event*) { setEditing(!m_editing, true); }));
  }
  return m_editButton;
}

// --- modal presentation ---

ViewController* ViewController::modalViewController() const {
  if (m_modal) return m_modal.get();
  ViewController* parent = parentViewController();
  return parent ? parent->modalViewController() : nullptr;
}

void ViewController::presentModalViewController(std::shared_ptr<ViewController> controller, bool animated) {
  if (!controller || controller.get() == this) return;
  if (controller->presentingViewController() || controller->parentViewController()) return;
  ViewController* host = this;
  while (host->parentViewController()) host = host->parentViewController();
  while (host->m_modal) host = host->m_modal.get();
  if (host == controller.get()) return;
  host->m_modal = controller;
  controller->setPresentingViewController(host);
  View* hostView = host->isViewLoaded() ? host->view() : nullptr;
  Window* window = hostView ? hostView->window() : nullptr;
  if (!window) return;
  const Point at = hostView->superview() ? hostView->superview()->convertPointToView(hostView->frame().origin, nullptr)
                                         : hostView->frame().origin;
  const Rect target(at, hostView->frame().size);
  View* modalView = controller->view();
  modalView->setAutoresizingMask(Autoresize::FlexibleSize);
  modalView->setFrame(target);
  host->viewWillDisappear(animated);
  controller->viewWillAppear(animated);
  window->addSubview(controller->viewShared());
  if (!animated) {
    host->finishPresenting(controller, false);
    return;
  }
  modalView->setFrame(Rect(target.x(), window->bounds().height(), target.width(), target.height()));
  Animation::animate(
      kModalSeconds, 0, AnimationCurve::EaseInOut, [modalView, target] { modalView->setFrame(target); }, host,
      [host, controller](bool) { host->finishPresenting(controller, true); });
}

void ViewController::finishPresenting(std::shared_ptr<ViewController> presented, bool animated) {
  if (m_modal != presented) return;  // dismissed meanwhile
  if (m_view) m_view->setHidden(true);
  viewDidDisappear(animated);
  presented->viewDidAppear(animated);
}

void ViewController::dismissModalViewControllerAnimated(bool animated) {
  for (ViewController* v = this; v; v = v->parentViewController()) {
    if (v->m_modal) {
      v->dismissPresentedViewController(*v->m_modal, animated);
      return;
    }
  }
  ViewController* presenter = presentingViewController();
  if (!presenter) presenter = parentViewController();
  if (presenter) presenter->dismissPresentedViewController(*this, animated);
}

void ViewController::dismissPresentedViewController(ViewController& presented, bool animated) {
  bool ours = false;
  for (ViewController* v = &presented; v && !ours; v = v->parentViewController()) ours = v == m_modal.get();
  if (!ours) {
    // A screen that only carries the link (shown by hand) is taken off
    // the window and the link forgotten; anything else is not this
    // controller's to dismiss.
    if (presented.presentingViewController() != this) return;
    if (presented.isViewLoaded()) presented.view()->removeFromSuperview();
    presented.setPresentingViewController(nullptr);
    return;
  }
  auto keep = lifeToken().lock();
  std::shared_ptr<ViewController> modal = std::move(m_modal);
  m_modal.reset();
  // What the modal screen presents itself goes first, at once.
  if (modal->m_modal) modal->dismissPresentedViewController(*modal->m_modal, false);
  View* modalView = modal->isViewLoaded() ? modal->view() : nullptr;
  Window* window = modalView ? modalView->window() : nullptr;
  if (!window) {
    modal->setPresentingViewController(nullptr);
    if (m_view) m_view->setHidden(false);
    return;
  }
  modal->viewWillDisappear(animated);
  if (m_view) m_view->setHidden(false);
  viewWillAppear(animated);
  if (!animated) {
    finishDismissing(modal, false);
    return;
  }
  const Rect from = modalView->frame();
  Animation::animate(
      kModalSeconds, 0, AnimationCurve::EaseInOut,
      [modalView, from, window] {
        modalView->setFrame(Rect(from.x(), window->bounds().height(), from.width(), from.height()));
      },
      this, [this, modal](bool) { finishDismissing(modal, true); });
}

void ViewController::finishDismissing(std::shared_ptr<ViewController> presented, bool animated) {
  if (presented->isViewLoaded()) presented->view()->removeFromSuperview();
  presented->viewDidDisappear(animated);
  presented->setPresentingViewController(nullptr);
  viewDidAppear(animated);
}

Responder* ViewController::nextResponder() const {
  return m_view ? m_view->superview() : nullptr;
}

Window* ViewController::responderWindow() const { return m_view ? m_view->window() : nullptr; }

}  // namespace yarvo::platform::ui
