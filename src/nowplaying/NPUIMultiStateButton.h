#pragma once

#include <string>
#include <vector>

#include "nowplaying/NPUIButtonState.h"
#include "platform/ui/Button.h"

namespace yarvo {

// A button with named states (play/pause, repeat, shuffle, power, the play
// modes of the browse screens): each state brings its image, its tap action
// and its spoken label; one state is shown at a time. An optional hold
// action fires when the button is held for 0.5 s (the tap action still
// follows on release inside). The button glows while touched. Main thread.
class NPUIMultiStateButton : public platform::ui::Button {
 public:
  explicit NPUIMultiStateButton(const platform::ui::Rect& frame = {});
  void awakeFromNib() override;

  // Makes or updates the state of the mode; when it is the shown state it
  // is applied again at once. A new button shows no state until setMode.
  void addStateWithMode(const Value& mode, platform::ui::ControlAction action, const platform::ui::Image& image);
  // Shows the state of the mode; nothing when it is shown already or no
  // state has it.
  void setMode(const Value& mode);
  // The shown state's mode, or null.
  Value mode() const;
  using platform::ui::View::setAccessibilityLabel;
  // The spoken label of a state; it takes effect when the state is applied.
  void setAccessibilityLabel(const std::string& label, const Value& mode);
  // Speaks a state's label without showing that state (nothing when it is
  // shown already or no state has it).
  void setAccessibilityMode(const Value& mode);
  // The hold action (target held weakly); wired when a state is next
  // applied.
  void setHoldTarget(platform::ui::ControlAction hold);
  NPUIButtonState* findState(const Value& mode);
  const NPUIButtonState* activeState() const;
  const std::vector<NPUIButtonState>& states() const { return m_states; }

  static constexpr double kHoldSeconds = 0.5;

 private:
  void processActiveState();
  void clearActiveState();
  void doStartHold(platform::ui::Control* sender);
  void doCancelHold(platform::ui::Control* sender);
  void doFireHold();

  std::vector<NPUIButtonState> m_states;
  int m_active = -1;  // index into m_states, -1 for none
  platform::ui::ControlAction m_hold;
};

}  // namespace yarvo
