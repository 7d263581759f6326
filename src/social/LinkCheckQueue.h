#pragma once

#include <cstddef>
#include <deque>
#include <memory>

namespace yarvo {

class LinkChecker;

// The queue of link checks: at most kMaxRunning run at once (each one
// HEAD exchange on the main loop), the rest wait in the order they came.
// A check that ends makes room for the next. Main thread only.
class LinkCheckQueue final {
 public:
  static constexpr size_t kMaxRunning = 4;

  // The model context's queue.
  static LinkCheckQueue& shared();

  // Starts the check now when there is room, else keeps it waiting.
  void add(std::shared_ptr<LinkChecker> checker);
  size_t running() const { return m_running; }
  size_t waiting() const { return m_waiting.size(); }

 private:
  void startWaiting();

  std::deque<std::shared_ptr<LinkChecker>> m_waiting;
  size_t m_running = 0;
};

}  // namespace yarvo
