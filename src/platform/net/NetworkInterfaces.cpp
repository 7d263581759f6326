/*
 * Works out which interface and address the device mainly uses, from Qt's interface list, the
 * route tables under /proc/net and getifaddrs. The selection rules in defaultRouteInterface() and
 * primaryAddressOf() work purely on data passed in, while the other functions fetch the live data
 * and feed it to them. Nothing is kept here between calls, so two calls in a row can differ when
 * the network changes.
 */
#include "platform/net/NetworkInterfaces.h"

#include <QHostAddress>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <sys/socket.h>

#include <climits>
#include <cstdlib>
#include <sstream>

#include "platform/foundation/Paths.h"

namespace yarvo::platform::net {

std::vector<Ipv4InterfaceAddress> ipv4Interfaces() {
  std::vector<Ipv4InterfaceAddress> out;
  const auto interfaces = QNetworkInterface::allInterfaces();
  for (const QNetworkInterface& interface : interfaces) {
    const auto flags = interface.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)) continue;
    const auto entries = interface.addressEntries();
    for (const QNetworkAddressEntry& entry : entries) {
      if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
      // An entry without a netmask holds a null address, whose protocol is not IPv4. Without a
      // mask, network() and broadcast() would mean nothing.
      if (entry.netmask().protocol() != QAbstractSocket::IPv4Protocol) continue;
      Ipv4InterfaceAddress item;
      item.interfaceName = interface.name().toStdString();
      item.address = entry.ip().toIPv4Address();
      item.netmask = entry.netmask().toIPv4Address();
      item.isLoopback = flags.testFlag(QNetworkInterface::IsLoopBack);
      out.push_back(std::move(item));
    }
  }
  return out;
}

std::optional<std::string> defaultRouteInterface(std::string_view routeTable) {
  std::istringstream lines{std::string(routeTable)};
  std::string line;
  std::optional<std::string> best;
  long bestMetric = LONG_MAX;
  std::getline(lines, line);  // column titles
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, destination, gateway, flags, refCount, use, metric, mask;
    // Reads the columns up to the mask and ignores those after it; a line with fewer is skipped.
    if (!(fields >> name >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) continue;
    if (destination != "00000000" || mask != "00000000") continue;
    char* end = nullptr;
    const long routeFlags = std::strtol(flags.c_str(), &end, 16);
    if (!(routeFlags & 0x1)) continue;  // RTF_UP
    const long value = std::strtol(metric.c_str(), &end, 10);
    // The strict comparison keeps the first of equal metrics. With eth0 at 100 and wlan0 at 600,
    // eth0 is chosen in either order.
    if (value < bestMetric) {
      bestMetric = value;
      best = name;
    }
  }
  return best;
}

std::optional<uint32_t> primaryAddressOf(const std::vector<Ipv4InterfaceAddress>& interfaces,
                                         const std::optional<std::string>& defaultInterface) {
  // The named interface may have no entry in the list, for example when it carries no IPv4
  // address; the search then falls through to the first entry that is not loopback.
  if (defaultInterface) {
    for (const auto& item : interfaces)
      if (item.interfaceName == *defaultInterface) return item.address;
  }
  for (const auto& item : interfaces)
    if (!item.isLoopback) return item.address;
  return std::nullopt;
}

namespace {

std::optional<std::string> currentDefaultRouteInterface() {
  const auto table = files::read("/proc/net/route");
  return table ? defaultRouteInterface(*table) : std::nullopt;
}

bool hasIPv6DefaultRoute() {
  const auto table = files::read("/proc/net/ipv6_route");
  if (!table) return false;
  std::istringstream lines(*table);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string destination, prefix, field, device;
    if (!(fields >> destination >> prefix)) continue;
    for (int i = 0; i < 7 && fields >> field; ++i) device = field;
    if (destination == std::string(32, '0') && prefix == "00" && device != "lo") return true;
  }
  return false;
}

}  // namespace

std::optional<uint32_t> primaryIPv4Address() {
  return primaryAddressOf(ipv4Interfaces(), currentDefaultRouteInterface());
}

std::optional<std::string> primaryInterfaceName() {
  // The interface list is queried only when there is no IPv4 default route.
  if (auto device = currentDefaultRouteInterface()) return device;
  for (const auto& item : ipv4Interfaces())
    if (!item.isLoopback) return item.interfaceName;
  return std::nullopt;
}

std::optional<MacAddress> primaryLinkLayerAddress() {
  const auto name = primaryInterfaceName();
  if (!name) return std::nullopt;
  std::optional<MacAddress> result;
  ifaddrs* list = nullptr;
  // The name is settled before this call, so the early returns above have no list to free.
  if (getifaddrs(&list) != 0) return std::nullopt;
  for (ifaddrs* ifa = list; ifa; ifa = ifa->ifa_next) {
    // An interface appears once per address, and ifa_addr may be null. The AF_PACKET entry is the
    // one that carries the hardware address.
    if (!ifa->ifa_addr || ifa->ifa_addr->sa_family != AF_PACKET || !ifa->ifa_name || *name != ifa->ifa_name) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(ifa->ifa_addr);
    // Some link types have hardware addresses of another length, which do not fit a MacAddress.
    if (link->sll_halen != 6) continue;
    MacAddress mac;
    for (int i = 0; i < 6; ++i) mac[i] = link->sll_addr[i];
    result = mac;
    break;
  }
  // The result was copied out of the list, so it stays valid once the list is freed; the loop
  // leaves by break, not return, to get here.
  freeifaddrs(list);
  return result;
}

// The IPv6 table is read only when no IPv4 default route was found.
bool hasDefaultRoute() { return currentDefaultRouteInterface().has_value() || hasIPv6DefaultRoute(); }

}  // namespace yarvo::platform::net
