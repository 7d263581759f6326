// The connection life end to end, over loopback: discovery finds the fake
// server, it becomes current, its Bayeux connection brings its status and
// players, and it comes back after its stream drops.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "server/ServerFakes.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVNotificationStream.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/discovery/YVServerDiscoverer.h"
#include "server/discovery/YVServerDiscoveryDelegate.h"
#include "server/YVServerEvents.h"
#include "support/FakeDiscoveryResponder.h"
#include "support/FakeMusicServer.h"
#include "support/LoopbackInterfaces.h"

namespace yarvo {
namespace {

using platform::Scheduler;
using platform::runloop::runUntil;

// Differs from kOwnMAC, so this is another player than the device's own.
constexpr const char* kDenPlayer = "00:04:20:00:00:0a";

// Keeps discovery on the loopback interface and sends it to the given port, where the test's
// responder listens.
ServerDiscovererSettings loopbackDiscovery(uint16_t port) {
  ServerDiscovererSettings settings;
  settings.port = port;
  settings.network.bindAddress = test::kLoopbackAddress;
  settings.network.interfaces = [] { return test::loopbackInterfaces(); };
  return settings;
}

// Network traffic is real but scheduled delays run on the virtual clock. So runUntil() waits for
// replies to arrive, and advance() passes the delays without waiting for them.
TEST(ServerLife, FoundMadeCurrentKeptCurrentAndBackAfterItsStreamDrops) {
  Scheduler::main().useVirtualClock(true);
  YVAppState::setMAC(test::kOwnMAC);
  test::FakeMusicServer fake;
  // Replies are chosen by the first word of the command in request[1]. Other commands get an empty
  // object, so they still count as answered.
  fake.bayeux().onRequest([](const Value& request, const std::string&) -> std::optional<Value> {
    const Value& words = request[1];
    if (words[0] == "serverstatus")
      return Value{{"version", "8.3.0"},
                   {"player count", 1},
                   {"info total songs", 12},
                   {"players_loop", Value::array({test::playerEntry(kDenPlayer, "Den")})}};
    // One reply serves every capability question, so both of the queries awaited below succeed.
    if (words[0] == "can") return Value{{"_can", 1}};
    return Value::object();
  });
  test::FakeDiscoveryResponder responder;
  responder.setReply(test::FakeDiscoveryResponder::replyBytes("Attic", std::to_string(fake.port())));
  // Has to observe before the discoverer exists, so that the first connection is counted.
  test::NotificationRecorder connected(YVServerEvents::kServerStreamConnected);

  YVServerDiscoverer discoverer(std::make_shared<YVServerDiscoveryDelegate>(), loopbackDiscovery(responder.port()));
  // Being current is not enough: the checks below read the version and song total, which come with
  // the first status.
  ASSERT_TRUE(runUntil([] { return YVServer::currentServer() && YVServer::currentServer()->hasSubscription(); }, 5));
  const auto server = YVServer::currentServer();
  EXPECT_EQ(server->name(), "Attic");
  EXPECT_EQ(server->urlIdentity(), "http://127.0.0.1:" + std::to_string(fake.port()));
  EXPECT_EQ(connected.count(), 1u);
  EXPECT_EQ(server->serverinfo()["info total songs"], 12);
  EXPECT_TRUE(server->canContextMenu());  // learnt from the version

  // The player list and the capabilities follow.
  ASSERT_TRUE(runUntil([] { return YVPlayer::findPlayer(kDenPlayer) != nullptr; }, 5));
  EXPECT_EQ(YVPlayer::findPlayer(kDenPlayer)->server(), server);
  // Two queries, answered in either order.
  ASSERT_TRUE(runUntil([&] { return server->canGlobalsearch() && !server->playtrackalbumFormatString().empty(); }, 5));
  EXPECT_EQ(server->playtrackalbumFormatString(), R"(["playlist","playtrackalbum"%@,"list_index:%d"])");

  // Connected: the next pass comes after 29 s.
  Scheduler::main().advance(2);
  EXPECT_EQ(YVServerDiscoverer::passInterval(), 29);

  // The stream drops; the reconnect brings the server back with a new
  // first status.
  fake.bayeux().dropStream();
  // The drop is noticed only once the loop has run. Time advanced before the stream is waiting to
  // reconnect would pass before there is a delay to end.
  ASSERT_TRUE(runUntil([&] { return server->notificationStream()->state() == ServerStream::kWaitingToReconnect; }, 5));
  // The extra 0.1 s takes the clock clearly past the moment the reconnect is due.
  Scheduler::main().advance(YVNotificationStream::reconnectDelay() + 0.1);
  ASSERT_TRUE(runUntil([&] { return connected.count() == 2; }, 5));
  // The reconnect has to revive the same server object and not register a second one for the same
  // address.
  EXPECT_EQ(YVServer::currentServer(), server);
  EXPECT_TRUE(YVPlayer::findPlayer(kDenPlayer));
  EXPECT_EQ(YVServer::allServers().size(), 1u);
  // The main scheduler is shared by the whole process, so real time is restored for later tests.
  Scheduler::main().useVirtualClock(false);
}

TEST(ServerLife, AHostileDiscoveryReplyRegistersNothing) {
  Scheduler::main().useVirtualClock(true);
  // Made before the discoverer because it replaces the model context. Its fake streams also keep
  // the server at port 9000 from being contacted.
  test::FakeStreams streams;
  test::FakeDiscoveryResponder responder;
  responder.setReply(test::FakeDiscoveryResponder::replyBytes("Attic", "80@other.host"));
  YVServerDiscoverer discoverer(std::make_shared<YVServerDiscoveryDelegate>(), loopbackDiscovery(responder.port()));
  ASSERT_TRUE(responder.waitForRequests(1));
  // That nothing happens cannot be waited for, so the loop gets a short real time to handle the
  // reply.
  platform::runloop::runFor(0.1);
  EXPECT_TRUE(YVServer::allServers().empty());
  responder.setReply(test::FakeDiscoveryResponder::replyBytes("Attic", "9000"));
  // Moves the virtual clock on to the next discovery request. The good reply then registers a
  // server, which shows that the bad one did not stop discovery.
  Scheduler::main().advance(2);
  ASSERT_TRUE(runUntil([] { return !YVServer::allServers().empty(); }, 2));
  EXPECT_EQ(YVServer::allServers()[0]->urlIdentity(), "http://127.0.0.1:9000");
  EXPECT_EQ(YVServer::allServers()[0]->name(), "Attic");
  Scheduler::main().useVirtualClock(false);
}

}  // namespace
}  // namespace yarvo
