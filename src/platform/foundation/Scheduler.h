#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"

namespace yarvo::platform {

// Delayed calls and repeating timers on the main loop. Each call may carry a
// key (target, operation, argument) by which it is cancelled, and a guard:
// a call whose target is gone is dropped. Main thread only; other threads
// hand work over with performOnMain first.
//
// The clock is real (steady time, Qt timers wake the loop) or virtual: tests
// switch to the virtual clock and advance it, which runs every call that
// falls due, in order of due time, without waiting.
class Scheduler final {
 public:
  using CallId = uint64_t;

  static Scheduler& main();

  // Seconds on the scheduler's clock (steady; arbitrary origin).
  double now() const;

  // Runs fn once, delay seconds from now. Returns an id for cancel().
  CallId after(double delaySeconds, std::function<void()> fn);

  // A delayed call keyed by target and operation (and argument, which may be
  // null), guarded by the target's life.
  CallId performAfter(const Trackable* target, const std::string& operation, double delaySeconds,
                      std::function<void()> fn, const Value& argument = Value());

  // Cancels the pending calls of target and operation first, so that the call
  // is pending at most once.
  CallId performAfterCancellingPrevious(const Trackable* target, const std::string& operation,
                                        double delaySeconds, std::function<void()> fn,
                                        const Value& argument = Value());

  // A repeating timer: fn runs every interval seconds until cancelled or its
  // target is gone. A null target makes an unguarded timer.
  CallId every(double intervalSeconds, const Trackable* target, const std::string& operation,
               std::function<void()> fn);

  void cancel(CallId id);
  // Cancels by target and operation (any argument).
  void cancelPrevious(const void* target, const std::string& operation);
  // Cancels by target, operation and an equal argument.
  void cancelPrevious(const void* target, const std::string& operation, const Value& argument);
  void cancelAll(const void* target);

  bool isPending(CallId id) const;
  bool isPending(const void* target, const std::string& operation) const;
  size_t pendingCount() const;

  // Virtual clock, for tests. advance() runs due calls, each at its own due
  // time; calls scheduled meanwhile run too when they fall inside the span.
  void useVirtualClock(bool on);
  bool usesVirtualClock() const { return m_virtual; }
  void advance(double seconds);

  // Runs every call that is due now; the loop driver calls it.
  void runDue();

  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

 private:
  Scheduler();
  ~Scheduler();

  struct Entry {
    CallId id = 0;
    double due = 0;
    double interval = 0;  // > 0 for repeating timers
    const void* target = nullptr;
    std::string operation;
    Value argument;
    std::weak_ptr<const void> guard;
    std::function<void()> fn;
  };
  using Queue = std::multimap<std::pair<double, CallId>, Entry>;

  CallId insert(Entry entry);
  void eraseIf(const std::function<bool(const Entry&)>& match);
  void rearm();

  Queue m_queue;
  CallId m_nextId = 1;
  bool m_virtual = false;
  double m_virtualNow = 0;
  struct Waker;
  std::unique_ptr<Waker> m_waker;
};

}  // namespace yarvo::platform
