/*
 * Waits with poll() on the descriptors of the scheduled streams plus an eventfd, and passes ready
 * events to ReadStream::handleReady. stop() and wakeUp() end a wait by writing to the eventfd;
 * stop() also leaves a flag that runFor consumes. The stream list has no lock, so it belongs to
 * the loop's own thread.
 */
#include "platform/audio/StreamRunLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

#include "platform/audio/ReadStream.h"

namespace yarvo::platform::audio {

struct StreamRunLoop::State {
  std::vector<ReadStream*> streams;
  int wakeFd = -1;
  std::atomic<bool> stopRequested{false};
};

StreamRunLoop::StreamRunLoop() : m_state(std::make_unique<State>()) {
  m_state->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

StreamRunLoop::~StreamRunLoop() {
  if (m_state->wakeFd >= 0) ::close(m_state->wakeFd);
}

StreamRunLoop& StreamRunLoop::current() {
  thread_local StreamRunLoop loop;
  return loop;
}

void StreamRunLoop::add(ReadStream* stream) { m_state->streams.push_back(stream); }

void StreamRunLoop::remove(ReadStream* stream) {
  auto& v = m_state->streams;
  // Takes out every entry for the stream, so one added twice is gone after one call; an unknown
  // stream changes nothing.
  v.erase(std::remove(v.begin(), v.end(), stream), v.end());
}

bool StreamRunLoop::hasSources() const { return !m_state->streams.empty(); }

void StreamRunLoop::stop() {
  // The flag is set before the wake, so the loop finds it when poll() returns.
  m_state->stopRequested = true;
  wakeUp();
}

void StreamRunLoop::wakeUp() {
  if (m_state->wakeFd < 0) return;
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(m_state->wakeFd, &one, sizeof one);
}

StreamRunLoop::RunResult StreamRunLoop::runFor(double seconds, bool returnAfterSourceHandled) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (;;) {
    // The exchange clears the request, so one stop() ends one run. It is tested before the empty
    // list, so Stopped wins over Finished.
    if (m_state->stopRequested.exchange(false)) return RunResult::Stopped;
    if (m_state->streams.empty()) return RunResult::Finished;
    // Rebuilt on each pass because clients may change the list. Slot 0 is the eventfd with a null
    // owner, which keeps fds[i] and owners[i] in step.
    std::vector<pollfd> fds;
    std::vector<ReadStream*> owners;
    fds.push_back({m_state->wakeFd, POLLIN, 0});
    owners.push_back(nullptr);
    for (ReadStream* s : m_state->streams) {
      const int fd = s->pollDescriptor();
      if (fd < 0) continue;
      fds.push_back({fd, s->pollEvents(), 0});
      owners.push_back(s);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Whole milliseconds are counted, so 0.4 ms left is 0 and ends the run.
    if (left <= 0) return RunResult::TimedOut;
    // The cap keeps the value within int; a longer wait goes round again against the same
    // deadline.
    const int n = ::poll(fds.data(), fds.size(), int(std::min<long long>(left, 1000 * 1000)));
    if (n < 0 && errno != EINTR) return RunResult::TimedOut;
    if (n <= 0) continue;
    if (fds[0].revents & POLLIN) {
      uint64_t drained;
      // One read resets the counter, so several wakeUp() calls cost one pass.
      [[maybe_unused]] const ssize_t r = ::read(m_state->wakeFd, &drained, sizeof drained);
    }
    bool handled = false;
    for (size_t i = 1; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      ReadStream* s = owners[i];
      // A client may unschedule streams (itself included) while it runs.
      if (std::find(m_state->streams.begin(), m_state->streams.end(), s) == m_state->streams.end()) continue;
      s->handleReady(fds[i].revents);
      handled = true;
    }
    // Tested after the whole pass, so several ready streams may be served before returning.
    if (handled && returnAfterSourceHandled) return RunResult::HandledSource;
  }
}

}  // namespace yarvo::platform::audio
