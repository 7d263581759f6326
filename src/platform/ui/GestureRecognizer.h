#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Touch.h"

namespace yarvo::platform::ui {

class View;
class Window;

enum class GestureState {
  Possible,   // watching the touch, nothing recognised yet
  Began,      // a continuous gesture started (a hold, a drag)
  Changed,    // it goes on
  Ended,      // it ended, or a discrete gesture (a swipe) was recognised
  Cancelled,  // a continuous gesture was cut short
  Failed,     // the touch is not this gesture
};

// Watches the touches that begin in its view or in the view's subviews,
// before the view under the finger receives them, and turns them into a
// gesture. A gesture that is recognised (Began, or Ended straight from
// Possible) takes the touch: the other recognisers of the touch fail, and,
// with cancelsTouchesInView (the default), the view under the finger gets
// touchesCancelled (or nothing, when its touchesBegan was still held back)
// and no further phases. With delaysTouchesBegan, the window holds the
// touch's beginning back from the view for up to kTouchDelay seconds while
// this recogniser may still recognise it; a touch that ends meanwhile is
// delivered whole (began, then ended).
//
// The action runs on every state change out of Possible, after the window
// has taken the touch from the view. A recogniser is owned by its view
// (View::addGestureRecognizer). One touch at a time; main thread only.
class GestureRecognizer : public Trackable {
 public:
  static constexpr double kTouchDelay = 0.15;

  GestureRecognizer();
  ~GestureRecognizer() override;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  // The action is bound to target's life (a null target binds to nothing).
  void setAction(const Trackable* target, std::function<void(GestureRecognizer&)> action);

  // The view it watches; null before it is added or once the view is gone.
  View* view() const { return m_view; }
  GestureState state() const { return m_state; }
  bool isEnabled() const { return m_enabled; }
  // A recogniser disabled during a gesture cancels it.
  void setEnabled(bool enabled);
  bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
  void setCancelsTouchesInView(bool on) { m_cancelsTouchesInView = on; }
  bool delaysTouchesBegan() const { return m_delaysTouchesBegan; }
  void setDelaysTouchesBegan(bool on) { m_delaysTouchesBegan = on; }
  // Asked when the gesture is about to be recognised; false makes it fail.
  void setShouldBegin(std::function<bool(GestureRecognizer&)> shouldBegin) { m_shouldBegin = std::move(shouldBegin); }

  // The touch's position now, in the view's coordinates (window
  // coordinates for null); the origin while no touch is watched.
  Point locationInView(const View* view) const;
  // The touch being watched, or null.
  const Touch* touch() const { return m_touch; }
  // Whether the view under the finger has received the touch's beginning.
  bool touchReachedView() const { return m_touchReachedView; }

 protected:
  // The touch as it reaches the recogniser; subclasses move the state.
  virtual void touchesBegan(const Touch& touch, const Event& event);
  virtual void touchesMoved(const Touch& touch, const Event& event);
  virtual void touchesEnded(const Touch& touch, const Event& event);
  // The default cancels a gesture under way and fails a possible one.
  virtual void touchesCancelled(const Touch& touch, const Event& event);
  // Back to Possible after a touch; subclasses drop their own state.
  virtual void reset() {}
  // Moves to the state: runs the should-begin question for a gesture
  // leaving Possible, tells the window of a recognition and runs the
  // action. Moves out of a final state are ignored.
  void setState(GestureState state);

 private:
  friend class View;
  friend class Window;
  void attach(View* view) { m_view = view; }
  void beginTouch(Window* window, const Touch* touch);
  void endTouch();

  View* m_view = nullptr;
  Window* m_window = nullptr;  // the window of the touch being watched
  std::weak_ptr<const void> m_windowLife;
  const Touch* m_touch = nullptr;
  GestureState m_state = GestureState::Possible;
  bool m_enabled = true;
  bool m_cancelsTouchesInView = true;
  bool m_delaysTouchesBegan = false;
  bool m_touchReachedView = false;
  std::function<bool(GestureRecognizer&)> m_shouldBegin;
  std::function<void(GestureRecognizer&)> m_action;
  std::weak_ptr<const void> m_actionGuard;
};

// A touch held still: Began once it has lasted minimumPressDuration
// without moving allowableMovement points or more in either direction
// from where it began, Changed as it moves afterwards, Ended when it
// lifts. A move beyond the allowance before that fails it.
class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  LongPressGestureRecognizer();
  ~LongPressGestureRecognizer() override;
  double minimumPressDuration() const { return m_duration; }
  void setMinimumPressDuration(double seconds) { m_duration = seconds; }
  // A move of this many points or more (horizontally or vertically) fails
  // the press.
  double allowableMovement() const { return m_movement; }
  void setAllowableMovement(double points) { m_movement = points; }
  // Where the touch began, in window coordinates.
  Point startLocation() const { return m_start; }

 protected:
  void touchesBegan(const Touch& touch, const Event& event) override;
  void touchesMoved(const Touch& touch, const Event& event) override;
  void touchesEnded(const Touch& touch, const Event& event) override;
  void touchesCancelled(const Touch& touch, const Event& event) override;
  void reset() override;

 private:
  double m_duration = 0.75;
  double m_movement = 3;
  Point m_start;
};

namespace SwipeDirection {
constexpr unsigned Right = 1u << 0;
constexpr unsigned Left = 1u << 1;
constexpr unsigned Up = 1u << 2;
constexpr unsigned Down = 1u << 3;
}  // namespace SwipeDirection

// A quick stroke: Ended (straight from Possible) as soon as the touch has
// moved minimumDistance points or more along one of the allowed directions
// while drifting no more than maximumDrift points across it; fails once
// the drift is larger. direction() tells which way the stroke went.
class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  SwipeGestureRecognizer();
  unsigned allowedDirections() const { return m_allowed; }
  void setAllowedDirections(unsigned directions) { m_allowed = directions; }
  double minimumDistance() const { return m_distance; }
  void setMinimumDistance(double points) { m_distance = points; }
  double maximumDrift() const { return m_drift; }
  void setMaximumDrift(double points) { m_drift = points; }
  // The direction of the recognised stroke; 0 before.
  unsigned direction() const { return m_direction; }

 protected:
  void touchesBegan(const Touch& touch, const Event& event) override;
  void touchesMoved(const Touch& touch, const Event& event) override;
  void touchesEnded(const Touch& touch, const Event& event) override;
  void reset() override;

 private:
  unsigned m_allowed = SwipeDirection::Right | SwipeDirection::Left;
  double m_distance = 10;
  double m_drift = 5;
  unsigned m_direction = 0;
  Point m_start;
};

// A drag: Began once the touch has moved minimumDistance points from where
// it began (or at once, when the owner asks for it with beginNow), Changed
// on each move, Ended when it lifts. translation() and velocity() follow
// the finger in window coordinates.
class PanGestureRecognizer : public GestureRecognizer {
 public:
  PanGestureRecognizer();
  double minimumDistance() const { return m_distance; }
  void setMinimumDistance(double points) { m_distance = points; }
  // How far the finger moved since the gesture began (since the touch
  // began while it is only possible).
  Point translation() const;
  // Points per second over the last tenth of a second of moves.
  Point velocity() const;
  // Recognises the gesture at once (a scroll view caught while it moved).
  void beginNow();

 protected:
  void touchesBegan(const Touch& touch, const Event& event) override;
  void touchesMoved(const Touch& touch, const Event& event) override;
  void touchesEnded(const Touch& touch, const Event& event) override;
  void reset() override;
  // Whether a move by this translation may start the gesture; the default
  // asks only for the distance.
  virtual bool canBeginWithTranslation(Point translation) const;

 private:
  struct Sample {
    double time;
    Point location;
  };
  void record(const Touch& touch);
  double m_distance = 10;
  Point m_start;
  Point m_current;
  std::vector<Sample> m_samples;
};

}  // namespace yarvo::platform::ui
