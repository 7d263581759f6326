#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/foundation/Result.h"
#include "platform/net/NetworkInterfaces.h"
#include "platform/net/UdpSocket.h"

namespace yarvo {

// Where a UDP helper (discovery, UDAP, Wake-on-LAN) binds its socket and
// which subnets it broadcasts to. Production binds every local address and
// broadcasts on every IPv4 interface; tests bind loopback and give a
// loopback-only interface list, so nothing leaves the machine.
struct UdpNetwork {
  uint32_t bindAddress = 0;  // IPv4, host byte order; 0: every local address
  uint16_t localPort = 0;    // 0: a free port
  std::function<std::vector<platform::net::Ipv4InterfaceAddress>()> interfaces = &platform::net::ipv4Interfaces;

  // Opens the socket as configured; when a fixed local port is refused,
  // falls back to a free port. A failure (logged with the context) when
  // neither works.
  Result<void> open(platform::net::UdpSocket& socket, const char* context) const;

  // The current interface list; empty when there is no provider.
  std::vector<platform::net::Ipv4InterfaceAddress> currentInterfaces() const;
};

}  // namespace yarvo
