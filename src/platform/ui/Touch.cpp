/*
 * Converts a touch's stored window positions into a view's coordinates and picks out an event's
 * touches by the view they began in.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

namespace yarvo::platform::ui {

// The raw pointer does not keep the view alive.
View* Touch::view() const { return m_view.lock().get(); }

Point Touch::locationInView(const View* view) const {
  return view ? view->convertPointFromView(m_location, nullptr) : m_location;
}

Point Touch::previousLocationInView(const View* view) const {
  return view ? view->convertPointFromView(m_previous, nullptr) : m_previous;
}

Touches Event::touchesForView(const View* view) const {
  Touches out;
  for (const Touch* t : m_touches) {
    if (t->view() == view) out.push_back(t);
  }
  return out;
}

}  // namespace yarvo::platform::ui
