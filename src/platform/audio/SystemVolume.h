#pragma once

#include <cstdint>
#include <functional>

namespace yarvo::platform::audio {

// The system's music volume: the volume of the desktop's default sound output
// as the sound server keeps it, 0.0 to 1.0. Where no sound server answers, a
// volume of the process alone stands in (starting at 1.0), so callers work
// the same. Main thread only; observers are called on the main thread.
class SystemVolume final {
 public:
  using Observer = std::function<void(float volume)>;
  using ObserverId = uint64_t;

  static float volume();
  // Sets it (clamped to 0.0 to 1.0); answers false when the sound server
  // refused (the stand-in value changes anyway).
  static bool setVolume(float volume);
  // Whether the value comes from the sound server.
  static bool isSystemValue();

  // Called after every change, ours or the desktop's.
  static ObserverId addObserver(Observer observer);
  static void removeObserver(ObserverId id);
};

}  // namespace yarvo::platform::audio
