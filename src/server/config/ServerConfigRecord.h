#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

// One server's stored configuration: an entry of the app-state list
// "serverconfigs". Every field is optional when read; absent fields are
// left out when written. MAC texts are in the canonical form
// (MacAddressText.h) where they parse.
struct ServerConfigRecord {
  std::optional<std::string> name;            // "name": discovered name when written
  std::optional<std::string> MAC;             // "MAC": the server's MAC
  std::optional<std::string> URL;             // "URL": the server's identity
  std::optional<std::string> configuredName;  // "configuredName"
  std::optional<uint32_t> useWOL;             // "useWOL": the Wake-on-LAN flag word
  std::optional<int32_t> WOLPort;             // "WOLPort"
  std::optional<std::string> WOLMAC;          // "WOLMAC": the MAC to wake
  std::optional<bool> manualConfig;           // "manualConfig": entered by hand

  // Reads a stored entry; a value of the wrong kind reads as absent, and
  // anything but a dictionary as the empty record.
  static ServerConfigRecord fromValue(const Value& entry);
  Value toValue() const;

  // The name a server takes as its configured name: "configuredName", else
  // "name".
  std::optional<std::string> nameToConfigure() const;
  // The Wake-on-LAN port: "WOLPort", else 3483.
  int32_t portToWake() const;

  bool operator==(const ServerConfigRecord&) const = default;
};

}  // namespace yarvo
