/*
 * Builds and shows an alert without further buttons.
 */
#include "settings/ui/OneButtonAlert.h"

#include <memory>

#include "platform/ui/AlertView.h"

namespace yarvo {

platform::ui::AlertView* showOneButtonAlert(const std::string& title, const std::string& message,
                                            const std::string& buttonText) {
  auto alert = std::make_shared<platform::ui::AlertView>(title, message, buttonText, std::vector<std::string>{});
  alert->show();
  // An alert that did not show is released on return, so its pointer must not be handed out.
  return alert->isVisible() ? alert.get() : nullptr;
}

}  // namespace yarvo
