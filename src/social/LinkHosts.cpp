/*
 * Looks up a host name by key in the "links" settings section.
 */
#include "social/LinkHosts.h"

#include "platform/foundation/ServiceSettings.h"

namespace yarvo {

std::optional<std::string> LinkHosts::host(const char* key) {
  return platform::services::setting(kSection, key);
}

}  // namespace yarvo
