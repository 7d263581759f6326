/*
 * Scans the list in order and compares names in lower case, so with duplicates the first entry
 * wins.
 */
#include "platform/net/HttpMessage.h"

#include "platform/foundation/Text.h"

namespace yarvo::platform::net {

std::optional<std::string> headerValue(const HttpHeaders& headers, std::string_view name) {
  const std::string wanted = toLowerAscii(name);
  for (const auto& [key, value] : headers) {
    if (toLowerAscii(key) == wanted) return value;
  }
  return std::nullopt;
}

}  // namespace yarvo::platform::net
