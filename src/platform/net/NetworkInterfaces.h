#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/MacAddress.h"

namespace yarvo::platform::net {

// One IPv4 address of a network interface (addresses in host byte order,
// see Ipv4Address.h).
struct Ipv4InterfaceAddress {
  std::string interfaceName;
  uint32_t address = 0;
  uint32_t netmask = 0;
  bool isLoopback = false;

  // The subnet broadcast address: the address with every host bit set.
  uint32_t broadcast() const { return address | ~netmask; }
  // The network part: the address with every host bit clear.
  uint32_t network() const { return address & netmask; }
};

// Every IPv4 address that has a netmask, of every interface that is up and
// running, in the order the system lists them (IPv6 entries are left out).
// Empty when the query fails. Any thread.
std::vector<Ipv4InterfaceAddress> ipv4Interfaces();

// The IPv4 address of the primary interface: the interface that carries the
// default route, else the first running interface that is not loopback.
// Nothing when the device has no such address. Any thread.
std::optional<uint32_t> primaryIPv4Address();

// The interface of the default route (lowest metric) in a routing table in
// the text form of /proc/net/route; nothing when the table has none.
std::optional<std::string> defaultRouteInterface(std::string_view routeTable);

// The primary address chosen from a list of interface addresses, given the
// default route's interface (see primaryIPv4Address).
std::optional<uint32_t> primaryAddressOf(const std::vector<Ipv4InterfaceAddress>& interfaces,
                                         const std::optional<std::string>& defaultInterface);

// The name of the primary interface (as primaryIPv4Address chooses it).
std::optional<std::string> primaryInterfaceName();

// The link-layer address of the primary interface. Any thread.
std::optional<MacAddress> primaryLinkLayerAddress();

// Whether an IPv4 or IPv6 default route exists. Any thread.
bool hasDefaultRoute();

}  // namespace yarvo::platform::net
