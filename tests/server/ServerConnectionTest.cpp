#include <gtest/gtest.h>

#include <vector>

#include "server/ServerFakes.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {
namespace {

using test::EventRecorder;
using test::FakeStreams;

TEST(CurrentServerSwitch, RestartsBothStreamsAndAnnouncesOnce) {
  FakeStreams streams;
  auto first = YVServer::initWithURLString("127.0.0.1:9001");
  auto second = YVServer::initWithURLString("127.0.0.1:9002");
  ASSERT_EQ(YVServer::currentServer(), first);
  streams.of(first).createCalls.clear();
  streams.of(second).createCalls.clear();
  EventRecorder changed(YVServerEvents::kCurrentServerChanged);

  YVServer::setCurrentServer(second);
  EXPECT_EQ(YVServer::currentServer(), second);
  EXPECT_EQ(streams.of(first).createCalls, std::vector<bool>{false});
  EXPECT_EQ(streams.of(second).createCalls, std::vector<bool>{false});
  ASSERT_EQ(changed.count(), 1u);
  EXPECT_EQ(changed.objects[0], first.get());
  EXPECT_TRUE(YVServer::audioWish());

  YVServer::setCurrentServer(second);  // already current
  EXPECT_EQ(changed.count(), 1u);
  EXPECT_EQ(streams.of(second).createCalls.size(), 1u);
}

TEST(CurrentServerSwitch, NoOldOrNoNewServerIsGuarded) {
  test::InstalledPlayers players;
  players->builtInStarted = true;  // the built-in player has run once
  auto server = YVServer::initWithURLString("127.0.0.1");  // the first switch: no old server
  ASSERT_EQ(YVServer::currentServer(), server);
  EXPECT_TRUE(YVServer::audioWish());

  EventRecorder changed(YVServerEvents::kCurrentServerChanged);
  const int disconnects = players->builtIn.disconnects;
  YVServer::setCurrentServer(nullptr);
  EXPECT_FALSE(YVServer::currentServer());
  EXPECT_FALSE(YVServer::audioWish());
  EXPECT_EQ(players->builtIn.disconnects, disconnects + 1);  // the built-in player left the old server
  ASSERT_EQ(changed.count(), 1u);
  EXPECT_EQ(changed.objects[0], server.get());
  EXPECT_TRUE(changed.userInfos[0]["newServer"].is_null());
  YVServer::setCurrentServer(nullptr);
  EXPECT_EQ(changed.count(), 1u);
}

TEST(CurrentServerSwitch, AServerWithoutAStreamGetsOne) {
  auto early = YVServer::initWithURLString("127.0.0.1:9001");  // no stream factory yet
  ASSERT_FALSE(early->serverStream());
  FakeStreams streams;
  auto other = YVServer::initWithURLString("127.0.0.1:9002");
  YVServer::setCurrentServer(other);
  early->setHasSubscription(true);
  YVServer::setCurrentServer(early);
  ASSERT_TRUE(early->serverStream());
  EXPECT_FALSE(early->hasSubscription());
  EXPECT_EQ(streams.made, 2);
}

TEST(ServerConnections, ConnectAndDisconnectEveryServer) {
  FakeStreams streams;
  test::InstalledPlayers players;
  players->builtInStarted = true;
  auto current = YVServer::initWithURLString("127.0.0.1:9001");
  auto other = YVServer::initWithURLString("127.0.0.1:9002");
  streams.of(current).subscribe();
  streams.of(current).createCalls.clear();
  streams.of(other).createCalls.clear();
  players->builtIn.disconnects = 0;  // the first switch disconnected it once

  YVServer::connectAllServers();  // only the one not connected
  EXPECT_TRUE(streams.of(current).createCalls.empty());
  EXPECT_EQ(streams.of(other).createCalls, std::vector<bool>{false});

  YVServer::disconnectNonCurrentServers(true);
  EXPECT_TRUE(streams.of(current).disconnectCalls.empty());
  EXPECT_EQ(streams.of(other).disconnectCalls, std::vector<bool>{true});
  EXPECT_EQ(players->builtIn.disconnects, 0);

  // A playing built-in player keeps playing; an idle one is stopped.
  players->builtIn.playing = true;
  YVServer::disconnectAllServers(false);
  EXPECT_EQ(streams.of(current).disconnectCalls, std::vector<bool>{false});
  EXPECT_EQ(players->builtIn.disconnects, 0);
  players->builtIn.playing = false;
  YVServer::disconnectAllServers(false);
  EXPECT_EQ(players->builtIn.disconnects, 1);
  EXPECT_TRUE(YVServer::audioWish());  // stopping it for a suspend keeps the wish
}

TEST(ServerRegistration, TheCurrentServersIdleStreamIsAskedToReopen) {
  FakeStreams streams;
  auto server = YVServer::initWithURLString("127.0.0.1:9001");
  // Made current at registration: the switch reopens the new stream, then
  // the reopen-when-idle request.
  EXPECT_EQ(streams.of(server).createCalls, (std::vector<bool>{false, true}));
  auto other = YVServer::initWithURLString("127.0.0.1:9002");
  EXPECT_TRUE(streams.of(other).createCalls.empty());
  streams.of(server).subscribe();
  streams.of(server).createCalls.clear();
  YVServer::initWithURLString("127.0.0.1:9001");
  EXPECT_TRUE(streams.of(server).createCalls.empty());  // connected: left alone
}

}  // namespace
}  // namespace yarvo
