#pragma once

#include <functional>
#include <memory>

namespace yarvo::platform::desktop {

// The desktop's screen saver on the session bus (org.freedesktop.ScreenSaver):
// keeping it away while the application asks, and hearing when the screen
// locks or unlocks. Without a session bus or a screen saver service both
// do nothing. Main thread only.
class ScreenSaver final {
 public:
  // Keeps the screen saver away (Inhibit) until allowed again (UnInhibit);
  // asking twice holds one inhibition.
  static void setInhibited(bool inhibited);
  static bool isInhibited();

  // Calls the handler with true when the screen saver becomes active (the
  // screen locks) and false when it ends. One handler; null stops.
  static void watchActive(std::function<void(bool active)> handler);

  // Tests: forget the inhibition and the watch without telling the bus.
  static void resetForTesting();

  ScreenSaver() = delete;
};

}  // namespace yarvo::platform::desktop
