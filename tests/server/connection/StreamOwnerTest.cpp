// The streaming connection with an owner of its own and no server model:
// it reads the owner's endpoint, reports to it and writes nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpCredentialStorage.h"
#include "platform/net/URL.h"
#include "server/connection/ServerStreamOwner.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVNotificationStream.h"
#include "server/YVServer.h"
#include "support/FakeMusicServer.h"

namespace yarvo {
namespace {

struct RecordingOwner final : ServerStreamOwner {
  ServerEndpoint endpoint;
  std::vector<std::string> events;
  std::vector<std::string> headers;

  explicit RecordingOwner(const std::string& base) : endpoint(platform::net::URL::parse(base)) {
    endpoint.language = "DE";
  }
  const ServerEndpoint& streamEndpoint() override { return endpoint; }
  DeviceIdentity streamDeviceIdentity() override { return {"00:04:20:aa:bb:cc", "0123456789abcdef"}; }
  void streamWillOpen() override { events.push_back("will open"); }
  void streamOpened() override { events.push_back("opened"); }
  void streamHandshook(const std::string& clientId) override { events.push_back("handshook " + clientId); }
  void streamClientForgotten() override { events.push_back("client forgotten"); }
  void streamSubscribed() override { events.push_back("subscribed"); }
  void streamSawServerHeader(const std::string& field) override { headers.push_back(field); }
  void streamAuthenticationDemanded(const platform::net::ProtectionSpace& space) override {
    events.push_back("authentication " + space.realm);
  }
  void streamFoundStoredCredential(const platform::net::HttpCredential& credential) override {
    events.push_back("stored " + credential.user);
  }
};

bool subscribed(YVNotificationStream& stream) {
  return platform::runloop::runUntil([&] { return stream.state() == YVNotificationStream::kSubscribed; }, 5);
}

TEST(StreamOwner, TheStreamReportsEachStepToItsOwnerAndWritesNoStateOfItsOwn) {
  test::FakeMusicServer fake;
  fake.bayeux().setServerHeader("Music Library 9.1");
  auto owner = std::make_shared<RecordingOwner>(fake.baseURL());
  auto stream = YVNotificationStream::initWithServer(owner);
  stream->createStream(false);
  ASSERT_TRUE(subscribed(*stream));

  const std::string clientId = fake.bayeux().clientId();
  ASSERT_FALSE(clientId.empty());
  EXPECT_EQ(owner->events,
            (std::vector<std::string>{"will open", "opened", "handshook " + clientId, "subscribed"}));
  ASSERT_FALSE(owner->headers.empty());
  EXPECT_EQ(owner->headers.front(), "Music Library 9.1");
  // The handshake names the device as the owner does.
  const Value handshake = fake.bayeux().lastHandshake();
  EXPECT_EQ(handshake["ext"]["mac"], "00:04:20:aa:bb:cc");
  EXPECT_EQ(handshake["ext"]["uuid"], "0123456789abcdef");
  // Nothing but the owner heard of it: no server, no app state.
  EXPECT_TRUE(YVServer::allServers().empty());
  EXPECT_EQ(owner->endpoint.clientId, "");
  EXPECT_TRUE(YVAppState::getAppStateForKey("server_URL").is_null());
  EXPECT_EQ(YVAppState::MAC(), "00:00:00:00:00:00");
}

TEST(StreamOwner, ADemandForAuthenticationIsReportedAndAStoredCredentialHandedOver) {
  test::FakeMusicServer fake;
  fake.http().requireBasicAuth("Music Library", "anna", "right");
  auto owner = std::make_shared<RecordingOwner>(fake.baseURL());
  const platform::net::ProtectionSpace space{"127.0.0.1", fake.port(), "http", "Music Library", "Basic"};
  platform::net::HttpCredentialStorage::setDefaultCredential(
      {"anna", "right", platform::net::HttpCredential::Persistence::Permanent}, space);
  auto stream = YVNotificationStream::initWithServer(owner);
  stream->createStream(false);
  ASSERT_TRUE(subscribed(*stream));
  EXPECT_EQ(owner->events.front(), "will open");
  EXPECT_NE(std::find(owner->events.begin(), owner->events.end(), "authentication Music Library"),
            owner->events.end());
  EXPECT_NE(std::find(owner->events.begin(), owner->events.end(), "stored anna"), owner->events.end());
  EXPECT_EQ(owner->events.back(), "subscribed");
  // The owner keeps its own credential: the stream wrote none into it.
  EXPECT_FALSE(owner->endpoint.credential);
}

}  // namespace
}  // namespace yarvo
