#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace yarvo::platform::net {

// IPv4 addresses are held as 32-bit numbers in host byte order, so that
// 192.168.1.20 is 0xC0A80114 and masks combine with plain bit operations.

// Strict dotted decimal: exactly four parts of one to three digits, each at
// most 255, nothing before, between or after. Nothing for any other text.
std::optional<uint32_t> parseIPv4(std::string_view dotted);

// "192.168.1.20".
std::string ipv4Text(uint32_t address);

// 127.0.0.0/8.
bool isLoopbackIPv4(uint32_t address);

}  // namespace yarvo::platform::net
