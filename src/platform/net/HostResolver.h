#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace yarvo::platform::net {

// IPv4 addresses are 32-bit values in network byte order, as the sockets
// API holds them.

// The host's first IPv4 address: a dotted address is taken as it stands, a
// name is looked up (blocking the calling thread). Nothing when it does not
// resolve. Any thread.
std::optional<uint32_t> resolveIPv4(const std::string& host);

// A dotted IPv4 text ("192.168.1.5"); nothing for anything else.
std::optional<uint32_t> parseIPv4(std::string_view text);

std::string ipv4Text(uint32_t address);

bool isLoopbackIPv4(uint32_t address);

}  // namespace yarvo::platform::net
