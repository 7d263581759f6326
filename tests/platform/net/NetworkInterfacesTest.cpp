/*
 * Checks address parsing, netmask arithmetic and the choice of the primary address, mostly on
 * values built in the test. Just the loopback listing asks the real system. The routing table is
 * passed in as text and the interface list as a vector, so the choice can be tested without
 * depending on the machine's network.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/net/Ipv4Address.h"
#include "platform/net/NetworkInterfaces.h"

namespace yarvo::platform::net {
namespace {

TEST(Ipv4Address, ParsesOnlyStrictDottedDecimal) {
  struct Case {
    const char* text;
    std::optional<uint32_t> address;
  } cases[] = {
      {"192.168.1.20", 0xC0A80114u}, {"0.0.0.0", 0u},        {"255.255.255.255", 0xFFFFFFFFu},
      {"010.1.1.1", 0x0A010101u},    {"256.1.1.1", {}},      {"1.2.3", {}},
      {"1.2.3.4.5", {}},             {"1.2.3.4 ", {}},       {" 1.2.3.4", {}},
      {"1..3.4", {}},                {"1.2.3.x", {}},        {"0001.2.3.4", {}},
      {"kitchen.local", {}},         {"", {}},               {"1.2.3.-4", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseIPv4(c.text), c.address) << c.text;
  EXPECT_EQ(ipv4Text(0xC0A80114u), "192.168.1.20");
  EXPECT_TRUE(isLoopbackIPv4(0x7F000001u));
  EXPECT_TRUE(isLoopbackIPv4(0x7FFFFFFFu));
  EXPECT_FALSE(isLoopbackIPv4(0x80000001u));
}

TEST(NetworkInterfaces, BroadcastAndNetworkFromAddressAndNetmask) {
  Ipv4InterfaceAddress entry{"eth0", 0xC0A80105u, 0xFFFFFF00u, false};
  EXPECT_EQ(entry.broadcast(), 0xC0A801FFu);
  EXPECT_EQ(entry.network(), 0xC0A80100u);
  entry.netmask = 0xFFFFFE00u;  // a /23
  EXPECT_EQ(ipv4Text(entry.broadcast()), "192.168.1.255");
  EXPECT_EQ(ipv4Text(entry.network()), "192.168.0.0");
}

TEST(NetworkInterfaces, ListsLoopbackWithItsNetmask) {
  const auto interfaces = ipv4Interfaces();
  // Searched by address because the name of the loopback interface differs between systems.
  const auto lo = std::find_if(interfaces.begin(), interfaces.end(),
                               [](const Ipv4InterfaceAddress& e) { return e.address == 0x7F000001u; });
  ASSERT_NE(lo, interfaces.end());
  EXPECT_TRUE(lo->isLoopback);
  EXPECT_EQ(lo->netmask, 0xFF000000u);
  EXPECT_EQ(ipv4Text(lo->broadcast()), "127.255.255.255");
}

TEST(NetworkInterfaces, DefaultRouteInterfaceFromRoutingTable) {
  // This is the layout of the Linux routing table, with addresses in hex and their bytes reversed:
  // 010200C0 is 192.0.2.1. A default route has zero for both destination and mask. In Flags, bit 1
  // means up and bit 2 means gateway, so 0002 is a route that is not up.
  const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  struct Case {
    const char* rows;
    std::optional<std::string> interface;
  } cases[] = {
      {"eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
       "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
       "eth0"},
      // The lowest metric wins; a route that is not up is skipped.
      {"wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
       "eth1\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
       "eth2\t00000000\t0101A8C0\t0002\t0\t0\t1\t00000000\t0\t0\t0\n",
       "eth1"},
      {"eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", std::nullopt},
      {"garbage\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(defaultRouteInterface(header + c.rows), c.interface) << c.rows;
  EXPECT_EQ(defaultRouteInterface(""), std::nullopt);
}

TEST(NetworkInterfaces, PrimaryAddressPrefersTheDefaultRoute) {
  const std::vector<Ipv4InterfaceAddress> list = {
      {"lo", 0x7F000001u, 0xFF000000u, true},
      {"eth0", 0xC0A80105u, 0xFFFFFF00u, false},
      {"wlan0", 0x0A000007u, 0xFF000000u, false},
  };
  EXPECT_EQ(primaryAddressOf(list, std::string("wlan0")), 0x0A000007u);
  // Without a usable default route the first address that is not loopback wins, here eth0. A route
  // that names an interface missing from the list falls back the same way.
  EXPECT_EQ(primaryAddressOf(list, std::nullopt), 0xC0A80105u);
  EXPECT_EQ(primaryAddressOf(list, std::string("gone0")), 0xC0A80105u);
  EXPECT_EQ(primaryAddressOf({list[0]}, std::nullopt), std::nullopt);  // loopback only
  EXPECT_EQ(primaryAddressOf({}, std::string("eth0")), std::nullopt);
}

}  // namespace
}  // namespace yarvo::platform::net
