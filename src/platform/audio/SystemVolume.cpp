/*
 * Reads and sets the default output's volume through PulseAudio, and tells observers when it
 * changes. Requests run on libpulse's own thread; the calling thread takes the loop lock, sends a
 * request and waits until a callback signals the result. Changes on the server arrive as
 * subscription events, are read anew and passed to the main thread, where announce() calls the
 * observers. When the server cannot be used, a value kept in the process takes its place and
 * setVolume() announces it directly.
 */
#include "platform/audio/SystemVolume.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"

namespace yarvo::platform::audio {

namespace {

// Waits for pulse operations at most this long; the sound server is local.
constexpr int kWaitMs = 2000;

// The connection to the sound server: a libpulse context on its own threaded
// main loop, made on first use and kept for the process (never torn down, so
// no callback outlives it). All pulse calls happen with the loop locked.
class PulseVolume {
 public:
  static PulseVolume& get() {
    static PulseVolume* instance = new PulseVolume;
    return *instance;
  }

  // m_ready is written only in the constructor, so it can be read without the loop lock.
  bool connected() const { return m_ready; }

  // Asks the server for the default output's volume; false without a server.
  bool fetch(float& out) {
    if (!m_ready) return false;
    pa_threaded_mainloop_lock(m_loop);
    bool ok = refreshLocked();
    // out is written on success alone; the caller's value stands otherwise.
    if (ok) out = m_volume;
    pa_threaded_mainloop_unlock(m_loop);
    return ok;
  }

  bool set(float volume) {
    if (!m_ready) return false;
    pa_threaded_mainloop_lock(m_loop);
    // Asked anew each time, as the default output may have changed. It also supplies the name and
    // channel count used below.
    bool ok = refreshLocked() && m_channels > 0;
    if (ok) {
      pa_cvolume cv;
      // Gives all channels the same level, so a balance between them is not kept. PA_VOLUME_NORM
      // is 100 percent, 65536, so 0.5 becomes 32768.
      pa_cvolume_set(&cv, m_channels, pa_volume_t(std::lround(double(volume) * PA_VOLUME_NORM)));
      // Cleared before the request is made. The callback cannot run until the wait lets go of the
      // loop lock, so its result is not overwritten.
      m_done = false;
      m_success = false;
      pa_operation* op = pa_context_set_sink_volume_by_name(m_context, m_sink.c_str(), &cv, &PulseVolume::onSuccess, this);
      // m_done says a reply came, m_success what it said; both are needed.
      ok = waitLocked(op) && m_success;
      if (ok) m_volume = volume;
    }
    pa_threaded_mainloop_unlock(m_loop);
    return ok;
  }

  // Called on the main thread after the server's volume changed.
  void setChangeHandler(std::function<void(float)> handler) { m_onChange = std::move(handler); }

 private:
  PulseVolume() {
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop) return;
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "yarvo");
    if (!m_context) return;
    pa_context_set_state_callback(m_context, &PulseVolume::onState, this);
    // Locked before the loop starts, so state changes are handled while this thread waits and
    // their signals are not missed.
    pa_threaded_mainloop_lock(m_loop);
    if (pa_threaded_mainloop_start(m_loop) < 0 ||
        pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
      pa_threaded_mainloop_unlock(m_loop);
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    for (;;) {
      const pa_context_state_t state = pa_context_get_state(m_context);
      if (state == PA_CONTEXT_READY) {
        m_ready = true;
        break;
      }
      if (!PA_CONTEXT_IS_GOOD(state) || std::chrono::steady_clock::now() > deadline) break;
      pa_threaded_mainloop_wait(m_loop);
    }
    if (m_ready) {
      // Subscribed once the context is ready, as requests need a live connection. Sink events
      // cover volume changes, server events a change of default output.
      pa_context_set_subscribe_callback(m_context, &PulseVolume::onEvent, this);
      pa_operation* op = pa_context_subscribe(
          m_context, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER), nullptr, nullptr);
      if (op) pa_operation_unref(op);
    }
    pa_threaded_mainloop_unlock(m_loop);
  }

  // Waits for one operation and takes over the caller's reference to it. Needs the loop locked and
  // m_done cleared beforehand; the wait releases the lock meanwhile, which lets the callback run.
  // An operation that ends without its callback, as when the connection drops, leaves m_done false
  // and so answers false.
  bool waitLocked(pa_operation* op) {
    if (!op) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (!m_done && pa_operation_get_state(op) == PA_OPERATION_RUNNING) {
      if (std::chrono::steady_clock::now() > deadline) {
        pa_operation_cancel(op);
        break;
      }
      pa_threaded_mainloop_wait(m_loop);
    }
    pa_operation_unref(op);
    return m_done;
  }

  // Two requests in a row: the server info names the default output, then that name is looked up
  // for channels and volume. Name and channel count are cleared first, so an old answer cannot
  // pass for a new one. Needs the loop locked.
  bool refreshLocked() {
    m_done = false;
    m_sink.clear();
    if (!waitLocked(pa_context_get_server_info(m_context, &PulseVolume::onServer, this)) || m_sink.empty())
      return false;
    m_done = false;
    m_channels = 0;
    return waitLocked(pa_context_get_sink_info_by_name(m_context, m_sink.c_str(), &PulseVolume::onSink, this)) &&
           m_channels > 0;
  }

  static void onState(pa_context*, void* self) { pa_threaded_mainloop_signal(static_cast<PulseVolume*>(self)->m_loop, 0); }

  static void onSuccess(pa_context*, int success, void* data) {
    auto* self = static_cast<PulseVolume*>(data);
    self->m_success = success != 0;
    self->m_done = true;
    pa_threaded_mainloop_signal(self->m_loop, 0);
  }

  static void onServer(pa_context*, const pa_server_info* info, void* data) {
    auto* self = static_cast<PulseVolume*>(data);
    if (info && info->default_sink_name) self->m_sink = info->default_sink_name;
    self->m_done = true;
    pa_threaded_mainloop_signal(self->m_loop, 0);
  }

  static void onSink(pa_context*, const pa_sink_info* info, int eol, void* data) {
    auto* self = static_cast<PulseVolume*>(data);
    if (info && !eol) {
      self->m_channels = info->volume.channels;
      // The mean of the channels stands for the output: 32768 and 65536 average 49152, which is
      // 0.75.
      self->m_volume = float(pa_cvolume_avg(&info->volume)) / float(PA_VOLUME_NORM);
    }
    // libpulse calls once per entry and once more with eol set. For an unknown name the eol call
    // comes alone; it still ends the wait, and the channel count of 0 marks the failure.
    if (eol || info) {
      self->m_done = true;
      pa_threaded_mainloop_signal(self->m_loop, 0);
    }
  }

  // A change on the server: read the default output's volume anew (on the
  // loop's thread, without waiting) and tell the main thread.
  static void onEvent(pa_context* c, pa_subscription_event_type_t, uint32_t, void* data) {
    // Waiting here would block the very thread that delivers replies, so the second request is
    // sent from the first one's callback. m_sink, m_done and m_volume are left alone, as another
    // thread may be waiting on them.
    auto* self = static_cast<PulseVolume*>(data);
    pa_operation* op = pa_context_get_server_info(
        c,
        [](pa_context* c2, const pa_server_info* info, void* d) {
          if (!info || !info->default_sink_name) return;
          pa_operation* op2 = pa_context_get_sink_info_by_name(
              c2, info->default_sink_name,
              [](pa_context*, const pa_sink_info* sink, int eol, void* d2) {
                if (!sink || eol) return;
                auto* me = static_cast<PulseVolume*>(d2);
                const float v = float(pa_cvolume_avg(&sink->volume)) / float(PA_VOLUME_NORM);
                performOnMain([me, v] {
                  if (me->m_onChange) me->m_onChange(v);
                });
              },
              d);
          if (op2) pa_operation_unref(op2);
        },
        self);
    if (op) pa_operation_unref(op);
  }

  pa_threaded_mainloop* m_loop = nullptr;
  pa_context* m_context = nullptr;
  bool m_ready = false;
  // Results of the operation being waited for (loop locked).
  bool m_done = false;
  bool m_success = false;
  std::string m_sink;
  uint8_t m_channels = 0;
  float m_volume = 1.0f;
  std::function<void(float)> m_onChange;  // main thread
};

struct Observers {
  std::map<SystemVolume::ObserverId, SystemVolume::Observer> list;
  SystemVolume::ObserverId next = 1;
  float standIn = 1.0f;
  // Negative, outside the volume range, to mark that no value is known yet.
  float lastAnnounced = -1.0f;
  bool hooked = false;
};

Observers& observers() {
  static Observers* o = new Observers;
  return *o;
}

void announce(float volume) {
  auto& o = observers();
  // Drops repeats, such as an event for a sink change that left the volume alone: 0.50002 after
  // 0.5 is ignored.
  if (std::fabs(volume - o.lastAnnounced) < 1e-4f) return;
  // Stored before the observers run, so one that announces the same value again does not recurse.
  o.lastAnnounced = volume;
  // Copied: an observer may add or remove observers.
  const auto list = o.list;
  // An observer removed during this round is still called from the copy; one added waits for the
  // next change.
  for (const auto& [id, observer] : list)
    if (observer) observer(volume);
}

PulseVolume& pulse() {
  auto& p = PulseVolume::get();
  auto& o = observers();
  // The handler is set once, on first use, so it is in place before any caller relies on changes.
  if (!o.hooked) {
    o.hooked = true;
    p.setChangeHandler([](float v) { announce(v); });
  }
  return p;
}

}  // namespace

float SystemVolume::volume() {
  float v = 0;
  if (pulse().fetch(v)) return v;
  return observers().standIn;
}

bool SystemVolume::setVolume(float volume) {
  // NaN is handled first because std::clamp would let it through. 1.7 becomes 1.0.
  volume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
  // Kept even when the server takes the value, so a later failed fetch answers the last volume set
  // here.
  observers().standIn = volume;
  const bool ok = pulse().set(volume);
  // After a success the server's own change event reaches the observers; after a failure no event
  // would come.
  if (!ok) announce(volume);
  return ok;
}

bool SystemVolume::isSystemValue() { return pulse().connected(); }

SystemVolume::ObserverId SystemVolume::addObserver(Observer observer) {
  // Connects and hooks up change events even if the volume was not asked for before.
  pulse();
  auto& o = observers();
  const ObserverId id = o.next++;
  o.list.emplace(id, std::move(observer));
  // Sets the starting point for comparison, so an event that repeats the present volume calls
  // nobody. The new observer is not called with it.
  if (o.lastAnnounced < 0) o.lastAnnounced = volume();
  return id;
}

void SystemVolume::removeObserver(ObserverId id) { observers().list.erase(id); }

}  // namespace yarvo::platform::audio
