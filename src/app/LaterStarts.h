#pragma once

#include <memory>
#include <string>

namespace yarvo {

class YarvoAppAppDelegate;

namespace platform::desktop {
class SingleInstance;
}

// One running application per user: a later start hands its URL (or an
// empty text) to the running one over the local socket and leaves; the
// running one opens the URL as if it had been started with it.
class LaterStarts {
 public:
  // True when a running instance took the URL.
  static bool handOverToRunning(const std::string& url);
  // Listens for later starts; null when another instance listens.
  static std::unique_ptr<platform::desktop::SingleInstance> listen(YarvoAppAppDelegate& delegate);

  LaterStarts() = delete;
};

}  // namespace yarvo
