#include "server/config/ServerConfigList.h"

#include "platform/foundation/ValueAccess.h"
#include "server/MacAddressText.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

std::optional<Value> ServerConfigList::findRecordIn(const Value& list, const std::optional<std::string>& mac,
                                                    const std::optional<std::string>& name,
                                                    const std::string& urlIdentity) {
  if (!list.is_array()) return std::nullopt;
  const std::optional<std::string> serverMAC = mac ? canonicalMACText(*mac).value_or(*mac) : mac;
  for (const Value& entry : list) {
    if (!entry.is_object()) continue;
    const ServerConfigRecord record = ServerConfigRecord::fromValue(entry);
    if (serverMAC && record.MAC) {
      if (*record.MAC == *serverMAC) return entry;
      continue;
    }
    if (name) {
      if (record.name == name) return entry;
      if (record.name) continue;
    }
    if (record.URL == urlIdentity) return entry;
  }
  return std::nullopt;
}

std::optional<Value> ServerConfigList::findRecord(const std::optional<std::string>& mac,
                                                  const std::optional<std::string>& name,
                                                  const std::string& urlIdentity) {
  return findRecordIn(YVAppState::getAppStateForKey(kKey), mac, name, urlIdentity);
}

void ServerConfigList::replaceRecord(const std::optional<Value>& oldEntry, const ServerConfigRecord& record) {
  const Value stored = YVAppState::getAppStateForKey(kKey);
  Value list = Value::array();
  if (stored.is_array()) {
    for (const Value& entry : stored)
      if (!oldEntry || entry != *oldEntry) list.push_back(entry);
  }
  list.push_back(record.toValue());
  YVAppState::addAppState(list, kKey, true);
}

std::optional<std::string> ServerConfigList::legacyWOLMAC() {
  const Value stored = YVAppState::getAppStateForKey(kLegacyWOLMACKey);
  if (!stored.is_string()) return std::nullopt;
  return canonicalMACText(stored.get<std::string>());
}

void ServerConfigList::removeLegacyWOLMAC() { YVAppState::removeAppStateForKey(kLegacyWOLMACKey, true); }

}  // namespace yarvo
