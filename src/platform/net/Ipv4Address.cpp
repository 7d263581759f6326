/*
 * Converts between dotted text and 32-bit numbers, with the first part in the highest byte.
 */
#include "platform/net/Ipv4Address.h"

namespace yarvo::platform::net {

std::optional<uint32_t> parseIPv4(std::string_view dotted) {
  uint32_t address = 0;
  size_t at = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (at >= dotted.size() || dotted[at] != '.') return std::nullopt;
      ++at;
    }
    uint32_t value = 0;
    size_t digits = 0;
    // Reads up to four digits: the fourth exists only to make "1234" fail below, and the bound
    // keeps value from overflowing.
    while (at < dotted.size() && dotted[at] >= '0' && dotted[at] <= '9' && digits < 4) {
      value = value * 10 + static_cast<uint32_t>(dotted[at] - '0');
      ++at;
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) return std::nullopt;
    address = (address << 8) | value;
  }
  // Text left after the fourth part, as in "1.2.3.4.5", fails the whole parse.
  if (at != dotted.size()) return std::nullopt;
  return address;
}

std::string ipv4Text(uint32_t address) {
  return std::to_string((address >> 24) & 0xFF) + "." + std::to_string((address >> 16) & 0xFF) + "." +
         std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

bool isLoopbackIPv4(uint32_t address) { return (address >> 24) == 127; }

}  // namespace yarvo::platform::net
