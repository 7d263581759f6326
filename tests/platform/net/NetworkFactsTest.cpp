/*
 * Checks small lookups against known inputs: IPv4 text and numbers, a fixture ARP table,
 * reachability of the loopback host, and decoding of a PNG. Addresses are plain 32-bit numbers
 * with the first octet in the top byte. Tests that need the name localhost skip themselves where
 * the system cannot resolve it, so a bare build machine does not fail them.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <algorithm>

#include "platform/net/ArpTable.h"
#include "platform/net/HostResolver.h"
#include "platform/net/Image.h"
#include "platform/net/NetworkInterfaces.h"
#include "platform/net/Reachability.h"
#include "platform/foundation/Paths.h"
#include "support/SystemResolver.h"
#include "support/TestHome.h"

namespace yarvo::platform::net {
namespace {

TEST(HostResolver, ParsesAndResolvesLoopback) {
  EXPECT_EQ(parseIPv4("127.0.0.1"), 0x7F000001u);
  for (const char* bad : {"", "1.2.3", "256.1.1.1", "a.b.c.d", "1.2.3.4 ", "localhost"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseIPv4(bad));
  }
  EXPECT_EQ(resolveIPv4("127.0.0.9"), 0x7F000009u);
  EXPECT_FALSE(resolveIPv4(""));
  // The octets read from the top byte down: C0 is 192, A8 is 168, 01 is 1 and 05 is 5.
  EXPECT_EQ(ipv4Text(0xC0A80105u), "192.168.1.5");
  EXPECT_TRUE(isLoopbackIPv4(0x7F0000FEu));
  EXPECT_FALSE(isLoopbackIPv4(0xC0A80105u));
}

TEST(HostResolver, ResolvesTheLoopbackName) {
  if (!yarvo::test::systemResolves("localhost")) GTEST_SKIP() << yarvo::test::kNoLocalhost;
  EXPECT_EQ(resolveIPv4("localhost"), 0x7F000001u);
}

TEST(ArpTable, ReadsCompleteEntriesOnly) {
  ArpTable::setPathForTesting(yarvo::test::fixturePath("arp-table.txt"));
  const auto entries = ArpTable::read();
  // The path is set through a static call and would outlast this test, so it is replaced before an
  // ASSERT can return early.
  ArpTable::setPathForTesting("");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(ipv4Text(entries[0].address), "192.168.1.1");
  // Bytes are written in hex without a leading zero, so 0x0c appears as "c".
  EXPECT_EQ(etherText(entries[0].mac), "a4:2b:b0:c:11:f");
  EXPECT_EQ(entries[0].device, "wlan0");
  EXPECT_EQ(ipv4Text(entries[1].address), "127.0.0.1");
  EXPECT_EQ(etherText(entries[1].mac), "0:4:20:1a:b:c");
  // A row with too few columns is skipped like garbage and blank lines.
  EXPECT_TRUE(ArpTable::parse("garbage\n\n1.2.3.4 0x1\n").empty());
}

TEST(Reachability, LoopbackIsReachableAndNeverCellular) {
  auto reachability = Reachability::shared();
  EXPECT_TRUE(reachability->isHostReachable("127.0.0.1"));
  EXPECT_FALSE(reachability->isHostReachable(""));
  EXPECT_FALSE(reachability->isReachableViaCellular("127.0.0.1"));
}

TEST(Reachability, LoopbackNameIsReachable) {
  if (!yarvo::test::systemResolves("localhost")) GTEST_SKIP() << yarvo::test::kNoLocalhost;
  EXPECT_TRUE(Reachability::shared()->isHostReachable("localhost"));
}

TEST(Image, DecodesPngAndRefusesOtherBytes) {
  const auto bytes = platform::files::read(yarvo::test::fixturePath("cover-4x3.png"));
  ASSERT_TRUE(bytes);
  const auto image = platform::Image::decode(*bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 4);
  EXPECT_EQ(image->height(), 3);
  EXPECT_EQ(image->encodedBytes(), *bytes);
  EXPECT_FALSE(platform::Image::decode("<html><body>Not found</body></html>"));
  EXPECT_FALSE(platform::Image::decode(""));
  // Twenty bytes hold the PNG signature and the header up to the width, but not the height, so a
  // valid start alone must not pass.
  EXPECT_FALSE(platform::Image::decode(bytes->substr(0, 20)));
}

}  // namespace
}  // namespace yarvo::platform::net
