#pragma once

#include "server/YVAppState.h"
#include "server/YVRunningTasks.h"

namespace yarvo {

// The application delegate: start-up, life cycle and the shell's access
// points. Its app-state, data-file and string-table operations come from
// YVAppState, and its running tasks from YVRunningTasks, so the shell and
// screens call them by this class's name.
class YarvoAppAppDelegate : public YVAppState, public YVRunningTasks {
 public:
  // Wires the model's hooks to the settings and the screens. Called once,
  // first thing at start-up.
  static void installModelHooks();

  // The first start-up steps: app data, the server search (which runs on
  // once the main loop does), string file. Answers a one-line summary of
  // what was loaded.
  static std::string startUp();

  YarvoAppAppDelegate() = delete;
};

}  // namespace yarvo
