// The model context's lifetime: made, used over a real connection, torn
// down and made again in one process.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/AppStateStore.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Trackable.h"
#include "server/ModelContext.h"
#include "server/ServerAnnounce.h"
#include "server/appstate/YVAppState.h"
#include "server/YVConnectionError.h"
#include "server/connection/YVJSONRPCRequest.h"
#include "server/players/YVLocalAudioController.h"
#include "server/connection/YVNotificationStream.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"
#include "server/players/YVSyncedPlaylist.h"
#include "support/FakeMusicServer.h"
#include "support/model/FakeModelShell.h"

namespace yarvo {
namespace {

using platform::Scheduler;

// The scheduler's pending calls, but for the app-state store's own flush,
// which belongs to the store and outlives contexts.
size_t pendingModelCalls() {
  auto& store = platform::AppStateStore::standard();
  // Counts the flush as 0 or 1: with three calls pending and the flush among them, the result is
  // 2.
  const size_t flush = Scheduler::main().isPending(&store, "autoFlush") ? 1 : 0;
  return Scheduler::main().pendingCount() - flush;
}

// Adds up the observers of three notification names. A registration under another name does not
// show here, which is why the watcher is checked through registeredServerEvents().
size_t modelObservers() {
  auto& center = platform::NotificationCenter::defaultCenter();
  return center.observerCount(YVServerEvents::kServerStreamConnected) +
         center.observerCount(YVServerEvents::kCurrentServerChanged) + center.observerCount(kPlayerDisconnectedNotification);
}

// Overrides no handler, since the test looks only at whether the registration outlives its
// context.
struct ServerWatcher : platform::Trackable, ServerAnnounce {};

// Each round measures pending calls and observers with no context alive, fills a new context with
// work, frees it and expects both numbers back. The second round repeats this after a context has
// already been used in the process.
TEST(ModelContext, ATornDownContextLeavesNothingBehindAndTheNextStartsFromNothing) {
  test::FakeMusicServer fake;
  fake.bayeux().onRequest([](const Value&, const std::string&) -> std::optional<Value> { return Value::object(); });
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Round 1 frees the context made at the end of round 0. The loop then runs what is left over,
    // so that it does not count in the baselines.
    ModelContext::freeInstance();
    platform::runloop::processPending();
    const size_t callsBefore = pendingModelCalls();
    const size_t observersBefore = modelObservers();

    ModelContext::Options options;
    // The test waits for kSubscribed below, so the stream has to open by itself.
    options.streamsOpenWhenCreated = true;
    ModelContext::initInstance(std::make_shared<test::FakeModelShell>(), options);
    // A fresh context knows nothing of the last one.
    EXPECT_TRUE(YVServer::allServers().empty());
    EXPECT_EQ(YVServer::currentServer(), nullptr);
    EXPECT_TRUE(YVPlayer::allPlayers().empty());
    EXPECT_EQ(YVSyncedPlaylist::count(), 0);
    EXPECT_EQ(YVJSONRPCRequest::heapCount(), 0u);
    EXPECT_EQ(YVServer::errorState(), 0);
    // Round 0 stores a string under the key 7, so round 1 fails here if state kept in memory
    // survives the teardown.
    EXPECT_FALSE(YVAppState::getAppStateForKey(Value(7)).is_string());

    // Weak pointers can be checked after the block without keeping anything alive, so one that has
    // not expired means that something else still holds the object.
    std::weak_ptr<YVServer> weakServer;
    std::weak_ptr<YVPlayer> weakPlayer;
    std::weak_ptr<YVSyncedPlaylist> weakGroup;
    // Outlives freeInstance(), so the teardown has to drop its registration; its own destructor
    // comes too late to help.
    ServerWatcher watcher;
    {
      auto server = YVServer::initWithURLString(fake.baseURL());
      ASSERT_TRUE(server);
      ASSERT_TRUE(platform::runloop::runUntil(
          [&] { return server->notificationStream()->state() == YVNotificationStream::kSubscribed; }, 5));
      // A player following its status over the stream, in a group.
      auto player = YVPlayer::YVPlayerWithID("00:04:20:00:00:01", server);
      ASSERT_TRUE(player);
      auto group = YVSyncedPlaylist::initWithMaster(player);
      player->setSyncedPlaylist(group);
      EXPECT_GT(server->notificationStream()->notifiers().size(), 0u);
      YVServer::registerServerNotifier(&watcher, YVServerEvents::kServerAddedBit);
      // A request in flight, a number key and an error state.
      YVJSONRPCRequest::RequestWithServer(server, {}, Value::array({"version", "?"}))->call();
      EXPECT_GT(YVJSONRPCRequest::heapCount(), 0u);
      YVAppState::addAppState(Value("kept in memory"), Value(7));
      YVServer::setErrorState(3);
      // Makes sure there is something to cancel, or the equality after the teardown would prove
      // nothing.
      EXPECT_GT(pendingModelCalls(), callsBefore);
      weakServer = server;
      weakPlayer = player;
      weakGroup = group;
    }

    ModelContext::freeInstance();
    // Lets work still queued on the loop run and release what it holds before the checks.
    platform::runloop::processPending();
    EXPECT_TRUE(weakServer.expired());
    EXPECT_TRUE(weakPlayer.expired());
    EXPECT_TRUE(weakGroup.expired());
    EXPECT_EQ(pendingModelCalls(), callsBefore);
    EXPECT_EQ(modelObservers(), observersBefore);
    // The watcher is still the same object at the same address, so zero events in the new context
    // means that no registration was carried over.
    ModelContext::initInstance(std::make_shared<test::FakeModelShell>());
    EXPECT_EQ(YVServer::registeredServerEvents(&watcher), 0u);
  }
}

}  // namespace
}  // namespace yarvo
