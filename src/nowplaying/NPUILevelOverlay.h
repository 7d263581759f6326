#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Trackable.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace yarvo {

// The value overlay of a volume slider (layout outlets of the slider): a
// view faded in over 0.15 s when the finger goes down on the slider and
// faded out and hidden when it lifts, with a label that shows the value.
// Either view may be missing; then nothing shows. Main thread.
class NPUILevelOverlay : public platform::Trackable {
 public:
  static constexpr double kFadeSeconds = 0.15;

  const std::shared_ptr<platform::ui::View>& display() const { return m_display; }
  void setDisplay(std::shared_ptr<platform::ui::View> view) { m_display = std::move(view); }
  const std::shared_ptr<platform::ui::Label>& text() const { return m_text; }
  void setText(std::shared_ptr<platform::ui::Label> label) { m_text = std::move(label); }

  // Shown at alpha 0, brought to the front of its parent, faded in.
  void fadeIn();
  // Faded out, then hidden unless a new slide began meanwhile.
  void fadeOut();
  void showValue(const std::string& text);

 private:
  std::shared_ptr<platform::ui::View> m_display;
  std::shared_ptr<platform::ui::Label> m_text;
};

}  // namespace yarvo
