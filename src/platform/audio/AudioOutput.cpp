/*
 * Holds the process-wide choice of audio output behind one mutex, together with the tap and the
 * list of queues on the virtual clock. A new queue asks for the effective mode once. Playing
 * queues pass their samples through the tap, and advanceVirtualClock drives the listed queues. The
 * lock covers only reads and writes of this shared state; taps and waits on queues run after it is
 * released.
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioOutputRegistry.h"
#include "platform/audio/AudioQueueImpl.h"
#include "platform/audio/SystemSink.h"

namespace yarvo::platform::audio {

namespace {

struct Registry {
  std::mutex mutex;
  AudioOutput::Mode mode = AudioOutput::Mode::Automatic;
  AudioOutput::Tap tap;
  std::atomic<bool> hasTap{false};
  // Weak, so that being listed keeps no queue alive; expired entries stay until the next
  // advanceVirtualClock erases them.
  std::vector<std::weak_ptr<AudioQueueImpl>> virtualQueues;
};

Registry& registry() {
  // Never destroyed: queue threads may still tap while the process exits.
  static Registry* r = new Registry;
  return *r;
}

}  // namespace

void AudioOutput::setMode(Mode mode) {
  std::lock_guard lock(registry().mutex);
  registry().mode = mode;
}

AudioOutput::Mode AudioOutput::mode() {
  std::lock_guard lock(registry().mutex);
  return registry().mode;
}

AudioOutput::Mode AudioOutput::effectiveMode() {
  const Mode chosen = mode();
  if (chosen != Mode::Automatic) return chosen;
  // An unrecognised value matches none of these and falls through to the device check, as if the
  // variable were unset.
  if (const char* env = std::getenv("YARVO_AUDIO_OUTPUT")) {
    const std::string value = env;
    if (value == "system") return Mode::System;
    if (value == "null") return Mode::NullRealTime;
    if (value == "virtual") return Mode::NullVirtualClock;
    if (value == "unthrottled") return Mode::NullUnthrottled;
  }
  return systemOutputAvailable() ? Mode::System : Mode::NullRealTime;
}

void AudioOutput::setTap(Tap tap) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.hasTap = static_cast<bool>(tap);
  r.tap = std::move(tap);
}

bool AudioOutput::advanceVirtualClock(double seconds, double timeoutSeconds) {
  std::vector<std::shared_ptr<AudioQueueImpl>> queues;
  {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto& list = r.virtualQueues;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& q) { return q.expired(); }), list.end());
    for (const auto& weak : list)
      if (auto q = weak.lock()) queues.push_back(std::move(q));
  }
  std::vector<uint64_t> tickets;
  // Every queue gets its request before the first wait, so they all advance side by side.
  for (const auto& q : queues) tickets.push_back(q->requestAdvance(seconds));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  bool all = true;
  for (size_t i = 0; i < queues.size(); ++i) {
    // One deadline serves all queues: with a 10 s limit, if the first takes 4 s, the second has at
    // most 6 s left. Once time is up the rest are still asked, with a wait of 0.
    const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    if (!queues[i]->waitForTicket(tickets[i], std::max(left, 0.0))) all = false;
  }
  return all;
}

bool AudioOutput::systemOutputAvailable() { return SystemSink::available(); }

void AudioOutputRegistry::addVirtualQueue(const std::shared_ptr<AudioQueueImpl>& queue) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.virtualQueues.push_back(queue);
}

void AudioOutputRegistry::tap(uint64_t queueId, const AudioOutput::PcmFormat& format, const uint8_t* data,
                              size_t bytes) {
  auto& r = registry();
  // Spares each block of samples the mutex while no tap is set.
  if (!r.hasTap) return;
  AudioOutput::Tap tap;
  {
    std::lock_guard lock(r.mutex);
    // Calling a copy outside the lock lets a tap use setTap or mode without deadlock. A copy
    // already taken can still run after setTap has replaced it.
    tap = r.tap;
  }
  if (tap) tap(queueId, format, data, bytes);
}

}  // namespace yarvo::platform::audio
