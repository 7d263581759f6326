#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace yarvo::platform::ui {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen; on the desktop, the mouse with its left button
// held. A touch belongs to the view it began in for its whole life, even
// when it moves outside that view. Made by the window; main thread.
class Touch {
 public:
  uint64_t identifier() const { return m_id; }
  TouchPhase phase() const { return m_phase; }
  // Seconds on the scheduler's clock (virtual in tests).
  double timestamp() const { return m_timestamp; }
  // 1 for a single tap, 2 for the second of a quick double tap, and so on.
  int tapCount() const { return m_tapCount; }
  // The view the touch began in; null once that view is gone.
  View* view() const;
  Window* window() const { return m_window; }
  // The position in the view's coordinates (window coordinates for null).
  Point locationInView(const View* view) const;
  Point previousLocationInView(const View* view) const;

 private:
  friend class Window;
  uint64_t m_id = 0;
  TouchPhase m_phase = TouchPhase::Began;
  double m_timestamp = 0;
  int m_tapCount = 1;
  Point m_location;  // window coordinates
  Point m_previous;
  std::weak_ptr<View> m_view;
  Window* m_window = nullptr;
};

using Touches = std::vector<const Touch*>;

enum class EventType { Touches };

// The event a touch callback runs for: all touches that are down.
class Event {
 public:
  EventType type() const { return m_type; }
  double timestamp() const { return m_timestamp; }
  const Touches& allTouches() const { return m_touches; }
  Touches touchesForView(const View* view) const;
  // The first touch, or null.
  const Touch* anyTouch() const { return m_touches.empty() ? nullptr : m_touches.front(); }

 private:
  friend class Window;
  EventType m_type = EventType::Touches;
  double m_timestamp = 0;
  Touches m_touches;
};

}  // namespace yarvo::platform::ui
