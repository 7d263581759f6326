/*
 * Drives switching, connecting and disconnecting of servers against fake streams and a fake
 * built-in player, then reads the calls those fakes logged. An entry in createCalls is the
 * onlyIfIdle flag of one call, an entry in disconnectCalls its cancelScheduled flag. Registering a
 * server can leave entries too, so the logs are cleared before the step under test. The last test
 * uses the default stream instead of a fake.
 */
#include <gtest/gtest.h>

#include <vector>

#include "server/ServerFakes.h"
#include "server/connection/YVNotificationStream.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {
namespace {

using test::FakeLocalAudio;
using test::NotificationRecorder;

class ServerConnectionLife : public test::ServerModelTest {
 protected:
  // Starts the built-in player once, so that it exists to be stopped.
  std::shared_ptr<FakeLocalAudio> startedLocalAudio() {
    auto audio = FakeLocalAudio::install();
    YVPlayer::initLocalAudioWithIPString("127.0.0.1", true);
    // Starts the count at zero, whatever the start itself did, so tests can expect exact numbers.
    audio->disconnects = 0;
    return audio;
  }
};

TEST_F(ServerConnectionLife, SwitchingRestartsBothStreamsAndAnnouncesOnce) {
  auto first = YVServer::initWithURLString("127.0.0.1:9001");
  auto second = YVServer::initWithURLString("127.0.0.1:9002");
  ASSERT_EQ(YVServer::currentServer(), first);
  streams.of(first).subscribe();
  streams.of(second).subscribe();
  // Registering the first server already logged a true; without clearing, the comparison with a
  // lone false would fail.
  streams.of(first).createCalls.clear();
  streams.of(second).createCalls.clear();
  NotificationRecorder changed(YVServerEvents::kCurrentServerChanged);

  YVServer::setCurrentServer(second);
  EXPECT_EQ(YVServer::currentServer(), second);
  // False asks for a new connection even where one is up, and both streams here are subscribed.
  // The server left behind is reopened as well as the new one.
  EXPECT_EQ(streams.of(first).createCalls, std::vector<bool>{false});
  EXPECT_EQ(streams.of(second).createCalls, std::vector<bool>{false});
  ASSERT_EQ(changed.count(), 1u);
  // The notification's object is the server that was left, not the new one.
  EXPECT_EQ(changed.objects[0], first.get());
  EXPECT_TRUE(YVServer::audioWish());

  YVServer::setCurrentServer(second);  // already current
  EXPECT_EQ(changed.count(), 1u);
  EXPECT_EQ(streams.of(second).createCalls.size(), 1u);
}

TEST_F(ServerConnectionLife, NoOldOrNoNewServerIsGuarded) {
  auto audio = startedLocalAudio();
  auto server = YVServer::initWithURLString("127.0.0.1");  // the first switch: no old server
  ASSERT_EQ(YVServer::currentServer(), server);
  EXPECT_TRUE(YVServer::audioWish());
  EXPECT_EQ(audio->disconnects, 1);  // the built-in player leaves whatever it served

  NotificationRecorder changed(YVServerEvents::kCurrentServerChanged);
  // Having no server counts as a switch: it is announced, withdraws the audio wish and stops the
  // player. Repeating it below changes nothing and stays silent.
  YVServer::setCurrentServer(nullptr);
  EXPECT_FALSE(YVServer::currentServer());
  EXPECT_FALSE(YVServer::audioWish());
  EXPECT_EQ(audio->disconnects, 2);
  ASSERT_EQ(changed.count(), 1u);
  EXPECT_EQ(changed.objects[0], server.get());
  EXPECT_TRUE(changed.userInfos[0]["newServer"].is_null());
  YVServer::setCurrentServer(nullptr);
  EXPECT_EQ(changed.count(), 1u);
}

TEST_F(ServerConnectionLife, ConnectAndDisconnectEveryServer) {
  auto audio = startedLocalAudio();
  auto current = YVServer::initWithURLString("127.0.0.1:9001");
  auto other = YVServer::initWithURLString("127.0.0.1:9002");
  streams.of(current).subscribe();
  streams.of(current).createCalls.clear();
  streams.of(other).createCalls.clear();
  audio->disconnects = 0;

  YVServer::connectAllServers();  // only the one not connected
  EXPECT_TRUE(streams.of(current).createCalls.empty());
  EXPECT_EQ(streams.of(other).createCalls, std::vector<bool>{false});

  // The argument reaches the stream as cancelScheduled. The current server's stream and the
  // built-in player are left alone.
  YVServer::disconnectNonCurrentServers(true);
  EXPECT_TRUE(streams.of(current).disconnectCalls.empty());
  EXPECT_EQ(streams.of(other).disconnectCalls, std::vector<bool>{true});
  EXPECT_EQ(audio->disconnects, 0);

  // A playing built-in player keeps playing; an idle one is stopped.
  audio->playing = true;
  // The streams are closed whether or not the player is playing; only the player's own stop
  // depends on it. The count stays 0 while playing and becomes 1 once idle.
  YVServer::disconnectAllServers(false);
  EXPECT_EQ(streams.of(current).disconnectCalls, std::vector<bool>{false});
  EXPECT_EQ(audio->disconnects, 0);
  audio->playing = false;
  YVServer::disconnectAllServers(false);
  EXPECT_EQ(audio->disconnects, 1);
  EXPECT_TRUE(YVServer::audioWish());  // stopping it for a suspend keeps the wish
}

TEST_F(ServerConnectionLife, TheCurrentServersIdleStreamIsAskedToReopen) {
  auto server = YVServer::initWithURLString("127.0.0.1:9001");
  // Made current at registration: the new connection is left to open, and
  // asked to reopen when idle.
  EXPECT_EQ(streams.of(server).createCalls, std::vector<bool>{true});
  auto other = YVServer::initWithURLString("127.0.0.1:9002");
  EXPECT_TRUE(streams.of(other).createCalls.empty());
  streams.of(server).subscribe();
  streams.of(server).createCalls.clear();
  // The known address leads to the same server. As its stream is connected, not even the request
  // to open if idle is made.
  YVServer::initWithURLString("127.0.0.1:9001");
  EXPECT_TRUE(streams.of(server).createCalls.empty());  // connected: left alone
}

// Uses no fixture, and so no fake stream factory.
TEST(ServerStreams, EveryServerGetsARealStreamByDefault) {
  auto server = YVServer::initWithURLString("127.0.0.1:9");
  ASSERT_TRUE(server->serverStream());
  // The cast brings both pointers to the same base type, so the comparison tells whether the two
  // accessors give one object.
  EXPECT_EQ(static_cast<ServerStream*>(server->notificationStream()), server->serverStream());
}

}  // namespace
}  // namespace yarvo
