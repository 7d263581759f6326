/*
 * Matches a URL to a protection space by host and effective port, leaving scheme and realm aside.
 */
#include "platform/net/HttpCredential.h"

#include "platform/foundation/Text.h"

namespace yarvo::platform::net {

bool ProtectionSpace::coversHostOf(const URL& url) const {
  if (!url.isValid()) return false;
  return toLowerAscii(url.host()) == toLowerAscii(host) && url.effectivePort() == port;
}

}  // namespace yarvo::platform::net
