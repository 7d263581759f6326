#pragma once

#include <optional>
#include <string>

#include "server/config/CloudSignature.h"

namespace yarvo {

// The cloud music service's endpoints and keys. They belong to an outside
// service, so they are settings of the "cloud" section of the services file
// (or the environment, see platform/foundation/ServiceSettings.h), never
// literals in the code; a missing one is empty. Base URLs keep the scheme
// they are configured with. The signing secret is never logged.
struct CloudServiceSettings {
  std::string baseURL;               // "base_url"
  std::string testBaseURL;           // "test_base_url"
  std::string name;                  // "name": the display name
  std::string testName;              // "test_name"
  std::string domain;                // "domain": a URL containing it is the service
  std::string legacyDomain;          // "legacy_domain"
  std::string testDomain;            // "test_domain"
  std::string testLegacyDomain;      // "test_legacy_domain"
  std::string playerHost;            // "player_host": older host players connect to
  std::string testPlayerHost;        // "test_player_host"
  std::string serverHeader;          // "server_header": HTTP "Server" field prefix
  std::string legacyServerHeader;    // "legacy_server_header"
  std::string clientId;              // "client_id"
  std::string signingSecret;         // "signing_secret"

  // Reads every value afresh. Any thread.
  static CloudServiceSettings load();

  // The signing keys, or nothing unless both are configured.
  std::optional<CloudSigningKeys> signingKeys() const;
};

}  // namespace yarvo
