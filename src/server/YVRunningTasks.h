#pragma once

#include <functional>

namespace yarvo {

// The loads that keep the application alive in the background (list models
// register while they load). These are class operations of the application
// delegate, which derives from this class and installs the hooks; the
// model reaches them here without knowing the shell. Members are identities
// only: the list does not own them, and each removes itself when it goes.
// Main thread only.
class YVRunningTasks {
 public:
  struct RunningTaskHooks {
    // YES while the application sleeps or only finishes list loads; no new
    // task is registered then.
    std::function<bool()> shouldBeSleeping;
    // A task was registered (the shell keeps the application alive).
    std::function<void()> taskAdded;
    // The last task was withdrawn.
    std::function<void()> allTasksEnded;
  };
  static void setRunningTaskHooks(RunningTaskHooks hooks);

  // Registers the task unless it is registered already or the application
  // should be sleeping.
  static void addRunningTask(const void* task);
  // Withdraws the task; nothing when it is not registered.
  static void removeRunningTask(const void* task);
  // Forgets every task (the background time ran out).
  static void cancelRunningTasks();
  static bool hasRunningTask();
  static bool isRunningTask(const void* task);
  static bool shouldBeSleeping();

 protected:
  YVRunningTasks() = default;
};

}  // namespace yarvo
