/*
 * Runs the real player registry over UDAP against a fake responder on the loopback interface. The
 * fixture puts the responder's port into a new model context, sets up the base fixture and then
 * hands the registry to the shared UDAP object. The tests trigger packets, wait for them and then
 * check the registry, the packet bytes or the commands sent to servers.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/RunLoop.h"
#include "server/players/PlayerTestSupport.h"
#include "server/discovery/PlayerProtoPacking.h"
#include "server/discovery/YVPlayerUdapRegistry.h"
#include "server/discovery/YVUDAP.h"
#include "support/FakeUdapResponder.h"
#include "support/LoopbackInterfaces.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using platform::Scheduler;
using test::FakeUdapResponder;

constexpr const char* kWaitingId = "00:04:20:1a:2b:3c";  // the responder's MAC

// The real player registry behind UDAP, against a loopback player.
class PlayersOverUdap : public test::PlayersTest {
 protected:
  void SetUp() override {
    UdapSettings settings;
    settings.port = responder.port();
    settings.network.bindAddress = test::kLoopbackAddress;
    settings.network.localPort = 0;  // a free port: tests run side by side
    settings.network.interfaces = [] { return test::loopbackInterfaces(); };
    test::remakeModelContext([&](ModelContext::Options& options) { options.parameters.set(settings); });
    PlayersTest::SetUp();
    YVUDAP::sharedUDAP().setPlayerRegistry(std::make_shared<YVPlayerUdapRegistry>());
  }
  // The UDAP object is shared by the tests, so it is suspended before the fixture and its
  // responder are destroyed.
  void TearDown() override { YVUDAP::sharedUDAP().suspendUDAP(); }

  // The count is a running total, not the number of new packets: after a wait for 2, a wait for 3
  // means one more. The short run afterwards leaves time to handle the answers. A failed ASSERT
  // leaves this helper only; the test goes on.
  void exchange(size_t count) {
    ASSERT_TRUE(responder.waitForPackets(count));
    platform::runloop::runFor(0.05);
  }

  FakeUdapResponder responder;
};

TEST_F(PlayersOverUdap, AWaitingPlayerBecomesAPlayerWithoutServerAndKeepsItsUUID) {
  YVUDAP::sharedUDAP().callDiscoveryIfSuspended();
  exchange(2);  // the discovery, then the get-UUID it caused
  const auto player = YVPlayer::findPlayer(kWaitingId);
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->server());
  EXPECT_EQ(player->name(), "Den");
  EXPECT_EQ(player->model(), "baby");
  EXPECT_EQ(player->uuid(), "5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A");
  EXPECT_EQ(YVPlayer::unconRows(), 1);
  EXPECT_EQ(YVPlayer::unconPlayer4IndexPath(YVPlayer::indexPath4UnconRow(0)), player);
  EXPECT_FALSE(YVPlayer::unconPlayer4IndexPath({0, 1}));

  // Known with its UUID: the next discovery asks for it no more.
  YVUDAP::sharedUDAP().callDiscovery();
  exchange(3);
  // A repeated get-UUID would be a fourth packet; the extra wait gives it time to show up before
  // the count is checked.
  platform::runloop::runFor(0.1);
  EXPECT_EQ(responder.packets().size(), 3u);
}

TEST_F(PlayersOverUdap, AWaitingPlayerThatFallsSilentIsForgottenAtADiscovery) {
  YVUDAP::sharedUDAP().callDiscoveryIfSuspended();
  exchange(2);
  ASSERT_TRUE(YVPlayer::findPlayer(kWaitingId));
  responder.setAnswering(false);
  Scheduler::main().advance(17 * 7);  // 119 s: seen within two minutes
  EXPECT_TRUE(YVPlayer::findPlayer(kWaitingId));
  // 119 + 17 = 136 s of silence, past the two minutes.
  Scheduler::main().advance(17);
  EXPECT_FALSE(YVPlayer::findPlayer(kWaitingId));
}

TEST_F(PlayersOverUdap, PointingAWaitingPlayerAtAServerSendsThreeSetDataPackets) {
  const auto target = server(9101);
  const auto player = YVPlayer::YVPlayerWithID(kWaitingId, nullptr);
  player->udapConnectTo(target);
  exchange(3);
  const auto expected = YVUDAP::createSetData(
      kWaitingId, 1, {{"server_address", packNumber(0, 4)}, {"slimserver_address", std::string("\x7f\x00\x00\x01", 4)}});
  ASSERT_TRUE(expected);
  ASSERT_EQ(responder.packets().size(), 3u);
  for (const auto& packet : responder.packets()) EXPECT_EQ(packet, *expected);
  // The expected packet comes from createSetData itself, so the address bytes are looked for
  // separately. The explicit length 4 keeps the zero bytes, which would otherwise end the string.
  EXPECT_NE(expected->find(std::string("\x7f\x00\x00\x01", 4)), std::string::npos);
  EXPECT_TRUE(transport->sentCommands().empty());
}

TEST_F(PlayersOverUdap, PointingAWaitingPlayerAtTheCloudServiceRegistersIt) {
  setenv("YARVO_CLOUD_DOMAIN", "127.0.0.3", 1);
  const auto current = server(9101);
  const auto cloud = server(9103, "127.0.0.3");
  const auto player = YVPlayer::YVPlayerWithID(kWaitingId, nullptr);
  player->setName("Den");
  player->setUuid("5a5a");
  player->udapGrab(nullptr);  // the current server is no cloud
  player->udapConnectTo(cloud);
  // Three packets from udapGrab, then three from udapConnectTo: index 0 belongs to the first call,
  // index 5 to the second.
  exchange(6);
  const auto toCloud = YVUDAP::createSetData(
      kWaitingId, 1, {{"server_address", packNumber(1, 4)}, {"slimserver_address", std::string("\0\0\0\1", 4)}});
  EXPECT_EQ(responder.packets()[5], *toCloud);
  EXPECT_NE(responder.packets()[0], *toCloud);
  EXPECT_EQ(transport->sentCommandsTo(cloud.get()),
            (std::vector<std::string>{R"(["playerRegister","5a5a","00:04:20:1a:2b:3c","Den"])"}));
  EXPECT_TRUE(transport->sentCommandsTo(current.get()).empty());
  unsetenv("YARVO_CLOUD_DOMAIN");
}

}  // namespace
}  // namespace yarvo
