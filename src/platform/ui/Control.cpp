/*
 * Turns touches into control events and delivers them to the registered actions. The touch
 * handlers keep the tracking, inside and highlight flags, call the tracking hooks a subclass may
 * override, and hand an event mask to sendActionsForControlEvents, which calls the entries sharing
 * a bit with it. Moves, releases and cancels send events only while tracking is on; touchesBegan
 * turns it on, and an end, a cancel or a hook answering false turns it off. Entries whose target
 * is gone stay in the list, skipped, until removeTarget sweeps them out.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace yarvo::platform::ui {

bool ControlAction::operator()(Control* sender, const Event* event) const {
  // The locked token is held until the return, so it cannot expire while fn runs.
  auto alive = guard.lock();
  if (!alive || !fn) return false;
  fn(sender, event);
  return true;
}

ControlAction ControlAction::make(const Trackable* target, std::string name, Fn fn) {
  ControlAction a;
  a.target = target;
  // An action without a target needs a token that lasts: an empty weak_ptr counts as expired, and
  // the action would never run.
  a.guard = target ? target->lifeToken() : immortalToken();
  a.name = std::move(name);
  a.fn = std::move(fn);
  return a;
}

Control::Control(const Rect& frame) : View(frame) {}

void Control::setEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  // Written straight to the field, so an override of setHighlighted is not called; the redraw
  // below covers both changes.
  if (!enabled) m_highlighted = false;
  setNeedsDisplay();
}

void Control::setSelected(bool selected) {
  if (selected == m_selected) return;
  m_selected = selected;
  setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted == m_highlighted) return;
  m_highlighted = highlighted;
  setNeedsDisplay();
}

unsigned Control::state() const {
  unsigned s = ControlState::Normal;
  if (m_highlighted) s |= ControlState::Highlighted;
  if (!m_enabled) s |= ControlState::Disabled;
  if (m_selected) s |= ControlState::Selected;
  return s;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment a) {
  m_hAlign = a;
  setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment a) {
  m_vAlign = a;
  setNeedsLayout();
}

void Control::addTarget(ControlAction action, ControlEvents events) {
  if (!action.fn || events == 0) return;
  for (auto& e : m_actions) {
    // TouchDown and then TouchUpInside for the same pair leave one entry with both bits and the
    // first fn. An expired entry must not match, because a new object can sit at the old target's
    // address.
    if (e.action.target == action.target && e.action.name == action.name && !e.action.guard.expired()) {
      e.events |= events;
      return;
    }
  }
  m_actions.push_back({std::move(action), events});
}

void Control::removeTarget(const void* target, const std::string& name, ControlEvents events) {
  for (auto& e : m_actions) {
    if ((target == nullptr || e.action.target == target) && (name.empty() || e.action.name == name)) {
      e.events &= ~events;
    }
  }
  // Entries left without events go, and so do expired ones, whichever target was asked for.
  std::erase_if(m_actions, [](const Entry& e) { return e.events == 0 || e.action.guard.expired(); });
}

std::vector<std::string> Control::actionsForTarget(const void* target, ControlEvents event) const {
  std::vector<std::string> names;
  for (const auto& e : m_actions) {
    if (e.action.target == target && (e.events & event) && !e.action.guard.expired()) {
      names.push_back(e.action.name);
    }
  }
  return names;
}

ControlEvents Control::allControlEvents() const {
  ControlEvents all = 0;
  for (const auto& e : m_actions) {
    if (!e.action.guard.expired()) all |= e.events;
  }
  return all;
}

void Control::sendActionsForControlEvents(ControlEvents events, const Event* event) {
  // The control stays alive while its actions run, even when one of them
  // takes it off the screen; the actions run over a snapshot.
  auto keep = weak_from_this().lock();
  const auto snapshot = m_actions;
  // An action removed by an earlier one still runs in this round, and one added meanwhile waits
  // for the next event.
  for (const auto& e : snapshot) {
    if (e.events & events) e.action(this, event);
  }
}

bool Control::isInsideForTracking(Point p) const {
  // Negative insets grow the rectangle: a 100x40 control with bounds at the origin reaches from
  // -70 to 170 across and from -70 to 110 down.
  return bounds().insetBy(-kTouchSlack, -kTouchSlack).contains(p);
}

void Control::stopTrackingSilently() {
  m_tracking = false;
  m_touchInside = false;
  setHighlighted(false);
}

bool Control::beginTracking(const Touch&, const Event&) { return true; }
bool Control::continueTracking(const Touch&, const Event&) { return true; }
void Control::endTracking(const Touch*, const Event*) {}
void Control::cancelTracking(const Event*) {}

void Control::touchesBegan(const Touches& touches, const Event& event) {
  if (m_enabled && !touches.empty()) {
    // The hold inside sendActionsForControlEvents ends with that call; this one covers the
    // tracking check after it.
    auto keep = weak_from_this().lock();
    const Touch& touch = *touches.front();
    m_tracking = true;
    m_touchInside = true;
    setHighlighted(true);
    ControlEvents events = ControlEvent::TouchDown;
    if (touch.tapCount() > 1) events |= ControlEvent::TouchDownRepeat;
    sendActionsForControlEvents(events, &event);
    // A TouchDown action may have stopped the tracking; beginTracking is then skipped so that it
    // isn't turned on again.
    if (m_tracking) m_tracking = beginTracking(touch, event);
  }
  // Outside the enabled test, so a disabled control still passes touches on when forwarding is
  // set.
  if (m_forwardsTouches) View::touchesBegan(touches, event);
}

void Control::touchesMoved(const Touches& touches, const Event& event) {
  if (m_tracking && !touches.empty()) {
    auto keep = weak_from_this().lock();
    const Touch& touch = *touches.front();
    const bool wasInside = m_touchInside;
    m_touchInside = isInsideForTracking(touch.locationInView(this));
    setHighlighted(m_touchInside);
    ControlEvents events;
    // The old and new positions together pick the event: the move that leaves sends TouchDragExit
    // once, and further moves out there send TouchDragOutside.
    if (m_touchInside) {
      events = wasInside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragEnter;
    } else {
      events = wasInside ? ControlEvent::TouchDragExit : ControlEvent::TouchDragOutside;
    }
    // When the hook answers false, the event of this move still goes out; silence starts with the
    // next one.
    m_tracking = continueTracking(touch, event);
    sendActionsForControlEvents(events, &event);
  }
  if (m_forwardsTouches) View::touchesMoved(touches, event);
}

void Control::touchesEnded(const Touches& touches, const Event& event) {
  if (m_tracking && !touches.empty()) {
    auto keep = weak_from_this().lock();
    const Touch& touch = *touches.front();
    m_touchInside = isInsideForTracking(touch.locationInView(this));
    // Tracking ends before the hook and the actions run, so they see isTracking() false, while
    // isTouchInside() still tells where the release was.
    m_tracking = false;
    setHighlighted(false);
    endTracking(&touch, &event);
    sendActionsForControlEvents(m_touchInside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside,
                                &event);
    m_touchInside = false;
  }
  if (m_forwardsTouches) View::touchesEnded(touches, event);
}

void Control::touchesCancelled(const Touches& touches, const Event& event) {
  // The touches are not read for the control's own handling, so an empty list cancels too.
  if (m_tracking) {
    auto keep = weak_from_this().lock();
    m_tracking = false;
    m_touchInside = false;
    setHighlighted(false);
    cancelTracking(&event);
    sendActionsForControlEvents(ControlEvent::TouchCancel, &event);
  }
  if (m_forwardsTouches) View::touchesCancelled(touches, event);
}

uint64_t Control::accessibilityTraits() const {
  uint64_t t = View::accessibilityTraits();
  if (!m_enabled) t |= AccessibilityTrait::NotEnabled;
  if (m_selected) t |= AccessibilityTrait::Selected;
  return t;
}

}  // namespace yarvo::platform::ui
