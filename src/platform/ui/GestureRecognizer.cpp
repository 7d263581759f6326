/*
 * Drives touch gestures as a small state machine shared by a base class and its long press, swipe
 * and pan subclasses. beginTouch and endTouch bracket one touch; in between, the touch handlers
 * compare positions and ask setState for a move. setState is the gate that consults the
 * should-begin callback, informs the window and runs the action. Once a state is final, further
 * requests are dropped until the next beginTouch or endTouch, so handlers may call it without
 * checking.
 */
#include "platform/ui/GestureRecognizer.h"

#include <cmath>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace yarvo::platform::ui {

namespace {
bool isFinal(GestureState s) {
  return s == GestureState::Ended || s == GestureState::Cancelled || s == GestureState::Failed;
}
}  // namespace

GestureRecognizer::GestureRecognizer() = default;
GestureRecognizer::~GestureRecognizer() = default;

// The guard is a weak token: once the target is gone it no longer locks and setState skips the
// action. A null target gets a token from immortalToken instead.
void GestureRecognizer::setAction(const Trackable* target, std::function<void(GestureRecognizer&)> action) {
  m_action = std::move(action);
  m_actionGuard = target ? target->lifeToken() : immortalToken();
}

void GestureRecognizer::setEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  // Enabling, or disabling with no touch in hand, only flips the flag. Otherwise a gesture under
  // way is cancelled and an undecided one fails, while a final state stays as it is.
  if (enabled || !m_touch) return;
  if (m_state == GestureState::Began || m_state == GestureState::Changed) {
    setState(GestureState::Cancelled);
  } else if (m_state == GestureState::Possible) {
    setState(GestureState::Failed);
  }
}

Point GestureRecognizer::locationInView(const View* view) const {
  return m_touch ? m_touch->locationInView(view) : Point{};
}

void GestureRecognizer::touchesBegan(const Touch&, const Event&) {}
void GestureRecognizer::touchesMoved(const Touch&, const Event&) {}
void GestureRecognizer::touchesEnded(const Touch&, const Event&) {}

void GestureRecognizer::touchesCancelled(const Touch&, const Event&) {
  if (m_state == GestureState::Began || m_state == GestureState::Changed) {
    setState(GestureState::Cancelled);
  } else if (m_state == GestureState::Possible) {
    setState(GestureState::Failed);
  }
}

void GestureRecognizer::setState(GestureState state) {
  // Changed repeats (each move of a continuous gesture); other states do
  // not.
  if (isFinal(m_state) || (state == m_state && state != GestureState::Changed)) return;
  // Worked out before m_state changes, since it depends on leaving Possible. Possible to Ended
  // counts as a recognition as well, which is how a swipe succeeds without ever being Began.
  const bool recognising = m_state == GestureState::Possible &&
                           (state == GestureState::Began || state == GestureState::Ended);
  // A refusal turns the request into Failed, so the window hears gestureFailed and the action does
  // not run.
  if (recognising && m_shouldBegin && !m_shouldBegin(*this)) state = GestureState::Failed;
  // Stored before the window and the action are called, so both read the new state through
  // state().
  m_state = state;
  auto keep = lifeToken().lock();
  // The raw window pointer is used only while its life token holds; a window destroyed during the
  // touch is treated as none.
  Window* window = m_windowLife.expired() ? nullptr : m_window;
  if (window && recognising && state != GestureState::Failed) window->gestureRecognized(*this);
  if (window && state == GestureState::Failed) window->gestureFailed(*this);
  if (state == GestureState::Failed || state == GestureState::Possible) return;
  auto alive = m_actionGuard.lock();
  if (alive && m_action) m_action(*this);
}

void GestureRecognizer::beginTouch(Window* window, const Touch* touch) {
  m_window = window;
  m_windowLife = window ? window->lifeToken() : std::weak_ptr<const void>();
  m_touch = touch;
  // Assigned directly because setState refuses to leave a final state, and the previous touch may
  // have left one.
  m_state = GestureState::Possible;
  m_touchReachedView = false;
}

void GestureRecognizer::endTouch() {
  // The touch is dropped before reset() runs, so a subclass's reset() already sees touch() as
  // null.
  m_touch = nullptr;
  m_window = nullptr;
  m_windowLife.reset();
  reset();
  m_state = GestureState::Possible;
}

// --- long press ---

LongPressGestureRecognizer::LongPressGestureRecognizer() = default;

// The scheduled press captures this, so it must not outlive the recogniser.
LongPressGestureRecognizer::~LongPressGestureRecognizer() { Scheduler::main().cancelAll(this); }

void LongPressGestureRecognizer::touchesBegan(const Touch& touch, const Event&) {
  // Window coordinates are used so that a view moving under a still finger does not count as
  // movement.
  m_start = touch.locationInView(nullptr);
  Scheduler::main().performAfterCancellingPrevious(this, "press", m_duration, [this] {
    // The state may have changed while the timer ran, so the press begins only if the touch is
    // still there and undecided.
    if (state() == GestureState::Possible && this->touch()) setState(GestureState::Began);
  });
}

void LongPressGestureRecognizer::touchesMoved(const Touch& touch, const Event&) {
  if (state() == GestureState::Began || state() == GestureState::Changed) {
    setState(GestureState::Changed);
    return;
  }
  const Point p = touch.locationInView(nullptr);
  // Each axis is tested alone: with the default allowance of 3, a move of (2, 2) keeps the press
  // possible although it is about 2.8 points long, and (3, 0) fails it.
  if (std::abs(p.x - m_start.x) >= m_movement || std::abs(p.y - m_start.y) >= m_movement) {
    Scheduler::main().cancelPrevious(this, "press");
    setState(GestureState::Failed);
  }
}

void LongPressGestureRecognizer::touchesEnded(const Touch&, const Event&) {
  Scheduler::main().cancelPrevious(this, "press");
  // Lifting before the timer fired means the hold was too short. After a failure the Ended
  // requested here is ignored by setState.
  setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

void LongPressGestureRecognizer::touchesCancelled(const Touch& touch, const Event& event) {
  Scheduler::main().cancelPrevious(this, "press");
  GestureRecognizer::touchesCancelled(touch, event);
}

void LongPressGestureRecognizer::reset() { Scheduler::main().cancelPrevious(this, "press"); }

// --- swipe ---

SwipeGestureRecognizer::SwipeGestureRecognizer() = default;

void SwipeGestureRecognizer::touchesBegan(const Touch& touch, const Event&) {
  m_start = touch.locationInView(nullptr);
  m_direction = 0;
}

// With the defaults (distance 10, drift 5), a move of (12, 3) ends as Right, whereas (12, 6) has
// drifted too far and fails, as no vertical direction is allowed.
void SwipeGestureRecognizer::touchesMoved(const Touch& touch, const Event&) {
  const Point p = touch.locationInView(nullptr);
  const double dx = p.x - m_start.x, dy = p.y - m_start.y;
  const bool horizontal = m_allowed & (SwipeDirection::Left | SwipeDirection::Right);
  const bool vertical = m_allowed & (SwipeDirection::Up | SwipeDirection::Down);
  // A stroke fails once it drifts too far across every allowed axis.
  const bool horizontalDrifted = std::abs(dy) > m_drift;
  const bool verticalDrifted = std::abs(dx) > m_drift;
  if (horizontal && !horizontalDrifted && std::abs(dx) >= m_distance) {
    const unsigned d = dx > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    // A stroke along the right axis but in a direction that is not allowed is no failure by
    // itself; the touch stays undecided and may still turn back.
    if (m_allowed & d) {
      // Set before setState, because the should-begin callback and the action run inside it and
      // may read direction().
      m_direction = d;
      setState(GestureState::Ended);
      return;
    }
  }
  if (vertical && !verticalDrifted && std::abs(dy) >= m_distance) {
    const unsigned d = dy > 0 ? SwipeDirection::Down : SwipeDirection::Up;
    if (m_allowed & d) {
      m_direction = d;
      setState(GestureState::Ended);
      return;
    }
  }
  // One open axis is enough to go on. With all four directions allowed, (6, 0) rules out a
  // vertical stroke but can still become a horizontal one.
  if ((!horizontal || horizontalDrifted) && (!vertical || verticalDrifted)) setState(GestureState::Failed);
}

// A swipe is recognised during a move, so a lift can only fail it; after a recognised stroke this
// request has no effect.
void SwipeGestureRecognizer::touchesEnded(const Touch&, const Event&) { setState(GestureState::Failed); }

void SwipeGestureRecognizer::reset() { m_direction = 0; }

// --- pan ---

PanGestureRecognizer::PanGestureRecognizer() = default;

void PanGestureRecognizer::touchesBegan(const Touch& touch, const Event&) {
  m_start = m_current = touch.locationInView(nullptr);
  m_samples.clear();
  record(touch);
}

void PanGestureRecognizer::record(const Touch& touch) {
  m_current = touch.locationInView(nullptr);
  m_samples.push_back({touch.timestamp(), m_current});
  // Only the last tenth of a second counts for the velocity.
  while (m_samples.size() > 2 && m_samples.back().time - m_samples[1].time > 0.1) {
    // The loop looks at the second sample, so the oldest one kept may be slightly older than the
    // window. With times 0, 0.05, 0.12 and 0.2, the first is dropped and 0.05 stays, as 0.12 is
    // within 0.1 of the end. Two samples remain at least, which velocity() needs.
    m_samples.erase(m_samples.begin());
  }
}

void PanGestureRecognizer::touchesMoved(const Touch& touch, const Event&) {
  record(touch);
  if (state() == GestureState::Possible) {
    const Point t = m_current - m_start;
    if (std::hypot(t.x, t.y) >= m_distance && canBeginWithTranslation(t)) {
      // The drag starts here: translations count from this point on, as a
      // finger's slack is not part of the scroll.
      m_start = m_current;
      // As m_start has just moved, the should-begin callback and the Began action both see a
      // translation of zero; velocity() still covers the moves made so far.
      setState(GestureState::Began);
    }
    return;
  }
  setState(GestureState::Changed);
}

void PanGestureRecognizer::touchesEnded(const Touch& touch, const Event&) {
  // The lift is recorded too, so a finger that rested before lifting yields a lower velocity.
  record(touch);
  setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

void PanGestureRecognizer::beginNow() {
  // Does nothing without a touch or once the gesture has been decided. The distance and
  // canBeginWithTranslation are bypassed, but the should-begin callback is still asked.
  if (state() != GestureState::Possible || !touch()) return;
  m_start = m_current;
  setState(GestureState::Began);
}

bool PanGestureRecognizer::canBeginWithTranslation(Point) const { return true; }

Point PanGestureRecognizer::translation() const { return m_current - m_start; }

Point PanGestureRecognizer::velocity() const {
  if (m_samples.size() < 2) return {};
  const Sample& a = m_samples.front();
  const Sample& b = m_samples.back();
  const double dt = b.time - a.time;
  // Samples with equal timestamps would divide by zero, so they count as no movement. Otherwise 30
  // points in 0.1 seconds gives 300 points per second.
  if (dt <= 0) return {};
  return {(b.location.x - a.location.x) / dt, (b.location.y - a.location.y) / dt};
}

void PanGestureRecognizer::reset() { m_samples.clear(); }

}  // namespace yarvo::platform::ui
