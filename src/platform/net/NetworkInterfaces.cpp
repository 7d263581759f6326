#include "platform/net/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace yarvo::platform::net {

namespace {

// The device of the IPv4 default route in "/proc/net/route".
std::optional<std::string> defaultRouteDevice() {
  std::ifstream file("/proc/net/route");
  std::string line;
  std::getline(file, line);  // heading
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string device, destination, gateway, flags;
    if (!(fields >> device >> destination >> gateway >> flags)) continue;
    constexpr unsigned long kUp = 0x1;
    if (destination == "00000000" && (std::strtoul(flags.c_str(), nullptr, 16) & kUp)) return device;
  }
  return std::nullopt;
}

bool hasIPv6DefaultRoute() {
  std::ifstream file("/proc/net/ipv6_route");
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string destination, prefix;
    if (!(fields >> destination >> prefix)) continue;
    std::string field, device;
    for (int i = 0; i < 7 && fields >> field; ++i) device = field;
    if (destination == std::string(32, '0') && prefix == "00" && device != "lo") return true;
  }
  return false;
}

}  // namespace

std::vector<InterfaceAddress> NetworkInterfaces::ipv4() {
  std::vector<InterfaceAddress> result;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return result;
  for (ifaddrs* ifa = list; ifa; ifa = ifa->ifa_next) {
    if (!ifa->ifa_addr || ifa->ifa_addr->sa_family != AF_INET) continue;
    InterfaceAddress entry;
    entry.name = ifa->ifa_name ? ifa->ifa_name : "";
    entry.address = reinterpret_cast<const sockaddr_in*>(ifa->ifa_addr)->sin_addr.s_addr;
    if (ifa->ifa_netmask) entry.netmask = reinterpret_cast<const sockaddr_in*>(ifa->ifa_netmask)->sin_addr.s_addr;
    if ((ifa->ifa_flags & IFF_BROADCAST) && ifa->ifa_broadaddr) {
      entry.broadcast = reinterpret_cast<const sockaddr_in*>(ifa->ifa_broadaddr)->sin_addr.s_addr;
    }
    entry.isUp = (ifa->ifa_flags & IFF_UP) != 0;
    entry.isLoopback = (ifa->ifa_flags & IFF_LOOPBACK) != 0;
    result.push_back(entry);
  }
  freeifaddrs(list);
  return result;
}

std::optional<std::string> NetworkInterfaces::primaryInterfaceName() {
  if (auto device = defaultRouteDevice()) return device;
  for (const auto& entry : ipv4()) {
    if (entry.isUp && !entry.isLoopback) return entry.name;
  }
  return std::nullopt;
}

std::optional<MacAddress> NetworkInterfaces::primaryLinkLayerAddress() {
  const auto name = primaryInterfaceName();
  if (!name) return std::nullopt;
  std::optional<MacAddress> result;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  for (ifaddrs* ifa = list; ifa; ifa = ifa->ifa_next) {
    if (!ifa->ifa_addr || ifa->ifa_addr->sa_family != AF_PACKET || !ifa->ifa_name || *name != ifa->ifa_name) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(ifa->ifa_addr);
    if (link->sll_halen != 6) continue;
    MacAddress mac;
    for (int i = 0; i < 6; ++i) mac[i] = link->sll_addr[i];
    result = mac;
    break;
  }
  freeifaddrs(list);
  return result;
}

bool NetworkInterfaces::hasDefaultRoute() { return defaultRouteDevice().has_value() || hasIPv6DefaultRoute(); }

}  // namespace yarvo::platform::net
