#pragma once

#include <string>

namespace yarvo {

namespace platform::ui {
class AlertView;
}

// The application's one-button alert: the title and message with one
// cancel button of the given text and no delegate, over the key window.
// The alert keeps itself alive while it shows; the caller does not own
// it. Null when there is no key window to show it over. Main thread.
platform::ui::AlertView* showOneButtonAlert(const std::string& title, const std::string& message,
                                            const std::string& buttonText);

}  // namespace yarvo
