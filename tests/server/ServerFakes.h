#pragma once

// Fakes of what the server model meets: the streaming connection and the
// built-in player, with the player model's recording Bayeux transport (the
// screens are the test's shell double, test::shell()). Every test has a
// model context of its own, so the registries start empty.

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "server/players/FakePlayerTransport.h"
#include "server/connection/ServerStream.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVLocalAudioController.h"
#include "server/YVServer.h"
#include "support/model/ModelTestContext.h"

namespace yarvo::test {

// A server's streaming connection whose state the test sets; statuses are
// pushed by hand.
class FakeServerStream final : public ServerStream {
 public:
  explicit FakeServerStream(std::weak_ptr<YVServer> server) : m_server(std::move(server)) {}

  StreamState sState() override { return state; }
  bool isConnected() override { return connected; }
  void createStream(bool onlyIfIdle) override {
    createCalls.push_back(onlyIfIdle);
    if (onlyIfIdle) return;
    // A new connection: the server waits for its first status again.
    state = kOpened;
    connected = false;
    if (auto server = m_server.lock()) server->setHasSubscription(false);
  }
  void disconnect(bool cancelScheduled) override {
    disconnectCalls.push_back(cancelScheduled);
    state = kDisconnected;
    connected = false;
  }

  // The connection is up and subscribed.
  void subscribe() {
    state = kSubscribed;
    connected = true;
  }
  // A push on the status subscription.
  void pushStatus(const Value& status) {
    if (auto server = m_server.lock())
      server->updateServerCometCallback(Value{{"channel", "/slim/serverstatus"}, {"data", status}});
  }

  StreamState state = kOpened;  // opened when made, as the real one
  bool connected = false;
  std::vector<bool> createCalls;
  std::vector<bool> disconnectCalls;

 private:
  std::weak_ptr<YVServer> m_server;
};

// Gives every server that the running test registers a FakeServerStream:
// the test's model context is made afresh with this as its stream factory.
class FakeStreams {
 public:
  FakeStreams() {
    remakeModelContext([this](ModelContext::Options& options) {
      options.streamFactory = [this](const std::shared_ptr<YVServer>& server) {
        auto stream = std::make_shared<FakeServerStream>(server);
        m_streams[server.get()] = stream;
        ++made;
        return stream;
      };
    });
  }
  FakeStreams(const FakeStreams&) = delete;
  FakeStreams& operator=(const FakeStreams&) = delete;

  FakeServerStream& of(const std::shared_ptr<YVServer>& server) { return *m_streams.at(server.get()); }
  int made = 0;

 private:
  std::map<const YVServer*, std::shared_ptr<FakeServerStream>> m_streams;
};

// The device's own network player, which the test's shell double hands
// to the model.
class FakeLocalAudio final : public YVLocalAudioController {
 public:
  static std::shared_ptr<FakeLocalAudio> install() {
    auto fake = std::make_shared<FakeLocalAudio>();
    shell().localAudio = fake;
    return fake;
  }

  void initSingleton(const std::string& serverAddress, bool isLossless) override {
    starts.emplace_back(serverAddress, isLossless);
    isConnected = true;
  }
  void disconnect() override {
    ++disconnects;
    isConnected = false;
    playing = false;
  }
  bool connected() const override { return isConnected; }
  bool isPlaying() const override { return playing; }

  std::vector<std::pair<std::string, bool>> starts;
  int disconnects = 0;
  bool isConnected = false;
  bool playing = false;
};

inline constexpr const char* kOwnMAC = "00:04:20:aa:bb:cc";

// A "players_loop" entry of a connected player.
inline Value playerEntry(const std::string& id, const std::string& name = "Player") {
  return Value{{"playerid", id}, {"name", name}, {"isplayer", 1}, {"connected", 1}, {"model", "baby"}};
}

// A status listing the players.
inline Value statusListing(const std::vector<std::string>& playerIDs) {
  Value loop = Value::array();
  for (const auto& id : playerIDs) loop.push_back(playerEntry(id));
  return Value{{"player count", playerIDs.size()}, {"players_loop", loop}};
}

// The common set-up of the server model's tests: the virtual clock, fake
// streams, the recording Bayeux transport and this device's MAC.
class ServerModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Scheduler::main().useVirtualClock(true);
    transport = FakePlayerTransport::inFreshContext();
    YVAppState::setMAC(kOwnMAC);
  }
  void TearDown() override {
    platform::Scheduler::main().useVirtualClock(false);
  }
  static void advance(double seconds) { platform::Scheduler::main().advance(seconds); }
  // The commands posted to the server whose first word is the given one.
  std::vector<FakeMessage> sent(const std::shared_ptr<YVServer>& server, const std::string& firstWord) const {
    std::vector<FakeMessage> out;
    for (const auto& post : transport->posts) {
      if (post.request->server != server) continue;
      for (const auto& m : post.messages)
        if (m.fragment.is_array() && !m.fragment.empty() && m.fragment[0] == firstWord) out.push_back(m);
    }
    return out;
  }

  FakeStreams streams;
  std::shared_ptr<FakePlayerTransport> transport;
};

// Counts the notifications of one name, with their objects and user info.
struct NotificationRecorder : platform::Trackable {
  std::vector<const void*> objects;
  std::vector<Value> userInfos;
  explicit NotificationRecorder(const char* name) {
    platform::NotificationCenter::defaultCenter().addObserver(this, name, nullptr,
                                                              [this](const platform::Notification& n) {
                                                                objects.push_back(n.object);
                                                                userInfos.push_back(n.userInfo);
                                                              });
  }
  ~NotificationRecorder() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }
  size_t count() const { return objects.size(); }
};

}  // namespace yarvo::test
