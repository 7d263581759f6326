/*
 * Packs a setting's key and integer value into one notification, so that observers receive both
 * together from any poster.
 */
#include "settings/SettingsRow.h"

#include "platform/foundation/NotificationCenter.h"

namespace yarvo {

void announceSetting(const void* poster, const std::string& key, int value) {
  platform::NotificationCenter::defaultCenter().post(
      kYarvoBoolSettingChanged, poster, Value{{kYarvoSettingName, key}, {kYarvoSettingValue, value}});
}

}  // namespace yarvo
