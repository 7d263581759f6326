#pragma once

#include <string>

namespace yarvo {

// Settings of the built-in player: whether it runs and its bitrate limits.
class BVSPlaybackSettings {
 public:
  // Announces the new value, then stores it as a boolean, written at once.
  static void enablePlayback(bool on);
  // True only when "enablePlayback" is stored as a true number.
  static bool playbackEnabled();
  // Registers the bitrate defaults (WiFi 0, cellular 128 kbps), announcing each.
  static void setDefaults();
  static void executeSettingsKey(const std::string& key, int value);
  static const void* classIdentity();

  BVSPlaybackSettings() = delete;
};

}  // namespace yarvo
