#pragma once

namespace yarvo {

// The loads that keep the application alive in the background (list models
// register while they load). These are class operations of the application
// delegate, which derives from this class; the model reaches them here
// without knowing the shell, and the list (kept by the model context) tells
// the shell through ModelShell. Members are identities only: the list does
// not own them, and each removes itself when it goes. Main thread only.
class YVRunningTasks {
 public:
  // Registers the task unless it is registered already or the application
  // should be sleeping.
  static void addRunningTask(const void* task);
  // Withdraws the task; nothing when it is not registered.
  static void removeRunningTask(const void* task);
  // Forgets every task (the background time ran out).
  static void cancelRunningTasks();
  static bool hasRunningTask();
  static bool isRunningTask(const void* task);
  // The shell's answer (ModelShell::shouldBeSleeping).
  static bool shouldBeSleeping();

 protected:
  YVRunningTasks() = default;
};

}  // namespace yarvo
