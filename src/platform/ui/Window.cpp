/*
 * Runs one window: it hosts a view tree in a Qt widget when there is a QGuiApplication, routes
 * input, turns the screens and paints the status bar over the tree. A touch enters at injectTouch,
 * goes to the gesture recognisers first and then to the view that was hit, with Impl::routing
 * recording who has it until finishRouting clears it. Callbacks may re-enter the window or drop
 * its last owner, so the code holds strong references and walks copies of its lists. Keys and text
 * go to the first responder, which is tracked with a life token.
 */
#include "platform/ui/Window.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/detail/DrawContextImpl.h"
#include "platform/ui/detail/WindowHost.h"

namespace yarvo::platform::ui {

namespace {

// Not an owner: the destructor clears it when the key window goes away. close() leaves it set.
Window* g_keyWindow = nullptr;

// Two presses count as one double tap when the second comes this soon and
// this close to the first, as a finger's would.
constexpr double kMultiTapSeconds = 0.35;
constexpr double kMultiTapDistance = 20;
constexpr double kRotationSeconds = 0.3;

}  // namespace

struct Window::Impl {
  // Null until ensureHost makes it, so code that merely updates the screen tests it first.
  std::unique_ptr<detail::WindowHost> host;
  // Shared, so that a delivery under way can keep the touch alive while a handler ends or cancels
  // it.
  std::shared_ptr<Touch> touch;  // the touch in progress, if any
  uint64_t nextTouchId = 1;
  // Far in the past, so with a clock that starts at zero or later the first press is not taken for
  // a repeat.
  double lastTapTime = -1e9;
  Point lastTapPoint;
  int lastTapCount = 0;
  // Valid only while firstResponderLife has not expired; read it through firstResponder(), which
  // tests that.
  Responder* firstResponder = nullptr;
  std::weak_ptr<const void> firstResponderLife;
  struct Observer {
    ObserverId id;
    std::weak_ptr<const void> guard;
    std::function<void(const OrientationChange&)> fn;
  };
  std::vector<Observer> observers;
  ObserverId nextObserverId = 1;
  struct RenderObserver {
    ObserverId id;
    std::weak_ptr<const void> guard;
    std::function<void()> fn;
  };
  std::vector<RenderObserver> renderObservers;
  // The gesture recognisers watching the touch in progress, and what the
  // view under the finger has been given of it.
  struct Routing {
    // Strong references: a recogniser removed from its view during the touch lives until the
    // routing is cleared.
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    bool viewBlocked = false;     // a recogniser took the touch
    bool beganHeld = false;       // touchesBegan not yet delivered
    bool beganDelivered = false;  // the view has the touch
  } routing;

  // Gives null when there is no QGuiApplication. Layout, injected input and snapshot() do not need
  // a host, so the window still works without one.
  detail::WindowHost* ensureHost(Window* w) {
    if (!host && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      host = std::make_unique<detail::WindowHost>(w);
    }
    return host.get();
  }

  void notify(const OrientationChange& change) {
    std::erase_if(observers, [](const Observer& o) { return o.guard.expired(); });
    // Callbacks may add or remove observers, which would upset a loop over the live list. An
    // observer added during a round waits for the next one, and one removed during it is still
    // called if its guard is alive.
    const auto snapshot = observers;
    for (const auto& o : snapshot) {
      // Tested again because an earlier callback in this round may have destroyed the observer.
      auto alive = o.guard.lock();
      if (alive && o.fn) o.fn(change);
    }
  }
};

std::shared_ptr<Window> Window::create() { return std::shared_ptr<Window>(new Window()); }

Window::Window() : View(Screen::main().bounds()), m_impl(std::make_unique<Impl>()) {
  m_window = this;
  setBackgroundColor(Color::black());
}

Window::~Window() {
  if (g_keyWindow == this) g_keyWindow = nullptr;
  // Subviews forget the window while it is still whole.
  for (auto& sub : subviews()) sub->setWindowRecursively(nullptr);
  m_window = nullptr;
  if (m_impl->host) m_impl->host->forget();
}

void Window::makeKeyAndVisible() {
  g_keyWindow = this;
  if (detail::WindowHost* host = m_impl->ensureHost(this)) {
    host->resizeToWindow();
    host->show();
    host->activateWindow();
    host->setFocus();
  }
  // A second call would otherwise leave two timers running.
  Scheduler::main().cancelPrevious(this, "statusBarClock");
  // The clock's text is read at drawing time, so this repeat is what moves it on in an idle
  // window.
  Scheduler::main().every(30, this, "statusBarClock", [this] { requestRedraw(); });
}

bool Window::isKeyWindow() const { return g_keyWindow == this; }
bool Window::isVisible() const { return m_impl->host && m_impl->host->isVisible(); }
Window* Window::keyWindow() { return g_keyWindow; }

// Hides the window but keeps the host and the key status, so makeKeyAndVisible can show it again.
void Window::close() {
  Scheduler::main().cancelPrevious(this, "statusBarClock");
  if (m_impl->host) m_impl->host->hide();
}

// The cast to QWidget comes before the one to void*, so that a caller casting back to QWidget*
// gets the right address. This call makes the host if it can; platformWindowHostIfMade does not.
void* Window::platformAccessibilityHost() { return static_cast<QWidget*>(m_impl->ensureHost(this)); }

void* Window::platformWindowHostIfMade() const { return static_cast<QWidget*>(m_impl->host.get()); }

Window::ObserverId Window::addRenderObserver(const Trackable* observer, std::function<void()> fn) {
  // Orientation observers draw on the same counter, so an id is unique across both lists.
  const ObserverId id = m_impl->nextObserverId++;
  m_impl->renderObservers.push_back({id, observer ? observer->lifeToken() : immortalToken(), std::move(fn)});
  return id;
}

void Window::removeRenderObserver(ObserverId id) {
  std::erase_if(m_impl->renderObservers, [id](const Impl::RenderObserver& o) { return o.id == id; });
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == m_rootViewController) return;
  // A controller whose view was not loaded has nothing in the window, and asking for the view
  // would load it.
  if (m_rootViewController && m_rootViewController->isViewLoaded()) {
    m_rootViewController->view()->removeFromSuperview();
  }
  m_rootViewController = std::move(controller);
  if (!m_rootViewController) return;
  View* root = m_rootViewController->view();
  const Size s = bounds().size;
  const auto* app = Application::shared();
  // The root starts below the bar and loses that height. In a 320 by 480 window with a bar 20
  // high, its frame would be (0, 20, 320, 460). Without an Application the room is kept as if the
  // bar were showing.
  const double top = (app && app->isStatusBarHidden()) ? 0 : Screen::kStatusBarHeight;
  root->setFrame(Rect(0, top, s.width, s.height - top));
  root->setAutoresizingMask(Autoresize::FlexibleSize);
  // The order matters to controllers: viewWillAppear runs before the view is added to the window,
  // viewDidAppear after it.
  m_rootViewController->viewWillAppear(false);
  addSubview(m_rootViewController->viewShared());
  m_rootViewController->viewDidAppear(false);
}

// --- orientation ---

Window::ObserverId Window::addOrientationObserver(const Trackable* observer,
                                                  std::function<void(const OrientationChange&)> fn) {
  m_impl->observers.push_back(
      {m_impl->nextObserverId++, observer ? observer->lifeToken() : immortalToken(), std::move(fn)});
  return m_impl->observers.back().id;
}

void Window::removeOrientationObserver(ObserverId id) {
  std::erase_if(m_impl->observers, [id](const Impl::Observer& o) { return o.id == id; });
}

// Returns false when the orientation is already set or the top screen refuses it, and true once it
// has changed, even if the animation is still running. With force, or with no root controller,
// nobody is asked.
bool Window::setInterfaceOrientation(InterfaceOrientation orientation, bool animated, bool force) {
  if (orientation == m_orientation) return false;
  auto root = m_rootViewController;
  // The root and the screens presented over it turn together; the screen
  // on top decides.
  std::vector<std::shared_ptr<ViewController>> screens;
  // The walk also stops at a controller that names itself as its modal one, which would otherwise
  // loop for ever.
  for (ViewController* c = root.get(); c; c = c->modalViewController() == c ? nullptr : c->modalViewController()) {
    screens.push_back(c->shared_from_this());
  }
  if (!force && !screens.empty() && !screens.back()->shouldAutorotateToInterfaceOrientation(orientation)) return false;
  const InterfaceOrientation from = m_orientation;
  const double duration = animated ? kRotationSeconds : 0;
  // Observers and screens hear of the turn while m_orientation and the frame still have their old
  // values.
  m_impl->notify({OrientationChange::Phase::WillRotate, from, orientation, duration});
  for (auto& c : screens) c->willRotateToInterfaceOrientation(orientation, duration);

  m_orientation = orientation;
  const Size oldSize = m_frame.size;
  // The window itself takes its new size at once; what is inside follows.
  m_frame.size = Screen::main().sizeForOrientation(orientation);
  if (m_impl->host) m_impl->host->resizeToWindow();
  // Copies the screens, whose strong references keep them alive until an animated turn has
  // finished, even if one is dismissed meanwhile.
  auto finish = [this, from, orientation, screens]() {
    for (auto& c : screens) c->didRotateFromInterfaceOrientation(from);
    m_impl->notify({OrientationChange::Phase::DidRotate, from, orientation, 0});
    postAccessibilityNotification(AccessibilityNotification::LayoutChanged);
  };
  // Opened after the window's own resize and before the subviews', so that the resizing below and
  // any changes made in the WillAnimate calls fall inside the animation.
  if (animated) {
    Animation::begin("rotation");
    Animation::setDuration(duration);
  }
  resizeSubviews(oldSize);
  setNeedsLayout();
  for (auto& c : screens) c->willAnimateRotationToInterfaceOrientation(orientation, duration);
  m_impl->notify({OrientationChange::Phase::WillAnimate, from, orientation, duration});
  if (animated) {
    // The completion ignores its flag, so the DidRotate calls are made whether or not the
    // animation ran to its end.
    Animation::setCompletion(this, [finish](const std::string&, bool) { finish(); });
    Animation::commit();
  } else {
    finish();
  }
  requestRedraw();
  return true;
}

// Returns true for Control with Left or Right even when the screen refuses to turn, so the
// responder does not get the key.
bool Window::handleRotationKey(const KeyEvent& key) {
  if (!key.control || (key.key != KeyEvent::Key::Left && key.key != KeyEvent::Key::Right)) return false;
  // Turning right: portrait, landscape right, upside down, landscape left.
  static const InterfaceOrientation order[] = {InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeRight,
                                               InterfaceOrientation::PortraitUpsideDown,
                                               InterfaceOrientation::LandscapeLeft};
  // The search has no bound: order must hold each value m_orientation can take.
  int i = 0;
  while (order[i] != m_orientation) ++i;
  // Adding 3 modulo 4 is one step back. From portrait, index 0, Right gives 1 (landscape right)
  // and Left gives 3 (landscape left). A refused orientation is not skipped over.
  const int next = (i + (key.key == KeyEvent::Key::Right ? 1 : 3)) % 4;
  setInterfaceOrientation(order[next], true);
  return true;
}

// --- input ---

Event Window::eventFor(const Touch& touch) {
  Event event;
  event.m_type = EventType::Touches;
  event.m_timestamp = touch.m_timestamp;
  // The event points at the touch without owning it, so it must not be used after the touch has
  // gone.
  event.m_touches = {&touch};
  return event;
}

void Window::deliverToView(Touch& touch, TouchPhase phase) {
  // The touch refers to its view weakly: a view destroyed during the touch just stops hearing of
  // it, and the lock keeps it alive while its handler runs.
  std::shared_ptr<View> view = touch.m_view.lock();
  if (!view) return;
  // The view sees the phase it is given now (a held-back beginning comes
  // late, a taken touch ends as cancelled); the touch keeps its own.
  const TouchPhase own = touch.m_phase;
  touch.m_phase = phase;
  const Event event = eventFor(touch);
  const Touches touches{&touch};
  switch (phase) {
    case TouchPhase::Began:
      view->touchesBegan(touches, event);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      view->touchesMoved(touches, event);
      break;
    case TouchPhase::Ended:
      view->touchesEnded(touches, event);
      break;
    case TouchPhase::Cancelled:
      view->touchesCancelled(touches, event);
      break;
  }
  touch.m_phase = own;
}

void Window::feedRecognizers(const Touch& touch, TouchPhase phase) {
  const Event event = eventFor(touch);
  // A recogniser's action may cancel the touch and empty the live list; the copy keeps the loop
  // and the recognisers valid.
  const auto snapshot = m_impl->routing.recognizers;
  for (const auto& g : snapshot) {
    const GestureState st = g->state();
    // A recogniser that has finished gets nothing more of this touch, and one that has lost its
    // view is passed over too.
    if (st == GestureState::Ended || st == GestureState::Cancelled || st == GestureState::Failed) continue;
    if (!g->view()) continue;
    switch (phase) {
      case TouchPhase::Began:
        g->touchesBegan(touch, event);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        g->touchesMoved(touch, event);
        break;
      case TouchPhase::Ended:
        g->touchesEnded(touch, event);
        break;
      case TouchPhase::Cancelled:
        g->touchesCancelled(touch, event);
        break;
    }
  }
}

// Gives the view its delayed beginning, from the timer, from releaseHeldTouchIfFree or straight
// from injectTouch. It does nothing if the beginning was already delivered, a recogniser took the
// touch or the touch is over.
void Window::deliverHeldBegan() {
  auto& r = m_impl->routing;
  Scheduler::main().cancelPrevious(this, "releaseHeldTouch");
  if (!r.beganHeld || r.viewBlocked || !m_impl->touch) return;
  // The flags change before the view is called, so that a handler which cancels the touch at once
  // gets its touchesCancelled.
  r.beganHeld = false;
  r.beganDelivered = true;
  for (const auto& g : r.recognizers) g->m_touchReachedView = true;
  auto touch = m_impl->touch;
  deliverToView(*touch, TouchPhase::Began);
}

// Passes the beginning on early, before the timer, once no recogniser that asks for a delay is
// still undecided.
void Window::releaseHeldTouchIfFree() {
  auto& r = m_impl->routing;
  if (!r.beganHeld || r.viewBlocked) return;
  for (const auto& g : r.recognizers) {
    if (g->state() == GestureState::Possible && g->delaysTouchesBegan()) return;
  }
  deliverHeldBegan();
}

void Window::gestureRecognized(GestureRecognizer& recognizer) {
  auto& r = m_impl->routing;
  // The first to recognise wins: those still Possible fail and are reset, while those already in
  // another state are left alone.
  for (const auto& g : r.recognizers) {
    if (g.get() != &recognizer && g->m_state == GestureState::Possible) {
      g->m_state = GestureState::Failed;
      g->reset();
    }
  }
  if (!recognizer.cancelsTouchesInView()) {
    // Failing the others may have removed the last reason to hold the beginning back.
    releaseHeldTouchIfFree();
    return;
  }
  if (r.viewBlocked) return;
  r.viewBlocked = true;
  // A beginning still held is dropped, so the view hears nothing of this touch. A view that
  // already had it gets one Cancelled below, and viewBlocked stops later phases.
  r.beganHeld = false;
  Scheduler::main().cancelPrevious(this, "releaseHeldTouch");
  if (r.beganDelivered && m_impl->touch) {
    auto touch = m_impl->touch;
    deliverToView(*touch, TouchPhase::Cancelled);
  }
}

void Window::gestureFailed(GestureRecognizer&) { releaseHeldTouchIfFree(); }

void Window::finishRouting() {
  Scheduler::main().cancelPrevious(this, "releaseHeldTouch");
  // The list is moved out and the routing reset before endTouch runs, so calls made from there
  // find no touch being routed.
  const auto recognizers = std::move(m_impl->routing.recognizers);
  m_impl->routing = {};
  for (const auto& g : recognizers) g->endTouch();
}

void Window::injectTouch(TouchPhase phase, Point point) {
  const double now = Scheduler::main().now();
  // A handler may release the last owner of the window; this keeps it, and the routing reference
  // below, valid until the return.
  auto keepWindow = weak_from_this().lock();
  auto& routing = m_impl->routing;

  if (phase == TouchPhase::Began) {
    // One touch is tracked at a time, so a new press first cancels the one in progress.
    if (m_impl->touch) cancelTouches();
    layoutIfNeeded();
    // No Touch is made for a press on the bar, so its later phases find none and return.
    if (handleStatusBarTap(point)) return;
    View* hit = hitTest(point, nullptr);
    if (!hit) return;
    auto touch = std::make_shared<Touch>();
    touch->m_id = m_impl->nextTouchId++;
    touch->m_phase = TouchPhase::Began;
    touch->m_timestamp = now;
    const double dx = point.x - m_impl->lastTapPoint.x, dy = point.y - m_impl->lastTapPoint.y;
    // After a single tap released at time 10.0 at (100, 100), a press at 10.2 at (108, 106) is 0.2
    // s later and 10 away, so its count is 2. A press exactly 20 away starts again at 1.
    const bool repeat = now - m_impl->lastTapTime <= kMultiTapSeconds && std::hypot(dx, dy) < kMultiTapDistance;
    touch->m_tapCount = repeat ? m_impl->lastTapCount + 1 : 1;
    touch->m_location = touch->m_previous = point;
    touch->m_view = hit->weak_from_this();
    touch->m_window = this;
    m_impl->touch = touch;
    routing = {};
    // Collects enabled recognisers from the hit view outwards, so the nearest view's are fed
    // first.
    for (View* v = hit; v; v = v->superview()) {
      for (const auto& g : v->gestureRecognizers()) {
        if (g->isEnabled()) routing.recognizers.push_back(g);
      }
    }
    for (const auto& g : routing.recognizers) g->beginTouch(this, touch.get());
    feedRecognizers(*touch, TouchPhase::Began);
    // A recogniser may already have taken the touch, or its action may have ended it or begun
    // another; the view then gets nothing from here.
    if (routing.viewBlocked || m_impl->touch != touch) return;
    bool hold = false;
    for (const auto& g : routing.recognizers) {
      hold = hold || (g->state() == GestureState::Possible && g->delaysTouchesBegan());
    }
    if (hold) {
      routing.beganHeld = true;
      Scheduler::main().performAfterCancellingPrevious(this, "releaseHeldTouch", GestureRecognizer::kTouchDelay,
                                                       [this] { deliverHeldBegan(); });
      return;
    }
    // Marked as held even without a delay, because deliverHeldBegan passes on nothing else.
    routing.beganHeld = true;
    deliverHeldBegan();
    return;
  }
  auto touch = m_impl->touch;
  if (!touch) return;
  touch->m_timestamp = now;
  if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
    if (point == touch->m_location) return;
    touch->m_previous = touch->m_location;
    touch->m_location = point;
    touch->m_phase = TouchPhase::Moved;
    feedRecognizers(*touch, TouchPhase::Moved);
    // While the beginning is held, moves reach the recognisers but not the view, which must not
    // see a move before its beginning.
    if (!routing.viewBlocked && routing.beganDelivered && m_impl->touch == touch) {
      deliverToView(*touch, TouchPhase::Moved);
    }
    return;
  }
  touch->m_previous = touch->m_location;
  touch->m_location = point;
  touch->m_phase = phase;
  // A cancelled touch leaves the record of the last tap unchanged.
  if (phase == TouchPhase::Ended) {
    m_impl->lastTapTime = now;
    m_impl->lastTapPoint = point;
    m_impl->lastTapCount = touch->m_tapCount;
  }
  // Recognisers go first, while m_impl->touch is still set: one that recognises on release can
  // then block the view and have gestureRecognized send it Cancelled instead of Ended.
  feedRecognizers(*touch, phase);
  // The touch is over for the window before the view hears of its end, so
  // that a view starting a new touch from its handler starts afresh.
  m_impl->touch.reset();
  if (!routing.viewBlocked) {
    // A quick tap can end before the delay does. If no recogniser took it, the view gets Began and
    // then Ended here; a cancelled touch drops the held beginning instead.
    if (routing.beganHeld && phase == TouchPhase::Ended) {
      routing.beganHeld = false;
      routing.beganDelivered = true;
      for (const auto& g : routing.recognizers) g->m_touchReachedView = true;
      deliverToView(*touch, TouchPhase::Began);
    }
    if (routing.beganDelivered) deliverToView(*touch, phase);
  }
  finishRouting();
}

bool Window::handleStatusBarTap(Point point) {
  const auto* app = Application::shared();
  if (!app || app->isStatusBarHidden() || point.y >= Screen::kStatusBarHeight) return false;
  // Only the bar itself takes the press: a view laid out under it keeps
  // its touches.
  if (hitTest(point, nullptr) != this) return false;
  ScrollView::scrollToTopForStatusBarTap(*this);
  return true;
}

void Window::injectTap(Point point) {
  injectTouch(TouchPhase::Began, point);
  // With a recogniser that delays touches but does not take this one, the view may get both Began
  // and Ended inside this second call.
  injectTouch(TouchPhase::Ended, point);
}

void Window::cancelTouches() {
  if (!m_impl->touch) return;
  injectTouch(TouchPhase::Cancelled, m_impl->touch->m_location);
}

void Window::injectKey(const KeyEvent& key) {
  // The responder's handler may release the window's last owner.
  auto keep = weak_from_this().lock();
  if (handleRotationKey(key)) return;
  if (Responder* r = firstResponder()) r->keyDown(key);
}

void Window::injectText(const std::string& text) {
  auto keep = weak_from_this().lock();
  if (Responder* r = firstResponder()) r->insertText(text);
}

void Window::injectScroll(Point point, double dx, double dy) {
  auto keep = weak_from_this().lock();
  // Pending layout is done first, so the hit test uses current frames.
  layoutIfNeeded();
  if (View* hit = hitTest(point, nullptr)) {
    auto keepHit = hit->weak_from_this().lock();
    hit->scrollWheel(dx, dy);
  }
}

// --- first responder ---

Responder* Window::firstResponder() const {
  if (m_impl->firstResponder && !m_impl->firstResponderLife.expired()) return m_impl->firstResponder;
  return nullptr;
}

// Null clears the first responder. The current one may refuse to give way, which returns false and
// changes nothing; asking for the one already set returns true without callbacks.
bool Window::makeFirstResponder(Responder* responder) {
  Responder* current = firstResponder();
  if (current == responder) return true;
  if (current && !current->canResignFirstResponder()) return false;
  // Recorded before the callbacks, so that either of them sees the new responder from
  // firstResponder().
  m_impl->firstResponder = responder;
  m_impl->firstResponderLife = responder ? responder->lifeToken() : std::weak_ptr<const void>();
  if (current) current->didResignFirstResponder();
  if (responder) responder->didBecomeFirstResponder();
  if (m_impl->host) {
    // Typed text only flows to the desktop window while someone takes it.
    m_impl->host->setAttribute(Qt::WA_InputMethodEnabled, responder != nullptr);
  }
  requestRedraw();
  return true;
}

// Unlike makeFirstResponder, this does not ask canResignFirstResponder: a view leaving the window
// cannot refuse. The record is cleared before the view is told.
void Window::viewLeavingWindow(View* view) {
  if (m_impl->firstResponder == view && !m_impl->firstResponderLife.expired()) {
    m_impl->firstResponder = nullptr;
    m_impl->firstResponderLife.reset();
    view->didResignFirstResponder();
  }
}

void Window::viewHidden(View* view) {
  // The cast gives null for no responder or one that is not a View, and neither is affected by
  // hiding a view.
  auto* fr = dynamic_cast<View*>(firstResponder());
  if (fr && fr->isDescendantOf(view)) fr->resignFirstResponder();
}

// --- drawing ---

void Window::requestRedraw() {
  // Without a host there is no widget to repaint; snapshot() still draws on demand.
  if (m_impl && m_impl->host) m_impl->host->update();
}

void Window::render(DrawContext& ctx) {
  layoutIfNeeded();
  renderTree(ctx, 1.0);
  // Drawn after the tree, so the bar lies over any view that reaches under it.
  drawStatusBar(ctx);
  std::erase_if(m_impl->renderObservers, [](const Impl::RenderObserver& o) { return o.guard.expired(); });
  // Copied because a callback may add or remove render observers. They run after the drawing, for
  // snapshots as well as for the screen.
  const auto observers = m_impl->renderObservers;
  for (const auto& o : observers) {
    if (auto alive = o.guard.lock()) o.fn();
  }
}

Image Window::snapshot(double scale) {
  return Image::render(bounds().size, scale, [this](DrawContext& ctx) { render(ctx); });
}

void Window::drawStatusBar(DrawContext& ctx) {
  const auto* app = Application::shared();
  if (!app || app->isStatusBarHidden()) return;
  const Rect bar(0, 0, bounds().width(), Screen::kStatusBarHeight);
  // The matching restore keeps the bar's clip, colours and alpha from reaching later drawing.
  ctx.save();
  ctx.impl().setBaseAlpha(1);
  // White suits both black styles; the default style, with its light gradient, changes it to
  // black.
  Color text = Color::whiteColor();
  switch (app->statusBarStyle()) {
    case StatusBarStyle::Default:
      ctx.clipToRect(bar);
      ctx.drawLinearGradient({0, 0}, {0, bar.height()},
                             {{0, Color::white(0.93)}, {1, Color::white(0.72)}});
      text = Color::black();
      break;
    case StatusBarStyle::BlackTranslucent:
      ctx.setFillColor(Color::black().withAlpha(0.5));
      ctx.fillRect(bar);
      break;
    case StatusBarStyle::BlackOpaque:
      ctx.setFillColor(Color::black());
      ctx.fillRect(bar);
      break;
  }
  char clock[16] = {0};
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Five characters and the terminator, such as 09:05, fit easily in the buffer.
  std::strftime(clock, sizeof clock, "%H:%M", &local);
  ctx.setFillColor(text);
  ctx.drawText(clock, Rect(0, 3, bar.width(), 16), Font::boldSystemFont(12), LineBreakMode::Clip,
               TextAlignment::Center);
  if (app->isNetworkActivityIndicatorVisible()) drawSpinnerSpokes(ctx, Rect(6, 3, 14, 14), text, 0);
  ctx.restore();
}

void Window::remoteControlReceivedWithEvent(const RemoteControlEvent& event) {
  // Without a handler the event is ignored, so setting an empty one turns handling off.
  if (m_remoteControlHandler) m_remoteControlHandler(event);
}

void Window::setRemoteControlHandler(std::function<void(const RemoteControlEvent&)> handler) {
  m_remoteControlHandler = std::move(handler);
}

}  // namespace yarvo::platform::ui
