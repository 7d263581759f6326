#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Trackable.h"
#include "platform/ui/AlertView.h"

namespace yarvo {

// A titled alert without buttons and with a large white spinner, shown by
// start and taken away by stop (or when the indicator goes). One alert at
// a time, process-wide. Nothing shows one yet. Main thread only.
class ProgressIndicator final : public platform::Trackable, public platform::ui::AlertViewDelegate {
 public:
  ProgressIndicator(std::string text, int displayPeriod);
  ~ProgressIndicator() override;

  const std::string& text() const { return m_text; }
  // Kept, not used.
  int displayPeriod() const { return m_displayPeriod; }

  void start();
  void stop();
  // The alert shown now, or null.
  static platform::ui::AlertView* shownAlert();

 private:
  std::string m_text;
  int m_displayPeriod = 0;
};

}  // namespace yarvo
