/*
 * Keeps the session's settings and listener lists in one heap-allocated State behind a single
 * mutex. The setters only record values for the getters to answer; no sound device is touched
 * here. The two simulate methods change the state under the lock, note the ids of the listeners
 * registered at that moment, then call them one at a time with the lock released, so a listener
 * can call back into the session without deadlock.
 */
#include "platform/audio/AudioSession.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/foundation/MainThread.h"

namespace yarvo::platform::audio {

struct AudioSession::State {
  mutable std::mutex mutex;
  Category category = Category::SoloAmbient;
  bool active = false;
  double bufferDuration = 0.023;
  bool otherAudio = false;
  // One counter serves both maps, so an interruption listener and an other-audio listener never
  // hold the same id, and an id given to the wrong remove method erases nothing. Counting starts
  // at 1, so 0 is not handed out.
  ListenerId nextId = 1;
  std::map<ListenerId, InterruptionListener> interruptionListeners;
  std::map<ListenerId, OtherAudioListener> otherAudioListeners;
};

AudioSession::AudioSession() : m_state(new State) {}
AudioSession::~AudioSession() { delete m_state; }

AudioSession& AudioSession::shared() {
  // Never destroyed: listeners may be called from work queued at exit.
  static AudioSession* session = new AudioSession;
  return *session;
}

Status AudioSession::setCategory(Category category) {
  std::lock_guard lock(m_state->mutex);
  m_state->category = category;
  return kNoError;
}

AudioSession::Category AudioSession::category() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->category;
}

Status AudioSession::setActive(bool active) {
  std::lock_guard lock(m_state->mutex);
  m_state->active = active;
  return kNoError;
}

bool AudioSession::isActive() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->active;
}

Status AudioSession::setPreferredIOBufferDuration(double seconds) {
  // The comparison is negated so that NaN, for which every comparison is false, is refused along
  // with zero and negative values.
  if (!(seconds > 0)) return kSessionErrInvalidParameter;
  std::lock_guard lock(m_state->mutex);
  m_state->bufferDuration = seconds;
  return kNoError;
}

double AudioSession::preferredIOBufferDuration() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->bufferDuration;
}

bool AudioSession::otherAudioIsPlaying() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->otherAudio;
}

AudioSession::ListenerId AudioSession::addInterruptionListener(InterruptionListener listener) {
  std::lock_guard lock(m_state->mutex);
  const ListenerId id = m_state->nextId++;
  m_state->interruptionListeners.emplace(id, std::move(listener));
  return id;
}

void AudioSession::removeInterruptionListener(ListenerId id) {
  std::lock_guard lock(m_state->mutex);
  m_state->interruptionListeners.erase(id);
}

AudioSession::ListenerId AudioSession::addOtherAudioListener(OtherAudioListener listener) {
  std::lock_guard lock(m_state->mutex);
  const ListenerId id = m_state->nextId++;
  m_state->otherAudioListeners.emplace(id, std::move(listener));
  return id;
}

void AudioSession::removeOtherAudioListener(ListenerId id) {
  std::lock_guard lock(m_state->mutex);
  m_state->otherAudioListeners.erase(id);
}

void AudioSession::simulateInterruption(InterruptionState state, uint32_t flags) {
  auto deliver = [this, state, flags] {
    std::vector<ListenerId> ids;
    {
      std::lock_guard lock(m_state->mutex);
      // Changed before the listeners run, so the first one called after a Begin already finds
      // isActive() false. An End leaves the flag alone; becoming active again takes a
      // setActive(true).
      if (state == InterruptionState::Begin) m_state->active = false;
      for (const auto& [id, listener] : m_state->interruptionListeners) ids.push_back(id);
    }
    // Looked up one by one, so a listener may remove itself or others; the
    // lock is not held while a listener runs.
    for (ListenerId id : ids) {
      InterruptionListener listener;
      {
        std::lock_guard lock(m_state->mutex);
        auto it = m_state->interruptionListeners.find(id);
        if (it == m_state->interruptionListeners.end()) continue;
        // Running a copy keeps the callable alive even when the listener removes its own map entry
        // during the call.
        listener = it->second;
      }
      if (listener) listener(state, flags);
    }
  };
  if (isMainThread()) deliver();
  else performOnMain(deliver);
}

void AudioSession::simulateOtherAudioPlaying(bool playing) {
  auto deliver = [this, playing] {
    std::vector<ListenerId> ids;
    {
      std::lock_guard lock(m_state->mutex);
      // Only a change is announced: from a fresh session, the calls true, true, false reach the
      // listeners twice.
      if (m_state->otherAudio == playing) return;
      m_state->otherAudio = playing;
      for (const auto& [id, listener] : m_state->otherAudioListeners) ids.push_back(id);
    }
    for (ListenerId id : ids) {
      OtherAudioListener listener;
      {
        std::lock_guard lock(m_state->mutex);
        auto it = m_state->otherAudioListeners.find(id);
        if (it == m_state->otherAudioListeners.end()) continue;
        listener = it->second;
      }
      if (listener) listener(playing);
    }
  };
  if (isMainThread()) deliver();
  else performOnMain(deliver);
}

// nextId is left counting, so an id kept from before the reset cannot remove a listener added
// after it.
void AudioSession::resetForTesting() {
  std::lock_guard lock(m_state->mutex);
  m_state->category = Category::SoloAmbient;
  m_state->active = false;
  m_state->bufferDuration = 0.023;
  m_state->otherAudio = false;
  m_state->interruptionListeners.clear();
  m_state->otherAudioListeners.clear();
}

}  // namespace yarvo::platform::audio
