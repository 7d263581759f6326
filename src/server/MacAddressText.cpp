#include "server/MacAddressText.h"

#include "platform/foundation/Text.h"
#include "server/discovery/PlayerProtoPacking.h"

namespace yarvo {

std::optional<std::string> canonicalMACText(std::string_view text) {
  const auto bytes = MACData(text);
  if (!bytes) return std::nullopt;
  const auto upper = stringWithMACData(*bytes);
  if (!upper) return std::nullopt;
  return platform::toLowerAscii(*upper);
}

std::string macText(const platform::net::MacAddress& mac) {
  // etherText always gives six parts of at most two digits.
  return canonicalMACText(platform::net::etherText(mac)).value_or("00:00:00:00:00:00");
}

}  // namespace yarvo
