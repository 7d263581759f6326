/*
 * Holds delayed and repeating calls in one queue sorted by due time and then by id, so calls due
 * at the same moment run in the order they were added. Each change to the queue is followed by
 * rearm, which sets a single Qt timer for the front entry; its timeout calls runDue, which runs
 * the due entries and arms the timer again. On the virtual clock that timer stays stopped and
 * advance moves time by hand. Nothing here locks, so all use must stay on one thread.
 */
#include "platform/foundation/Scheduler.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace yarvo::platform {

// One single-shot Qt timer armed at the earliest due time. Created lazily,
// once a Qt application object exists.
struct Scheduler::Waker {
  QTimer timer;
};

Scheduler& Scheduler::main() {
  static Scheduler* instance = new Scheduler();  // lives for the process
  return *instance;
}

// Both are defined here because the unique_ptr member needs the complete Waker type.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

double Scheduler::now() const {
  if (m_virtual) return m_virtualNow;
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Scheduler::CallId Scheduler::insert(Entry entry) {
  entry.id = m_nextId++;
  // The id and due time are copied out first, because the entry is moved away in the call that
  // also builds its key.
  const CallId id = entry.id;
  const double due = entry.due;
  m_queue.emplace(std::make_pair(due, id), std::move(entry));
  rearm();
  return id;
}

Scheduler::CallId Scheduler::after(double delaySeconds, std::function<void()> fn) {
  Entry e;
  // A negative delay counts as zero; even then the call runs from runDue, not from inside this
  // method.
  e.due = now() + std::max(0.0, delaySeconds);
  e.guard = immortalToken();
  e.fn = std::move(fn);
  return insert(std::move(e));
}

Scheduler::CallId Scheduler::performAfter(const Trackable* target, const std::string& operation,
                                          double delaySeconds, std::function<void()> fn,
                                          const Value& argument) {
  Entry e;
  e.due = now() + std::max(0.0, delaySeconds);
  e.target = target;
  e.operation = operation;
  e.argument = argument;
  e.guard = target ? target->lifeToken() : immortalToken();
  e.fn = std::move(fn);
  return insert(std::move(e));
}

Scheduler::CallId Scheduler::performAfterCancellingPrevious(const Trackable* target,
                                                            const std::string& operation,
                                                            double delaySeconds,
                                                            std::function<void()> fn,
                                                            const Value& argument) {
  cancelPrevious(target, operation);
  return performAfter(target, operation, delaySeconds, std::move(fn), argument);
}

Scheduler::CallId Scheduler::every(double intervalSeconds, const Trackable* target,
                                   const std::string& operation, std::function<void()> fn) {
  Entry e;
  // The floor keeps the interval above zero: runDue takes a positive interval as the mark of a
  // repeating timer and divides by it.
  e.interval = std::max(0.001, intervalSeconds);
  e.due = now() + e.interval;
  e.target = target;
  e.operation = operation;
  e.guard = target ? target->lifeToken() : immortalToken();
  e.fn = std::move(fn);
  return insert(std::move(e));
}

void Scheduler::eraseIf(const std::function<bool(const Entry&)>& match) {
  for (auto it = m_queue.begin(); it != m_queue.end();) {
    if (match(it->second)) {
      it = m_queue.erase(it);
    } else {
      ++it;
    }
  }
  rearm();
}

// A one-time call that is already running has left the queue, so cancelling it does nothing. A
// repeating timer is back in the queue while it runs, so its own callback can stop it here.
void Scheduler::cancel(CallId id) {
  eraseIf([id](const Entry& e) { return e.id == id; });
}

void Scheduler::cancelPrevious(const void* target, const std::string& operation) {
  eraseIf([&](const Entry& e) { return e.target == target && e.operation == operation; });
}

void Scheduler::cancelPrevious(const void* target, const std::string& operation, const Value& argument) {
  eraseIf([&](const Entry& e) {
    return e.target == target && e.operation == operation && e.argument == argument;
  });
}

void Scheduler::cancelAll(const void* target) {
  // Unbound calls all carry a null target, so without this check a null would cancel every one of
  // them.
  if (!target) return;
  eraseIf([target](const Entry& e) { return e.target == target; });
}

bool Scheduler::isPending(CallId id) const {
  return std::any_of(m_queue.begin(), m_queue.end(), [id](const auto& kv) { return kv.second.id == id; });
}

bool Scheduler::isPending(const void* target, const std::string& operation) const {
  return std::any_of(m_queue.begin(), m_queue.end(), [&](const auto& kv) {
    // A call whose target is gone stays queued until it falls due, so it is left out here, while
    // pendingCount still counts it.
    return kv.second.target == target && kv.second.operation == operation && !kv.second.guard.expired();
  });
}

size_t Scheduler::pendingCount() const { return m_queue.size(); }

void Scheduler::useVirtualClock(bool on) {
  if (on == m_virtual) return;
  // Read on the old clock, before the switch: a call due at 5003 when the clock shows 5000 gets
  // due time 3 on a virtual clock starting at 0.
  const double before = now();
  m_virtual = on;
  m_virtualNow = on ? 0.0 : m_virtualNow;
  // Keep every pending call's remaining delay across the switch.
  Queue moved;
  for (auto& kv : m_queue) {
    Entry e = std::move(kv.second);
    e.due = now() + std::max(0.0, e.due - before);
    const auto key = std::make_pair(e.due, e.id);
    moved.emplace(key, std::move(e));
  }
  m_queue.swap(moved);
  rearm();
}

void Scheduler::advance(double seconds) {
  if (!m_virtual) return;
  const double end = m_virtualNow + std::max(0.0, seconds);
  while (!m_queue.empty() && m_queue.begin()->first.first <= end) {
    // Time steps to each due time in turn, so a callback that reads now() or schedules a further
    // call works from its own moment and not from the end of the span.
    m_virtualNow = std::max(m_virtualNow, m_queue.begin()->first.first);
    runDue();
  }
  m_virtualNow = end;
}

void Scheduler::runDue() {
  // Each pass takes one due entry out before running it, so a callback may
  // schedule or cancel freely, including itself.
  const double limit = now();
  while (!m_queue.empty() && m_queue.begin()->first.first <= limit) {
    auto node = m_queue.extract(m_queue.begin());
    Entry& e = node.mapped();
    auto alive = e.guard.lock();
    // The target is gone, so the entry is dropped with its node; a repeating timer ends here too,
    // as it is put back only below.
    if (!alive) continue;
    // A copy, because the callback may cancel its own timer and so destroy the entry while it
    // runs.
    std::function<void()> fn = e.fn;
    if (e.interval > 0) {
      // A timer that fell behind fires once and keeps its phase: the missed
      // ticks are skipped, not run back to back in this pass.
      e.due += e.interval;
      // With interval 1, due time 10 and limit 13.5, due is first 11, then gains floor(2.5 + 1) =
      // 3 and becomes 14, the first tick after the limit.
      if (e.due <= limit) e.due += std::floor((limit - e.due) / e.interval + 1) * e.interval;
      node.key() = std::make_pair(e.due, e.id);
      m_queue.insert(std::move(node));
    }
    fn();
  }
  rearm();
}

void Scheduler::rearm() {
  // Calls queued before the application object exists just wait; the next rearm after its creation
  // starts the timer.
  if (m_virtual || !QCoreApplication::instance()) {
    if (m_waker) m_waker->timer.stop();
    return;
  }
  if (!m_waker) {
    m_waker = std::make_unique<Waker>();
    m_waker->timer.setSingleShot(true);
    m_waker->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_waker->timer, &QTimer::timeout, [this] { runDue(); });
  }
  if (m_queue.empty()) {
    m_waker->timer.stop();
    return;
  }
  const double wait = std::max(0.0, m_queue.begin()->first.first - now());
  // Adding 0.999 rounds up, so 10.2 ms becomes 11 and the timer does not aim before the due time.
  // The cap of a day keeps the number within an int; waking early is harmless, since runDue finds
  // nothing due and arms again.
  const int ms = static_cast<int>(std::min(wait * 1000.0 + 0.999, 24.0 * 3600 * 1000));
  m_waker->timer.start(ms);
}

}  // namespace yarvo::platform
