#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "settings/SettingsRow.h"

namespace yarvo {

// Settings of the built-in player: whether it runs and its bitrate limits.
// The class operations of the player settings screen (BVSPlaybackSettings
// in settings/ui/screens extends this base). Main thread only.
class BVSPlaybackSettingsBase {
 public:
  // Announces the new value, then stores it as a boolean, written at once.
  static void enablePlayback(bool on);
  // True only when "enablePlayback" is stored as a true number.
  static bool playbackEnabled();
  // Registers the bitrate defaults (WiFi 0, cellular 128 kbps), announcing each.
  static void setDefaults();
  static void executeSettingsKey(const std::string& key, int value);
  static const void* classIdentity();

  // The two rows of the bitrate table: "bitrateLimitWiFi", then
  // "bitrateLimitCell"; their help texts once setDefaultTexts has run.
  static const std::vector<SettingsRow>& bitrateTable();
  // Puts the help texts into the table and makes the rate labels (with the
  // string table's "OFF"), once per process.
  static void setDefaultTexts();
  // kbps to label: 0 is "Off", then 64 to 320; empty before setDefaultTexts.
  static const std::map<int, std::string>& rateLabels();
  // Empty for a rate without a label.
  static std::string labelForRate(int kbps);
  // The first rate whose label is the text; none for any other text.
  static std::optional<int> rateForLabel(const std::string& label);
  // The labels in plain character order (" 64 kbps" first, "Off" last).
  static std::vector<std::string> sortedLabels();
  // Stores the rate under the key (a number, written at once) and
  // announces it.
  static void storeRate(const std::string& key, int kbps);

 protected:
  BVSPlaybackSettingsBase() = default;
};

}  // namespace yarvo
