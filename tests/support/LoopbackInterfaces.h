#pragma once

#include <cstdint>
#include <vector>

#include "platform/net/NetworkInterfaces.h"

namespace yarvo::test {

// 127.0.0.1 in host byte order.
constexpr uint32_t kLoopbackAddress = 0x7F000001;

// An interface list of one loopback entry with a host netmask, so that its
// "subnet broadcast" is 127.0.0.1 itself: code that broadcasts on every
// interface sends only to this machine.
std::vector<platform::net::Ipv4InterfaceAddress> loopbackInterfaces();

}  // namespace yarvo::test
