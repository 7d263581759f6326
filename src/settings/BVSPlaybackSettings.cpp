/*
 * Keeps the on/off switch of the built-in player in the app state and registers two bitrate
 * defaults, telling listeners of each value before it is stored or registered.
 */
#include "settings/BVSPlaybackSettings.h"

#include "platform/foundation/ValueAccess.h"
#include "server/YVAppState.h"
#include "settings/SettingsRow.h"

namespace yarvo {

const void* BVSPlaybackSettings::classIdentity() {
  static const char identity = 0;
  return &identity;
}

void BVSPlaybackSettings::executeSettingsKey(const std::string& key, int value) {
  announceSetting(classIdentity(), key, value);
}

void BVSPlaybackSettings::enablePlayback(bool on) {
  executeSettingsKey("enablePlayback", on ? 1 : 0);
  YVAppState::addAppState(Value(on), "enablePlayback", true);
}

bool BVSPlaybackSettings::playbackEnabled() {
  const Value v = YVAppState::getAppStateForKey("enablePlayback");
  // A null or text value fails the type check and counts as off, so playback needs an explicit
  // true or non-zero value.
  return (v.is_number() || v.is_boolean()) && boolOf(&v);
}

void BVSPlaybackSettings::setDefaults() {
  Value defaults = Value::object();
  for (const auto& [key, kbps] : {std::pair<const char*, int>{"bitrateLimitWiFi", 0}, {"bitrateLimitCell", 128}}) {
    defaults[key] = kbps;
    executeSettingsKey(key, kbps);
  }
  YVAppState::registerDefaults(defaults);
}

}  // namespace yarvo
