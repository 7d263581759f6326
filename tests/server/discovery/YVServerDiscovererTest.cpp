/*
 * Runs server discovery against a fake responder on loopback and checks what it sends, when it
 * sends, and which answers reach its delegate. Passes are timed by the main scheduler, which the
 * fixture puts on a virtual clock, while datagrams arrive through the real run loop. A test
 * therefore advances the clock to cause passes and then waits on the run loop for traffic. Reply
 * parsing and subnet matching are checked from tables through static calls. The remembered subnet
 * belongs to the class, not to one discoverer, so it can carry over between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "server/discovery/ServerDiscoveryDelegate.h"
#include "server/discovery/YVServerDiscoverer.h"
#include "support/FakeDiscoveryResponder.h"
#include "support/LoopbackInterfaces.h"

namespace yarvo {
namespace {

using platform::Scheduler;
using platform::net::Ipv4InterfaceAddress;
using test::FakeDiscoveryResponder;

// Stands in for the server registry: records what discovery hands over.
struct RecordingRegistry : ServerDiscoveryDelegate {
  std::vector<std::pair<std::string, std::optional<std::string>>> answered;
  std::vector<double> passes;  // scheduler time of each pass
  // Read back through currentServerConnected(), so a change made by a test takes effect at the
  // next pass, not at once.
  bool connected = false;

  void serverAnswered(const std::string& url, const std::optional<std::string>& name) override {
    answered.emplace_back(url, name);
  }
  // The discoverer calls this once in each pass, which makes it a convenient place to record when
  // passes happen.
  void wakeServers() override { passes.push_back(Scheduler::main().now()); }
  bool currentServerConnected() override { return connected; }
};

ServerDiscovererSettings loopbackSettings(uint16_t port,
                                          std::vector<Ipv4InterfaceAddress> interfaces = test::loopbackInterfaces()) {
  ServerDiscovererSettings settings;
  settings.port = port;
  settings.network.bindAddress = test::kLoopbackAddress;
  // The list is captured by value because the returned function is called after this helper has
  // ended.
  settings.network.interfaces = [interfaces] { return interfaces; };
  return settings;
}

class ServerDiscovery : public ::testing::Test {
 protected:
  // Must come before a discoverer is built, since the constructor already makes the first pass.
  // The scheduler is shared by the process, so TearDown puts it back on the real clock.
  void SetUp() override { Scheduler::main().useVirtualClock(true); }
  void TearDown() override { Scheduler::main().useVirtualClock(false); }

  std::shared_ptr<RecordingRegistry> registry = std::make_shared<RecordingRegistry>();
  FakeDiscoveryResponder responder;
};

TEST_F(ServerDiscovery, SendsTheRequestAndRegistersTheAnsweringServer) {
  YVServerDiscoverer discoverer(registry, loopbackSettings(responder.port()));
  ASSERT_TRUE(responder.waitForRequests(1));
  // The explicit length of 18 keeps the zero bytes inside and at the end of the request.
  const std::string expected("\x65\x6C\x50\x41\x44\x00\x4E\x41\x4D\x45\x00\x4A\x53\x4F\x4E\x00\x00\x00", 18);
  EXPECT_EQ(responder.requests()[0].bytes, expected);
  EXPECT_EQ(YVServerDiscoverer::discoveryRequest(), expected);
  EXPECT_EQ(responder.requests()[0].senderAddress, test::kLoopbackAddress);

  ASSERT_TRUE(platform::runloop::runUntil([&] { return !registry->answered.empty(); }, 2.0));
  EXPECT_EQ(registry->answered[0].first, "http://127.0.0.1:9000");
  EXPECT_EQ(registry->answered[0].second, std::optional<std::string>("Test Server"));
}

TEST_F(ServerDiscovery, ResendsFasterWhileSearchingAndSlowlyWhileConnected) {
  const double start = Scheduler::main().now();
  YVServerDiscoverer discoverer(registry, loopbackSettings(responder.port()));
  // Takes a time counted from start, not a step: advanceTo(100) after advanceTo(60) moves the
  // clock by 40 seconds.
  auto advanceTo = [&](double t) {
    while (Scheduler::main().now() - start < t) Scheduler::main().advance(1.0);
  };
  advanceTo(60);
  registry->connected = true;  // the pass at 62 sees the connection
  advanceTo(100);
  registry->connected = false;  // the pass at 120 sees it lost
  advanceTo(135);

  std::vector<double> relative;
  for (double t : registry->passes) relative.push_back(t - start);
  // The gaps grow 2, 3, 4, 5, 6 and then stay at 6 while searching. The pass at 62 finds a
  // connection and waits 29 seconds, to 91, and the one at 91 does the same, to 120. There the
  // connection is gone, so the 6-second gap returns at once without growing from 2 again.
  const std::vector<double> expected = {0, 2, 5, 9, 14, 20, 26, 32, 38, 44, 50, 56, 62, 91, 120, 126, 132};
  EXPECT_EQ(relative, expected);
  EXPECT_DOUBLE_EQ(YVServerDiscoverer::passInterval(), 6.0);
  // Every pass sent its request.
  EXPECT_TRUE(responder.waitForRequests(expected.size()));
  // Leaves time for surplus requests to show up, as the wait above is content with the expected
  // number.
  platform::runloop::runFor(0.05);
  EXPECT_EQ(responder.requests().size(), expected.size());
}

TEST_F(ServerDiscovery, CancelStopsThePassesAndWakeResumesAtOnce) {
  const double start = Scheduler::main().now();
  YVServerDiscoverer discoverer(registry, loopbackSettings(responder.port()));
  Scheduler::main().advance(2.0);  // second pass; next in 3 s
  ASSERT_EQ(registry->passes.size(), 2u);
  discoverer.cancel();
  // The pass due 3 seconds after the second one must not run, nor any later one.
  Scheduler::main().advance(100.0);
  EXPECT_EQ(registry->passes.size(), 2u);

  discoverer.callIfSuspended();
  ASSERT_EQ(registry->passes.size(), 3u);
  // 2 seconds before the cancel plus 100 while suspended: the resumed pass runs inside
  // callIfSuspended() itself, without the clock moving.
  EXPECT_DOUBLE_EQ(registry->passes[2] - start, 102.0);
  EXPECT_TRUE(responder.waitForRequests(3));  // the new socket sends
  Scheduler::main().advance(4.0);             // the interval went on from 3 to 4
  EXPECT_EQ(registry->passes.size(), 4u);
}

TEST_F(ServerDiscovery, IgnoresAHostileReplyAndTakesTheNextGoodOne) {
  // A port text that would turn the URL into one for another host.
  responder.setReply(FakeDiscoveryResponder::replyBytes("Evil", "80@other.host"));
  YVServerDiscoverer discoverer(registry, loopbackSettings(responder.port()));
  // The reply may be changed only after the first request has come in; otherwise the bad reply
  // might never be used.
  ASSERT_TRUE(responder.waitForRequests(1));
  responder.setReply(FakeDiscoveryResponder::replyBytes("Kitchen", "9002"));
  // Makes a further pass directly. The virtual clock stands still in this test, so no timer would
  // bring one.
  discoverer.call();
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !registry->answered.empty(); }, 2.0));
  platform::runloop::runFor(0.05);
  // One entry proves that the bad reply was dropped, and that it did not stop the discoverer from
  // listening.
  ASSERT_EQ(registry->answered.size(), 1u);
  EXPECT_EQ(registry->answered[0].first, "http://127.0.0.1:9002");
  EXPECT_EQ(registry->answered[0].second, std::optional<std::string>("Kitchen"));
}

TEST(ServerDiscoveryReply, AcceptsOnlyADecimalPortAndAValidNameWithinTheDatagram) {
  const auto reply = FakeDiscoveryResponder::replyBytes;
  // A port is one to five digits with a value from 1 to 65535; a leading zero is fine, so "09000"
  // gives 9000, but signs, spaces and other characters are not. An empty name is accepted and
  // reported as no name. Bytes after the port are ignored. Some literals are split in two because
  // a hex escape would otherwise swallow following letters such as the "c" of "che".
  struct Case {
    std::string datagram;
    bool accepted;
    std::optional<std::string> name;
    uint16_t port;
  } cases[] = {
      {reply("Kitchen", "9000"), true, "Kitchen", 9000},
      {reply("", "9000"), true, std::nullopt, 9000},
      {reply("K\xC3\xBC" "che", "1"), true, "K\xC3\xBC" "che", 1},
      {reply("Kitchen", "65535"), true, "Kitchen", 65535},
      {reply("Kitchen", "09000"), true, "Kitchen", 9000},
      {reply("Kitchen", "9000") + "trailing", true, "Kitchen", 9000},
      {reply("Evil", "80@other.host"), false, {}, 0},
      {reply("Evil", "0"), false, {}, 0},
      {reply("Evil", "65536"), false, {}, 0},
      {reply("Evil", "123456"), false, {}, 0},
      {reply("Evil", ""), false, {}, 0},
      {reply("Evil", "9000x"), false, {}, 0},
      {reply("Evil", " 9000"), false, {}, 0},
      {reply("Evil", "+900"), false, {}, 0},
      {reply("Evil", "-1"), false, {}, 0},
      {reply("Evil", "90/x"), false, {}, 0},
      {reply("\xFF\xFE", "9000"), false, {}, 0},          // name not UTF-8
      {reply("Kitchen", "9000").replace(0, 1, "e"), false, {}, 0},  // our own request
      {std::string("ENAME\x20" "abc", 9), false, {}, 0},  // name runs past the end
      {reply("Kitchen", "9000").substr(0, 20), false, {}, 0},  // port runs past the end
      {std::string("ENAME\x07Kitchen", 13), false, {}, 0},  // no port field
      {"E", false, {}, 0},
  };
  for (const auto& c : cases) {
    const auto parsed = YVServerDiscoverer::parseReply(c.datagram);
    ASSERT_EQ(parsed.has_value(), c.accepted) << c.datagram;
    // A refused reply has no name or port to compare.
    if (!parsed) continue;
    EXPECT_EQ(parsed->name, c.name) << c.datagram;
    EXPECT_EQ(parsed->port, c.port) << c.datagram;
  }
}

TEST(ServerDiscoverySubnet, ComparesNetworkPartsWithTheInterfaceNetmask) {
  const Ipv4InterfaceAddress lan{"eth0", 0xC0A80105u, 0xFFFFFF00u, false};  // 192.168.1.5/24
  const Ipv4InterfaceAddress wide{"eth0", 0xC0A80105u, 0xFFFFFE00u, false};  // 192.168.0.0/23
  // Names ending in .local count as on the subnet in any letter case, but only once a subnet is
  // known. Other host names, IPv6 literals and malformed addresses never match here. Scheme, user
  // part, port and path do not disturb the comparison.
  struct Case {
    const char* url;
    std::optional<Ipv4InterfaceAddress> subnet;
    bool onSubnet;
  } cases[] = {
      {"http://192.168.1.7:9000", lan, true},
      {"http://10.0.0.7:9000", lan, false},
      {"http://kitchen.local:9000", lan, true},
      {"http://Kitchen.LOCAL", lan, true},
      {"http://192.168.0.7:9000", lan, false},  // other subnet, though inside the broadcast's bits
      {"http://192.168.0.7:9000", wide, true},
      {"http://192.168.1.7:9000/jsonrpc.js", lan, true},
      {"http://user:pw@192.168.1.7:9000", lan, true},
      {"192.168.1.20", lan, true},
      {"http://192.168.1.700:9000", lan, false},
      {"http://music.example.org:9000", lan, false},
      {"http://[fe80::1]:9000", lan, false},
      {"http://192.168.1.7:9000", std::nullopt, false},  // nothing remembered yet
      {"http://kitchen.local:9000", std::nullopt, false},
  };
  for (const auto& c : cases) EXPECT_EQ(YVServerDiscoverer::isOnSubnetOf(c.url, c.subnet), c.onSubnet) << c.url;
}

TEST_F(ServerDiscovery, RemembersTheSubnetOfABroadcastItSentTo) {
  // Holds only if no earlier test in the process left a subnet behind. The other tests here use
  // the host-mask loopback entry alone, which is not remembered.
  EXPECT_FALSE(YVServerDiscoverer::localSubnet());
  EXPECT_FALSE(YVServerDiscoverer::isOnSubnet("http://127.0.0.9:9000"));
  // Loopback /8 broadcasts to 127.255.255.255; the host-mask entry's
  // "broadcast" does not end in 255 and is not remembered.
  const Ipv4InterfaceAddress lo8{"lo", test::kLoopbackAddress, 0xFF000000u, true};
  YVServerDiscoverer discoverer(registry, loopbackSettings(responder.port(), {lo8, test::loopbackInterfaces()[0]}));
  ASSERT_TRUE(YVServerDiscoverer::localSubnet());
  // The /8 entry comes first in the list, so its mask still being here shows that the second entry
  // did not overwrite it.
  EXPECT_EQ(YVServerDiscoverer::localSubnet()->netmask, 0xFF000000u);
  EXPECT_TRUE(YVServerDiscoverer::isOnSubnet("http://127.9.9.9:9000"));
  EXPECT_FALSE(YVServerDiscoverer::isOnSubnet("http://10.0.0.7:9000"));
  discoverer.cancel();
  EXPECT_TRUE(YVServerDiscoverer::localSubnet());  // class-wide, kept across suspend
}

}  // namespace
}  // namespace yarvo
