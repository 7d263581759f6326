#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "platform/ui/View.h"

namespace yarvo::platform::ui {

class Control;

// The events a control sends to its targets. Bits combine.
namespace ControlEvent {
constexpr uint32_t TouchDown = 1u << 0;
constexpr uint32_t TouchDownRepeat = 1u << 1;  // the second or later press of a quick series
constexpr uint32_t TouchDragInside = 1u << 2;
constexpr uint32_t TouchDragOutside = 1u << 3;
constexpr uint32_t TouchDragEnter = 1u << 4;
constexpr uint32_t TouchDragExit = 1u << 5;
constexpr uint32_t TouchUpInside = 1u << 6;
constexpr uint32_t TouchUpOutside = 1u << 7;
constexpr uint32_t TouchCancel = 1u << 8;
constexpr uint32_t ValueChanged = 1u << 12;
constexpr uint32_t EditingDidBegin = 1u << 16;
constexpr uint32_t EditingChanged = 1u << 17;
constexpr uint32_t EditingDidEnd = 1u << 18;
constexpr uint32_t EditingDidEndOnExit = 1u << 19;
constexpr uint32_t AllTouchEvents = 0x00000fffu;
constexpr uint32_t AllEditingEvents = 0x000f0000u;
constexpr uint32_t AllEvents = 0xffffffffu;
}  // namespace ControlEvent
using ControlEvents = uint32_t;

// The states a control's look depends on. Bits combine.
namespace ControlState {
constexpr unsigned Normal = 0;
constexpr unsigned Highlighted = 1u << 0;
constexpr unsigned Disabled = 1u << 1;
constexpr unsigned Selected = 1u << 2;
}  // namespace ControlState

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

// A target and action: what a control calls for an event. The target is
// held weakly: once it is gone the action is never called (a control that
// outlives its screen never calls into it). The name identifies the action
// for removal and for adding the same pair twice.
struct ControlAction {
  using Fn = std::function<void(Control* sender, const Event* event)>;

  const void* target = nullptr;
  std::weak_ptr<const void> guard;
  std::string name;
  Fn fn;

  bool isValid() const { return fn && !guard.expired(); }
  // Calls the action; false when its target is gone.
  bool operator()(Control* sender, const Event* event) const;

  // Binds a callable to the target's life.
  static ControlAction make(const Trackable* target, std::string name, Fn fn);
  // Binds a member function taking (sender, event), (sender) or nothing.
  template <class T>
  static ControlAction make(T* target, std::string name, void (T::*method)(Control*, const Event*)) {
    return make(static_cast<const Trackable*>(target), std::move(name),
                [target, method](Control* s, const Event* e) { (target->*method)(s, e); });
  }
  template <class T>
  static ControlAction make(T* target, std::string name, void (T::*method)(Control*)) {
    return make(static_cast<const Trackable*>(target), std::move(name),
                [target, method](Control* s, const Event*) { (target->*method)(s); });
  }
  template <class T>
  static ControlAction make(T* target, std::string name, void (T::*method)()) {
    return make(static_cast<const Trackable*>(target), std::move(name),
                [target, method](Control*, const Event*) { (target->*method)(); });
  }
};

// A view that turns touches into events for its targets. A touch that
// begins in the control is tracked until it ends: it is inside while it is
// within the bounds grown by 70 points on every side (a finger's slack),
// and the control is highlighted while the touch is inside. The events:
// - press: TouchDown (and TouchDownRepeat for the second press of a quick
//   double tap);
// - each move: TouchDragInside or TouchDragOutside, except the move that
//   crosses the edge, which is TouchDragEnter or TouchDragExit;
// - release: TouchUpInside or TouchUpOutside; a cancelled touch:
//   TouchCancel.
// A disabled control ignores touches. Main thread only.
class Control : public View {
 public:
  explicit Control(const Rect& frame = {});

  bool isEnabled() const { return m_enabled; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return m_selected; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return m_highlighted; }
  virtual void setHighlighted(bool highlighted);
  // The ControlState bits that hold now.
  unsigned state() const;
  bool isTracking() const { return m_tracking; }
  bool isTouchInside() const { return m_touchInside; }

  ContentHorizontalAlignment contentHorizontalAlignment() const { return m_hAlign; }
  void setContentHorizontalAlignment(ContentHorizontalAlignment a);
  ContentVerticalAlignment contentVerticalAlignment() const { return m_vAlign; }
  void setContentVerticalAlignment(ContentVerticalAlignment a);

  // Adds the action for the events; the same target and name again only
  // adds events.
  void addTarget(ControlAction action, ControlEvents events);
  // Removes actions of the target (every target for null) with the name
  // (any name for empty) from the events.
  void removeTarget(const void* target, const std::string& name = std::string(),
                    ControlEvents events = ControlEvent::AllEvents);
  // The names of the target's actions for an event.
  std::vector<std::string> actionsForTarget(const void* target, ControlEvents event) const;
  // The events some action listens to.
  ControlEvents allControlEvents() const;
  // Sends every action registered for any of the events, in the order they
  // were added; actions whose target is gone are skipped.
  void sendActionsForControlEvents(ControlEvents events, const Event* event = nullptr);

  // Whether touches also go on to the next responder after the control's
  // own handling (a control inside a table row that should still let the
  // row see them). Off by default.
  void setForwardsTouches(bool on) { m_forwardsTouches = on; }

  void touchesBegan(const Touches& touches, const Event& event) override;
  void touchesMoved(const Touches& touches, const Event& event) override;
  void touchesEnded(const Touches& touches, const Event& event) override;
  void touchesCancelled(const Touches& touches, const Event& event) override;

  uint64_t accessibilityTraits() const override;

  // How far beyond the bounds a tracked touch still counts as inside.
  static constexpr double kTouchSlack = 70;

 protected:
  // Subclasses follow the touch here; false from beginTracking or
  // continueTracking stops following it (no further events).
  virtual bool beginTracking(const Touch& touch, const Event& event);
  virtual bool continueTracking(const Touch& touch, const Event& event);
  virtual void endTracking(const Touch* touch, const Event* event);
  virtual void cancelTracking(const Event* event);
  bool isInsideForTracking(Point point) const;
  // Forgets the touch being tracked without sending anything (a subclass
  // that swallows the end of a touch).
  void stopTrackingSilently();

 private:
  struct Entry {
    ControlAction action;
    ControlEvents events;
  };
  std::vector<Entry> m_actions;
  bool m_enabled = true;
  bool m_selected = false;
  bool m_highlighted = false;
  bool m_tracking = false;
  bool m_touchInside = false;
  bool m_forwardsTouches = false;
  ContentHorizontalAlignment m_hAlign = ContentHorizontalAlignment::Center;
  ContentVerticalAlignment m_vAlign = ContentVerticalAlignment::Center;
};

}  // namespace yarvo::platform::ui
