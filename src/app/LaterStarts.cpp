/*
 * Hands a later start's URL to the running instance and, on the receiving side, opens it and
 * brings the window forward; both sides meet at the same default socket path.
 */
#include "app/LaterStarts.h"

#include "app/YarvoAppAppDelegate.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Window.h"

namespace yarvo {

bool LaterStarts::handOverToRunning(const std::string& url) {
  return platform::desktop::SingleInstance::handOver(platform::desktop::SingleInstance::defaultSocketPath(), url);
}

std::unique_ptr<platform::desktop::SingleInstance> LaterStarts::listen(YarvoAppAppDelegate& delegate) {
  const auto life = delegate.lifeToken();
  return platform::desktop::SingleInstance::listen(
      platform::desktop::SingleInstance::defaultSocketPath(), [&delegate, life](const std::string& url) {
        // The delegate is captured by reference, so the token has to be tested before it is
        // touched.
        if (!life.lock()) return;
        platform::logLine(url.empty() ? std::string("Started again") : "Started again with " + url);
        // An empty text is a start without a URL and just shows the window.
        if (!url.empty()) delegate.handleOpenURL(url);
        if (auto* window = delegate.window()) window->makeKeyAndVisible();
      });
}

}  // namespace yarvo
