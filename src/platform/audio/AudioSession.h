#pragma once

#include <cstdint>
#include <functional>

#include "platform/audio/AudioTypes.h"

namespace yarvo::platform::audio {

// The process's audio session: its category, whether it is active, and the
// interruptions (another program taking the sound output) it is told of.
//
// The desktop's sound server does not interrupt programs the way a phone's
// call does, so interruptions come only from simulateInterruption(), the test
// hook; everything else works as on a device that is never interrupted.
// Thread-safe; listeners are called on the main thread.
class AudioSession final {
 public:
  enum class Category { SoloAmbient, Ambient, Playback };
  enum class InterruptionState { Begin, End };
  // Flag of an interruption's end: the program may resume playing.
  static constexpr uint32_t kInterruptionFlagShouldResume = 1;

  using InterruptionListener = std::function<void(InterruptionState state, uint32_t flags)>;
  using OtherAudioListener = std::function<void(bool otherAudioIsPlaying)>;
  using ListenerId = uint64_t;

  static AudioSession& shared();

  Status setCategory(Category category);
  Category category() const;

  // Activates or deactivates the session; always succeeds here.
  Status setActive(bool active);
  bool isActive() const;

  // Preferred size of the sound output's buffer, in seconds (> 0); a hint.
  Status setPreferredIOBufferDuration(double seconds);
  double preferredIOBufferDuration() const;

  // Whether another program plays sound now; the desktop does not tell us, so
  // this answers false unless a test said otherwise.
  bool otherAudioIsPlaying() const;

  // Listeners stay until removed; removing an unknown id does nothing.
  ListenerId addInterruptionListener(InterruptionListener listener);
  void removeInterruptionListener(ListenerId id);
  ListenerId addOtherAudioListener(OtherAudioListener listener);
  void removeOtherAudioListener(ListenerId id);

  // Test hooks: deliver an interruption (or a change of other audio) to
  // every listener, in the order they were added, on the main thread; from
  // the main thread they run before the call returns. A Begin deactivates
  // the session.
  void simulateInterruption(InterruptionState state, uint32_t flags = 0);
  void simulateOtherAudioPlaying(bool playing);

  // Back to a fresh session with no listeners (tests).
  void resetForTesting();

  AudioSession(const AudioSession&) = delete;
  AudioSession& operator=(const AudioSession&) = delete;

 private:
  AudioSession();
  ~AudioSession();
  struct State;
  State* m_state;
};

}  // namespace yarvo::platform::audio
