/*
 * Looks both values up in the settings on each call and keeps nothing; a missing host stays empty,
 * while a missing scheme becomes https.
 */
#include "web/WebHosts.h"

#include "platform/foundation/ServiceSettings.h"

namespace yarvo {

std::optional<std::string> WebHosts::host(const char* key) { return platform::services::setting(kSection, key); }

std::string WebHosts::scheme(const char* key) {
  return platform::services::setting(kSection, std::string(key) + "_scheme").value_or("https");
}

}  // namespace yarvo
