#pragma once

namespace yarvo {

// Everything the model asks of the layers above it, wired in one place:
// the settings' start-up announcements, Now Playing's re-initialisation,
// the built-in player, the built-in main-menu items, the system volume,
// the running tasks' sleep queries, the password dialog, the server
// model's screens and the menu table's calls into the shell. Main thread.
class ShellHooks {
 public:
  static void install();

  ShellHooks() = delete;
};

}  // namespace yarvo
