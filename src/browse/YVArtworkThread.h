#pragma once

#include <functional>

namespace yarvo {

// The one artwork thread of the process, shared by the artwork loaders:
// cache file reads and writes, decoding and scaling. It starts on first
// use and runs for the life of the process, waiting for tasks; tasks run
// one after another in the order posted. A task hands its results to the
// main thread itself (platform::performOnMain). Any thread.
class YVArtworkThread final {
 public:
  // Queues the task; it must not throw.
  static void post(std::function<void()> task);
  // Waits until every task posted so far has run (tests, the benchmark).
  // Not on the artwork thread.
  static void drain();
  static bool isArtworkThread();

  YVArtworkThread() = delete;
};

}  // namespace yarvo
