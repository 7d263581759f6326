// A server's stored configuration ("serverconfigs"), the migration of the
// older single wake MAC, and Wake-on-LAN as a registered server sends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/ArpTable.h"
#include "platform/net/UdpSocket.h"
#include "server/ServerFakes.h"
#include "server/discovery/WakeOnLan.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "server/discovery/YVServerDiscoveryDelegate.h"
#include "server/YVServerEvents.h"
#include "support/LoopbackInterfaces.h"
#include "support/TestHome.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using platform::net::UdpSocket;
using test::NotificationRecorder;

// 127.0.0.1's entry in the fixture ARP table.
constexpr const char* kLoopbackMAC = "00:04:20:1a:0b:0c";

class ServerConfigData : public test::ServerModelTest {
 protected:
  void SetUp() override {
    // Wake packets go to loopback only, where the receiver listens: a
    // parameter of the test's model context, made before the fixture's own.
    WakeOnLan::Settings wake;
    wake.network.bindAddress = test::kLoopbackAddress;
    wake.network.interfaces = [] { return test::loopbackInterfaces(); };
    test::remakeModelContext([&](ModelContext::Options& options) { options.parameters.set(wake); });
    ServerModelTest::SetUp();
    platform::net::ArpTable::setPathForTesting(test::fixturePath("arp-table.txt"));
    receiver.setReceiveHandler([this](const UdpSocket::Datagram& d) { packets.push_back(d.bytes); });
    ASSERT_TRUE(receiver.open(test::kLoopbackAddress, 0));
  }
  void TearDown() override {
    platform::net::ArpTable::setPathForTesting("");
    ServerModelTest::TearDown();
  }
  static void store(const Value& records) { YVAppState::addAppState(records, "serverconfigs"); }
  static Value stored() { return YVAppState::getAppStateForKey("serverconfigs"); }
  // Waits for count packets, then a little longer to see that no more come.
  bool receivedExactly(size_t count) {
    if (count > 0 && !platform::runloop::runUntil([&] { return packets.size() >= count; }, 2.0)) return false;
    platform::runloop::runFor(0.05);
    return packets.size() == count;
  }

  UdpSocket receiver;
  std::vector<std::string> packets;
};

TEST_F(ServerConfigData, AServerWithAKnownMACTakesItsRecordNeverAnotherByName) {
  store(Value::array({
      {{"name", "Kitchen"}, {"MAC", "00:00:00:00:00:01"}, {"configuredName", "Wrong"}},
      {{"name", "Kitchen"}, {"MAC", "00:04:20:1A:0B:0C"}, {"configuredName", "Right"}, {"WOLPort", 7}},
  }));
  auto server = YVServer::initWithURLString("127.0.0.1", "Kitchen");
  EXPECT_EQ(server->MAC(), kLoopbackMAC);
  EXPECT_EQ(server->configuredName(), "Right");
  EXPECT_EQ(server->WOLPort(), 7);
}

TEST_F(ServerConfigData, WithoutMACOrNameTheURLDecides) {
  store(Value::array({
      {{"URL", "http://127.0.0.2:9001"}, {"configuredName", "Elsewhere"}},
      {{"name", "Den"}, {"URL", "http://127.0.0.2:9000"}, {"configuredName", "Attic"}, {"WOLPort", 9},
       {"manualConfig", true}},
      {{"name", "Kitchen"}, {"URL", "http://127.0.0.3:9000"}, {"configuredName", "Cellar"}},
  }));
  auto server = YVServer::initWithURLString("127.0.0.2");  // no ARP entry, no name
  EXPECT_FALSE(server->MAC());
  EXPECT_EQ(server->name(), "Attic");
  EXPECT_EQ(server->WOLPort(), 9);
  EXPECT_TRUE(server->manualServerConfig());
  // A server with a name of its own takes no record of another name, even
  // one of its URL; its name finds a record of that name at any URL.
  auto named = YVServer::initWithURLString("127.0.0.3", "Loft");
  EXPECT_FALSE(named->configuredName());
  EXPECT_EQ(named->WOLPort(), 3483);
  auto den = YVServer::initWithURLString("127.0.0.4", "Den");
  EXPECT_EQ(den->configuredName(), "Attic");
}

TEST_F(ServerConfigData, TheLegacyWakeMACMovesIntoTheRecordOfItsServer) {
  YVAppState::addAppState("00:04:20:1A:B:C", "WOLMAC");
  auto unrelated = YVServer::initWithURLString("127.0.0.2");
  EXPECT_EQ(unrelated->useWOL(), 0u);
  EXPECT_FALSE(YVAppState::getAppStateForKey("WOLMAC").is_null());  // not its MAC: kept

  NotificationRecorder changed(YVServerEvents::kServerNameChanged);
  auto server = YVServer::initWithURLString("127.0.0.1");
  EXPECT_EQ(server->useWOL(), WakeOnLan::kEnabled);
  EXPECT_EQ(changed.count(), 1u);
  EXPECT_TRUE(YVAppState::getAppStateForKey("WOLMAC").is_null());
  EXPECT_EQ(stored(), Value::array({{{"MAC", kLoopbackMAC},
                                     {"URL", "http://127.0.0.1:9000"},
                                     {"useWOL", 256},
                                     {"WOLPort", 3483},
                                     {"WOLMAC", kLoopbackMAC},
                                     {"manualConfig", false}}}));
}

TEST_F(ServerConfigData, OnRequestOnlyWakesWhenForced) {
  store(Value::array({{{"URL", "http://127.0.0.1:9000"},
                       {"useWOL", 0x110},
                       {"WOLPort", receiver.localPort()},
                       {"WOLMAC", "0:11:22:33:44:55"}}}));
  auto server = YVServer::initWithURLString("127.0.0.1");  // its flags were set: a wake without force
  ASSERT_EQ(server->useWOL(), 0x110u);
  EXPECT_EQ(server->WOLMAC(), "00:11:22:33:44:55");
  YVServerDiscoveryDelegate discovery;
  discovery.wakeServers();  // a discovery pass
  EXPECT_TRUE(receivedExactly(0));

  EXPECT_TRUE(server->doWOL(true));  // the user's explicit wake
  ASSERT_TRUE(receivedExactly(2));   // the subnet broadcast and the server's own address
  const std::string packet = *WakeOnLan::magicPacket(std::string("\x00\x11\x22\x33\x44\x55", 6));
  EXPECT_EQ(packets, (std::vector<std::string>{packet, packet}));

  packets.clear();
  server->setUseWOL(WakeOnLan::kEnabled);  // a change wakes at once, and every pass again
  ASSERT_TRUE(receivedExactly(2));
  discovery.wakeServers();
  EXPECT_TRUE(receivedExactly(4));
}

TEST_F(ServerConfigData, TheServersOwnMACIsNeverKeptAsTheWakeMAC) {
  auto server = YVServer::initWithURLString("127.0.0.1");
  for (const char* own : {"00:04:20:1A:0B:0C", "0:4:20:1a:b:c"}) {
    SCOPED_TRACE(own);
    server->setWOLMAC(own);
    EXPECT_EQ(server->WOLMAC(), kLoopbackMAC);
  }
  server->setWOLMAC("0:11:22:33:44:55");
  EXPECT_EQ(server->WOLMAC(), "00:11:22:33:44:55");
  server->setWOLMAC("kitchen");  // not a MAC
  EXPECT_EQ(server->WOLMAC(), kLoopbackMAC);
  server->setWOLMAC("0:11:22:33:44:55");
  server->setWOLMAC(std::nullopt);
  EXPECT_EQ(server->WOLMAC(), kLoopbackMAC);
}

TEST_F(ServerConfigData, ARecordOfAnotherDiscoveredNameIsRewrittenAtTheEnd) {
  store(Value::array({
      {{"name", "Old"}, {"MAC", kLoopbackMAC}, {"configuredName", "Attic"}, {"useWOL", 0x200}},
      {{"URL", "http://127.0.0.9:9000"}},
  }));
  auto server = YVServer::initWithURLString("127.0.0.1", "New");
  const Value list = stored();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], (Value{{"URL", "http://127.0.0.9:9000"}}));
  EXPECT_EQ(list[1]["name"], "New");
  EXPECT_EQ(list[1]["configuredName"], "Attic");
  EXPECT_EQ(list[1]["useWOL"], 0x200);  // bits it does not know stay as stored
  EXPECT_EQ(server->name(), "New");
}

TEST_F(ServerConfigData, ChangingTheFlagsAnnouncesOnlyAChange) {
  auto server = YVServer::initWithURLString("127.0.0.2");
  NotificationRecorder changed(YVServerEvents::kServerNameChanged);
  server->setUseWOL(0);
  EXPECT_EQ(changed.count(), 0u);
  server->setUseWOL(0x110);
  server->setUseWOL(0x110);
  EXPECT_EQ(changed.count(), 1u);
  server->setWOLPort(receiver.localPort());
  server->storeConfigData();
  EXPECT_EQ(stored()[0]["useWOL"], 0x110);
  EXPECT_EQ(stored()[0]["WOLPort"], receiver.localPort());
  EXPECT_FALSE(stored()[0].contains("WOLMAC"));  // no MAC known at all
}

}  // namespace
}  // namespace yarvo
