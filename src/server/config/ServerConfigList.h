#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "server/config/ServerConfigRecord.h"

namespace yarvo {

// The stored server configurations: the app-state list "serverconfigs" of
// ServerConfigRecord entries, and the older single "WOLMAC" key that is
// migrated into them. Main thread.
class ServerConfigList final {
 public:
  static constexpr const char* kKey = "serverconfigs";
  static constexpr const char* kLegacyWOLMACKey = "WOLMAC";

  // The entry of a server with the given MAC (canonical), discovered name
  // and identity: walking the dictionaries in order, the first whose "MAC"
  // equals the server's (two missing MACs never match); skipping entries
  // with another MAC when both have one; then, for a server with a name, by
  // "name" (an entry with another name is skipped); last by "URL". Nothing
  // when none matches or the stored list is missing or not a list.
  static std::optional<Value> findRecord(const std::optional<std::string>& mac, const std::optional<std::string>& name,
                                         const std::string& urlIdentity);
  static std::optional<Value> findRecordIn(const Value& list, const std::optional<std::string>& mac,
                                           const std::optional<std::string>& name, const std::string& urlIdentity);

  // Removes every entry equal to the old one from the list, appends the new
  // record and writes the list to disk at once.
  static void replaceRecord(const std::optional<Value>& oldEntry, const ServerConfigRecord& record);

  // The legacy wake MAC in canonical form; nothing when absent or not a MAC.
  static std::optional<std::string> legacyWOLMAC();
  static void removeLegacyWOLMAC();

  ServerConfigList() = delete;
};

}  // namespace yarvo
