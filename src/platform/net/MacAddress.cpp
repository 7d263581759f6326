/*
 * Converts MAC addresses to and from colon-separated hex text.
 */
#include "platform/net/MacAddress.h"

#include <cstdio>

#include "platform/foundation/Text.h"

namespace yarvo::platform::net {

std::string etherText(const MacAddress& mac) {
  return formatText("%x:%x:%x:%x:%x:%x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

bool parseMacText(const std::string& text, MacAddress& mac) {
  unsigned parts[6];
  char tail = 0;
  // The final %c matches only if text follows the sixth group; the count is then 7 and the text is
  // refused.
  if (std::sscanf(text.c_str(), "%x:%x:%x:%x:%x:%x%c", &parts[0], &parts[1], &parts[2], &parts[3], &parts[4],
                  &parts[5], &tail) != 6) {
    return false;
  }
  // All groups are checked before the first is stored, so a failure leaves mac untouched.
  for (int i = 0; i < 6; ++i) {
    if (parts[i] > 0xFF) return false;
  }
  for (int i = 0; i < 6; ++i) mac[i] = static_cast<uint8_t>(parts[i]);
  return true;
}

}  // namespace yarvo::platform::net
