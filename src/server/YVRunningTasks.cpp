#include "server/YVRunningTasks.h"

#include <algorithm>
#include <vector>

#include "server/ModelContext.h"

namespace yarvo {

namespace {

struct RunningTasks {
  YVRunningTasks::RunningTaskHooks hooks;
  std::vector<const void*> tasks;  // in order of registration
};

RunningTasks& state() { return ModelContext::instance().part<RunningTasks>(); }

}  // namespace

void YVRunningTasks::setRunningTaskHooks(RunningTaskHooks hooks) { state().hooks = std::move(hooks); }

bool YVRunningTasks::shouldBeSleeping() {
  const auto& hook = state().hooks.shouldBeSleeping;
  return hook && hook();
}

void YVRunningTasks::addRunningTask(const void* task) {
  if (!task || isRunningTask(task) || shouldBeSleeping()) return;
  state().tasks.push_back(task);
  if (state().hooks.taskAdded) state().hooks.taskAdded();
}

void YVRunningTasks::removeRunningTask(const void* task) {
  if (!ModelContext::current()) return;
  auto& tasks = state().tasks;
  auto it = std::find(tasks.begin(), tasks.end(), task);
  if (it == tasks.end()) return;
  tasks.erase(it);
  if (tasks.empty() && state().hooks.allTasksEnded) state().hooks.allTasksEnded();
}

void YVRunningTasks::cancelRunningTasks() { state().tasks.clear(); }

bool YVRunningTasks::hasRunningTask() { return !state().tasks.empty(); }

bool YVRunningTasks::isRunningTask(const void* task) {
  const auto& tasks = state().tasks;
  return std::find(tasks.begin(), tasks.end(), task) != tasks.end();
}

}  // namespace yarvo
