#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace yarvo {

// One state of a multi-state button: its mode (a text or a number,
// compared by equality), the image shown for the normal control state,
// the tap action (target held weakly) and an optional spoken label.
class NPUIButtonState {
 public:
  const Value& mode() const { return m_mode; }
  void setMode(const Value& mode) { m_mode = mode; }
  const platform::ui::Image& image() const { return m_image; }
  void setImage(const platform::ui::Image& image) { m_image = image; }
  const platform::ui::ControlAction& action() const { return m_action; }
  void setAction(platform::ui::ControlAction action) { m_action = std::move(action); }
  const void* target() const { return m_action.target; }
  const std::string& accessibilityLabel() const { return m_accessibilityLabel; }
  void setAccessibilityLabel(const std::string& label) { m_accessibilityLabel = label; }

 private:
  Value m_mode;
  platform::ui::Image m_image;
  platform::ui::ControlAction m_action;
  std::string m_accessibilityLabel;
};

}  // namespace yarvo
