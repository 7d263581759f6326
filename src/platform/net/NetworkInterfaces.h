#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/MacAddress.h"

namespace yarvo::platform::net {

// One IPv4 address of a network interface; addresses in network byte order.
struct InterfaceAddress {
  std::string name;
  uint32_t address = 0;
  uint32_t netmask = 0;
  uint32_t broadcast = 0;  // 0 when the interface has none
  bool isUp = false;
  bool isLoopback = false;

  bool contains(uint32_t other) const { return (other & netmask) == (address & netmask); }
};

// The device's network interfaces. Any thread.
class NetworkInterfaces {
 public:
  // Every IPv4 address of every interface, loopback included.
  static std::vector<InterfaceAddress> ipv4();
  // The name of the interface that carries the IPv4 default route, else the
  // first interface that is up, not loopback and has an IPv4 address.
  static std::optional<std::string> primaryInterfaceName();
  // The link-layer address of the primary interface.
  static std::optional<MacAddress> primaryLinkLayerAddress();
  // Whether an IPv4 or IPv6 default route exists.
  static bool hasDefaultRoute();
};

}  // namespace yarvo::platform::net
