#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/Ipv4Address.h"

namespace yarvo::platform::net {

// The host's first IPv4 address (host byte order, as Ipv4Address.h holds
// addresses): a dotted address is taken as it stands, a name is looked up
// (blocking the calling thread). Nothing when it does not resolve. Any thread.
std::optional<uint32_t> resolveIPv4(const std::string& host);

}  // namespace yarvo::platform::net
