#include "server/MacAddressText.h"

#include "platform/foundation/Text.h"
#include "server/PlayerProtoPacking.h"

namespace yarvo {

std::optional<std::string> canonicalMACText(std::string_view text) {
  const auto bytes = MACData(text);
  if (!bytes) return std::nullopt;
  const auto upper = stringWithMACData(*bytes);
  if (!upper) return std::nullopt;
  return platform::toLowerAscii(*upper);
}

}  // namespace yarvo
