/*
 * Loads a controller's root view on first request and tells that view which controller owns it.
 * Asking for the view may run loadView and viewDidLoad, while the orientation, responder and
 * dismissal code reads m_view as it stands and so does not load it. Parent and presenter are raw
 * pointers paired with life tokens, read through getters that give null once the token has
 * expired.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace yarvo::platform::ui {

ViewController::ViewController() = default;

ViewController::~ViewController() {
  // The view is shared and can outlive the controller, so its link back is cleared here.
  if (m_view) m_view->setOwningResponder(nullptr);
}

View* ViewController::view() { return viewShared().get(); }

std::shared_ptr<View> ViewController::viewShared() {
  if (!m_view) {
    loadView();
    // An override of loadView may set no view; a plain one is then supplied, so viewDidLoad starts
    // with a view in place.
    if (!m_view) setView(std::make_shared<View>(Screen::main().applicationFrame()));
    viewDidLoad();
  }
  return m_view;
}

void ViewController::setView(std::shared_ptr<View> view) {
  // Unlinking comes before linking, so setting the same view again still leaves it owned by this
  // controller.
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
  return m_presentingLife.expired() ? nullptr : m_presenting;
}

void ViewController::setPresentingViewController(ViewController* presenter) {
  m_presenting = presenter;
  m_presentingLife = presenter ? presenter->lifeToken() : std::weak_ptr<const void>();
}

void ViewController::dismissModalViewControllerAnimated(bool animated) {
  ViewController* presenter = presentingViewController();
  if (!presenter) presenter = parentViewController();
  if (presenter) presenter->dismissPresentedViewController(*this, animated);
}

void ViewController::dismissPresentedViewController(ViewController& presented, bool /*animated*/) {
  // Without a modal presentation of its own, a controller takes a screen
  // it presented off the window and forgets the link; anything else is
  // not its to dismiss.
  if (presented.presentingViewController() != this) return;
  // The check avoids loading a view merely to remove it.
  if (presented.isViewLoaded()) presented.view()->removeFromSuperview();
  presented.setPresentingViewController(nullptr);
}

Responder* ViewController::nextResponder() const {
  // The chain goes on from the root view's superview, or stops when no view is loaded.
  return m_view ? m_view->superview() : nullptr;
}

Window* ViewController::responderWindow() const { return m_view ? m_view->window() : nullptr; }

}  // namespace yarvo::platform::ui
