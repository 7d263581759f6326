/*
 * Keeps the identities of running loads in the model context and tells the shell when one is added
 * and when the last one ends.
 */
#include "server/YVRunningTasks.h"

#include <algorithm>
#include <vector>

#include "server/ModelContext.h"

namespace yarvo {

namespace {

// A part of the model context.
struct RunningTasks {
  std::vector<const void*> tasks;  // in order of registration
};

RunningTasks& state() { return ModelContext::instance().part<RunningTasks>(); }

}  // namespace

bool YVRunningTasks::shouldBeSleeping() { return ModelContext::instance().shell().shouldBeSleeping(); }

void YVRunningTasks::addRunningTask(const void* task) {
  if (!task || isRunningTask(task) || shouldBeSleeping()) return;
  state().tasks.push_back(task);
  ModelContext::instance().shell().runningTaskAdded();
}

void YVRunningTasks::removeRunningTask(const void* task) {
  // A task may withdraw itself after the model context has gone; then there is no list to change.
  if (!ModelContext::current()) return;
  auto& tasks = state().tasks;
  auto it = std::find(tasks.begin(), tasks.end(), task);
  // After cancelRunningTasks the tasks still withdraw one by one; they end here, so the shell gets
  // no report that all have ended.
  if (it == tasks.end()) return;
  tasks.erase(it);
  // A teardown tells the shell nothing: the screens may have gone.
  ModelContext& context = ModelContext::instance();
  if (tasks.empty() && !context.isTearingDown()) context.shell().allRunningTasksEnded();
}

void YVRunningTasks::cancelRunningTasks() { state().tasks.clear(); }

bool YVRunningTasks::hasRunningTask() { return !state().tasks.empty(); }

bool YVRunningTasks::isRunningTask(const void* task) {
  const auto& tasks = state().tasks;
  return std::find(tasks.begin(), tasks.end(), task) != tasks.end();
}

}  // namespace yarvo
