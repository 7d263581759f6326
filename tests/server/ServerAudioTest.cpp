// The built-in player's stream towards the current server: started when
// playback is enabled and wished, paced to one start a second, stopped when
// playback is turned off, restarted when it drops.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "server/ServerFakes.h"
#include "server/SettingChange.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVLocalAudioController.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {
namespace {

using test::FakeLocalAudio;

class BuiltInPlayerStream : public test::ServerModelTest {
 protected:
  void SetUp() override {
    ServerModelTest::SetUp();
    audio = FakeLocalAudio::install();
    YVAppState::addAppState(Value(true), "enablePlayback");
  }
  std::shared_ptr<YVServer> currentServer() {
    auto server = YVServer::initWithURLString("127.0.0.1:9001");
    streams.of(server).subscribe();
    return server;
  }
  void push(const std::shared_ptr<YVServer>& server) { streams.of(server).pushStatus(Value::object()); }
  static void announceSetting(const char* key) {
    platform::NotificationCenter::defaultCenter().post(kYarvoBoolSettingChanged, nullptr,
                                                       Value{{kYarvoSettingName, key}, {kYarvoSettingValue, 1}});
  }

  std::shared_ptr<FakeLocalAudio> audio;
};

TEST_F(BuiltInPlayerStream, StartsTowardsTheCurrentServerAndAsksForItsStatusSoon) {
  auto server = currentServer();
  push(server);
  EXPECT_TRUE(audio->starts.empty());  // on the next turn of the loop
  advance(0);
  EXPECT_EQ(audio->starts, (std::vector<std::pair<std::string, bool>>{{"127.0.0.1", true}}));
  EXPECT_TRUE(server->useLossless());  // no cellular network here

  // The status is asked again after 1, 3, 5 and 10 s.
  std::vector<size_t> asked;
  for (double t : {1.0, 2.0, 2.0, 5.0}) {
    advance(t);
    asked.push_back(sent(server, "serverstatus").size());
  }
  EXPECT_EQ(asked, (std::vector<size_t>{1, 2, 3, 4}));
  advance(60);
  EXPECT_EQ(sent(server, "serverstatus").size(), 4u);

  // Connected: later statuses start nothing.
  push(server);
  advance(2);
  EXPECT_EQ(audio->starts.size(), 1u);
}

TEST_F(BuiltInPlayerStream, StartRequestsArePacedToOneASecond) {
  auto server = currentServer();
  push(server);
  audio->isConnected = false;  // the start did not get through
  advance(0.1);
  ASSERT_EQ(audio->starts.size(), 1u);
  audio->isConnected = false;
  push(server);  // within the second: retried once the second is over
  advance(0.5);
  EXPECT_EQ(audio->starts.size(), 1u);
  advance(1.0);
  EXPECT_EQ(audio->starts.size(), 2u);
}

TEST_F(BuiltInPlayerStream, TurningPlaybackOffStopsItAtTheNextStatusAndOnStartsIt) {
  auto server = currentServer();
  push(server);
  advance(2);
  ASSERT_TRUE(audio->isConnected);
  const int disconnects = audio->disconnects;

  YVAppState::addAppState(Value(false), "enablePlayback");
  push(server);
  EXPECT_FALSE(audio->isConnected);
  EXPECT_EQ(audio->disconnects, disconnects + 1);
  EXPECT_FALSE(YVServer::audioWish());

  YVAppState::addAppState(Value(true), "enablePlayback");
  announceSetting("bitrateLimitWiFi");  // another setting: nothing
  advance(2);
  EXPECT_EQ(audio->starts.size(), 1u);
  announceSetting("enablePlayback");
  EXPECT_TRUE(YVServer::audioWish());
  advance(0);
  EXPECT_EQ(audio->starts.size(), 2u);
}

TEST_F(BuiltInPlayerStream, ADroppedConnectionIsStartedAgain) {
  auto server = currentServer();
  push(server);
  advance(0);
  ASSERT_EQ(audio->starts.size(), 1u);
  advance(2);
  audio->isConnected = false;
  platform::NotificationCenter::defaultCenter().post(kPlayerDisconnectedNotification);
  advance(0);
  EXPECT_EQ(audio->starts.size(), 2u);
}

TEST_F(BuiltInPlayerStream, APlayingPlayerIsLeftAloneAndSuspendingKeepsIt) {
  auto server = currentServer();
  push(server);
  advance(0);
  audio->playing = true;
  audio->isConnected = false;
  advance(2);
  const int disconnects = audio->disconnects;
  server->initAudioStream();
  EXPECT_EQ(audio->starts.size(), 1u);
  YVServer::closeAudioStream(false);
  EXPECT_EQ(audio->disconnects, disconnects);
  YVServer::closeAudioStream(true);
  EXPECT_EQ(audio->disconnects, disconnects + 1);
  EXPECT_FALSE(YVServer::audioWish());
}

TEST_F(BuiltInPlayerStream, OnlyTheCurrentServerStartsIt) {
  auto current = currentServer();
  auto other = YVServer::initWithURLString("127.0.0.1:9002");
  streams.of(other).subscribe();
  YVServer::setAudioWish(true);
  push(other);
  advance(1);
  EXPECT_TRUE(audio->starts.empty());
  // A stream of another server coming up does not start it either; the
  // current server's does.
  platform::NotificationCenter::defaultCenter().post(YVServerEvents::kServerStreamConnected, other.get());
  advance(0);
  EXPECT_TRUE(audio->starts.empty());
  platform::NotificationCenter::defaultCenter().post(YVServerEvents::kServerStreamConnected, current.get());
  advance(0);
  EXPECT_EQ(audio->starts.size(), 1u);
}

}  // namespace
}  // namespace yarvo
