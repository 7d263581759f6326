/*
 * Keeps a list of states and wires the active one's image, label and action into the underlying
 * button. A state has to be added before its mode can be shown. Switching unwires the old target,
 * moves the index and wires the new state, in that order. A hold runs beside this on a timer that
 * starts on touch down and is cancelled by release, cancel or dragging out.
 */
#include "nowplaying/NPUIMultiStateButton.h"

#include "platform/foundation/Scheduler.h"

namespace yarvo {

using namespace platform::ui;

NPUIMultiStateButton::NPUIMultiStateButton(const Rect& frame) : Button(frame) { setShowsTouchWhenHighlighted(true); }

void NPUIMultiStateButton::awakeFromNib() { setShowsTouchWhenHighlighted(true); }

NPUIButtonState* NPUIMultiStateButton::findState(const Value& mode) {
  for (auto& s : m_states) {
    if (s.mode() == mode) return &s;
  }
  return nullptr;
}

// m_active is an index because adding a state can move the vector's elements and leave a pointer
// dangling; entries are never removed, so the index stays valid.
const NPUIButtonState* NPUIMultiStateButton::activeState() const {
  return m_active >= 0 ? &m_states[static_cast<size_t>(m_active)] : nullptr;
}

Value NPUIMultiStateButton::mode() const {
  const NPUIButtonState* s = activeState();
  return s ? s->mode() : Value();
}

void NPUIMultiStateButton::addStateWithMode(const Value& mode, ControlAction action, const Image& image) {
  // Looking the mode up first keeps modes unique: a second call with the same mode updates its
  // entry in place.
  NPUIButtonState* state = findState(mode);
  if (!state) {
    m_states.emplace_back();
    m_states.back().setMode(mode);
    state = &m_states.back();
  }
  const bool shown = activeState() == state;
  // The shown state's old action goes before the new one is wired, so a
  // state that changes its action never fires both.
  if (shown) clearActiveState();
  state->setAction(std::move(action));
  state->setImage(image);
  if (shown) processActiveState();
}

void NPUIMultiStateButton::setMode(const Value& mode) {
  if (activeState() && activeState()->mode() == mode) return;
  NPUIButtonState* found = findState(mode);
  if (!found) return;
  // Has to run before m_active changes, since it finds the old target through it.
  clearActiveState();
  // found points into m_states, so the difference is its index: the third state gives 2.
  m_active = static_cast<int>(found - m_states.data());
  processActiveState();
}

void NPUIMultiStateButton::setAccessibilityLabel(const std::string& label, const Value& mode) {
  if (NPUIButtonState* s = findState(mode)) s->setAccessibilityLabel(label);
}

void NPUIMultiStateButton::setAccessibilityMode(const Value& mode) {
  if (activeState() && activeState()->mode() == mode) return;
  if (NPUIButtonState* s = findState(mode)) View::setAccessibilityLabel(s->accessibilityLabel());
}

void NPUIMultiStateButton::setHoldTarget(ControlAction hold) { m_hold = std::move(hold); }

void NPUIMultiStateButton::processActiveState() {
  const NPUIButtonState* s = activeState();
  if (!s) return;
  setImage(s->image(), ControlState::Normal);
  // An empty label is skipped, so the label spoken before stays.
  if (!s->accessibilityLabel().empty()) View::setAccessibilityLabel(s->accessibilityLabel());
  if (s->action().fn) addTarget(s->action(), ControlEvent::TouchUpInside);
  if (m_hold.isValid()) {
    addTarget(ControlAction::make(this, "_doCancelHold:", &NPUIMultiStateButton::doCancelHold),
              ControlEvent::TouchUpInside | ControlEvent::TouchCancel | ControlEvent::TouchDragExit);
    addTarget(ControlAction::make(this, "_doStartHold:", &NPUIMultiStateButton::doStartHold),
              ControlEvent::TouchDown);
  }
}

void NPUIMultiStateButton::clearActiveState() {
  const NPUIButtonState* s = activeState();
  if (s && s->target()) removeTarget(s->target());
}

void NPUIMultiStateButton::doStartHold(Control*) {
  // Another touch down replaces the pending call instead of adding a second.
  platform::Scheduler::main().performAfterCancellingPrevious(this, "doFireHold:", kHoldSeconds,
                                                             [this] { doFireHold(); });
}

void NPUIMultiStateButton::doCancelHold(Control*) {
  platform::Scheduler::main().cancelPrevious(this, "doFireHold:");
}

// m_hold is read when the timer ends, so a target changed during the press is the one called.
void NPUIMultiStateButton::doFireHold() { m_hold(this, nullptr); }

}  // namespace yarvo
