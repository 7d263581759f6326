#include "server/config/CloudServiceSettings.h"

#include "platform/foundation/ServiceSettings.h"

namespace yarvo {

namespace {

constexpr const char* kSection = "cloud";

std::string setting(const char* key) { return platform::services::setting(kSection, key).value_or(""); }

}  // namespace

CloudServiceSettings CloudServiceSettings::load() {
  CloudServiceSettings s;
  s.baseURL = setting("base_url");
  s.testBaseURL = setting("test_base_url");
  s.name = setting("name");
  s.testName = setting("test_name");
  s.domain = setting("domain");
  s.legacyDomain = setting("legacy_domain");
  s.testDomain = setting("test_domain");
  s.testLegacyDomain = setting("test_legacy_domain");
  s.playerHost = setting("player_host");
  s.testPlayerHost = setting("test_player_host");
  s.serverHeader = setting("server_header");
  s.legacyServerHeader = setting("legacy_server_header");
  s.clientId = setting("client_id");
  s.signingSecret = setting("signing_secret");
  return s;
}

std::optional<CloudSigningKeys> CloudServiceSettings::signingKeys() const {
  if (clientId.empty() || signingSecret.empty()) return std::nullopt;
  return CloudSigningKeys{clientId, signingSecret};
}

}  // namespace yarvo
