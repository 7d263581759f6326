/*
 * Runs the notification stream against a fake Bayeux endpoint and checks its states, reconnect
 * timing, message routing and handling of passwords. A test builds a BayeuxFixture, sets up the
 * fake before start() where the first exchange depends on it, then pumps the run loop until a
 * state or a recorded request shows up. Traffic moves only while the loop runs, whereas most tests
 * put the delays on a virtual clock that they advance by hand. So a test lets traffic settle or
 * waits for a state before it moves the clock, and usually stops just short of a deadline and then
 * just past it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/net/HttpCredentialStorage.h"
#include "server/BayeuxFixture.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVPasswordQuest.h"
#include "server/YVServerEvents.h"
#include "support/LogCapture.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using test::BayeuxFixture;
using test::FakeBayeuxEndpoint;
using test::MessageRecorder;
using Stream = YVNotificationStream;

// One shared scheduler carries the reconnect and watchdog delays. Tests that advance it switch to
// the virtual clock before they build the fixture, so that timers set during start() already count
// in virtual time.
platform::Scheduler& scheduler() { return platform::Scheduler::main(); }

// Lets socket traffic that is already under way settle.
void settle() { platform::runloop::runFor(0.1); }

TEST(NotificationStream, AFullConnectionLife) {
  BayeuxFixture f(false);
  int connected = 0;
  // Has no members of its own: it only gives addObserver() an object to register. The callback
  // works on the captured counter instead.
  struct Observer : platform::Trackable {
  } observer;
  platform::NotificationCenter::defaultCenter().addObserver(&observer, YVServerEvents::kServerStreamConnected, nullptr,
                                                            [&](const platform::Notification&) { ++connected; });
  // The fake answers by the first word of request[1], the command array. "version" and "status"
  // get values that the assertions further down look for; everything else, the serverstatus
  // subscription included, gets an empty object, which still counts as data.
  f.fake.bayeux().onRequest([](const Value& request, const std::string&) -> std::optional<Value> {
    const Value& words = request[1];
    if (words[0] == "version") return Value{{"_version", "8.3.1"}};
    if (words[0] == "status") return Value{{"mode", "play"}};
    return Value::object();
  });
  f.start();
  ASSERT_TRUE(f.waitSubscribed());

  // Handshake, then connect and subscribe for the client's channels.
  const std::string client = f.fake.bayeux().clientId();
  EXPECT_EQ(f.server->clientId(), client);
  EXPECT_EQ(f.stream().requestChannel(), "/" + client + "/slim/request");
  const Value handshake = f.fake.bayeux().lastHandshake();
  EXPECT_EQ(handshake["channel"], "/meta/handshake");
  EXPECT_EQ(handshake["version"], "1.0");
  EXPECT_EQ(handshake["supportedConnectionTypes"], Value::array({"streaming"}));
  EXPECT_EQ(handshake["ext"]["uuid"], YVAppState::UUID());
  EXPECT_TRUE(handshake["ext"]["mac"].is_string());
  EXPECT_EQ(f.fake.bayeux().subscribes(), 1u);
  // Connect and subscribe went out together, as one POST on the stream.
  size_t together = 0;
  for (const auto& request : f.fake.http().requests()) {
    const Value body = parseJson(request.body);
    // Adds 1 for each POST whose body is exactly a connect followed by a subscribe. The array and
    // size tests come first, because the && chain must not reach body[0] or body[1] on a body of
    // another shape.
    together += body.is_array() && body.size() == 2 && body[0]["channel"] == "/meta/connect" &&
                body[1]["channel"] == "/meta/subscribe" && body[1]["subscription"] == "/" + client + "/**";
  }
  EXPECT_EQ(together, 1u);

  // The server status is subscribed, and its first push marks the stream
  // as connected, once.
  ASSERT_TRUE(f.waitForPosted(1));
  const Value status = f.fake.bayeux().posted()[0];
  EXPECT_EQ(status["channel"], "/slim/subscribe");
  EXPECT_EQ(status["data"]["response"], "/" + client + "/slim/serverstatus");
  EXPECT_EQ(status["data"]["request"],
            Value::parse(R"(["",["serverstatus",0,255,"prefs:ignoredarticles,browseagelimit,noGenreFilter,PLUGIN_TRACKSTAT,audiodir","playerprefs:playtrackalbum,digitalVolumeControl","subscribe:60"]])"));
  ASSERT_TRUE(platform::runloop::runUntil([&] { return f.server->hasSubscription(); }, 5));
  // hasSubscription() became true with the answer to the subscription, so this push is already a
  // later one. The counter staying at 1 after settle() shows that later pushes do not announce the
  // connection again.
  f.fake.bayeux().pushToSubscriptions("/slim/serverstatus", Value{{"player count", 0}});
  settle();
  EXPECT_EQ(connected, 1);

  // A subscription: its first push and later ones reach the target.
  MessageRecorder player;
  const YVPlayerRef ref{{}, "00:04:20:aa:bb:cc"};
  const int32_t sub = f.server->requestCometSubscription(Value::parse(R"(["status","-",1,"subscribe:2"])"),
                                                         "/slim/playerstatus", ref, player.messageAction(), {});
  // A request that was accepted has a positive id; a refused one gives -1, as the disconnect test
  // below shows.
  ASSERT_GT(sub, 0);
  ASSERT_TRUE(player.waitForMessages(1));
  f.fake.bayeux().pushToSubscriptions("/slim/playerstatus", Value{{"mode", "pause"}});
  ASSERT_TRUE(player.waitForMessages(2));
  // The response channel is the client id, the path given in the request and then the player's id
  // as the last segment, so two players' status pushes would not share a channel.
  const std::string statusChannel = "/" + client + "/slim/playerstatus/00:04:20:aa:bb:cc";
  EXPECT_EQ(player.messages[0]["channel"], statusChannel);
  EXPECT_EQ(player.messages[0]["data"]["mode"], "play");
  EXPECT_EQ(player.messages[1]["data"]["mode"], "pause");

  // A command: its reply arrives on the stream, once, with its id.
  MessageRecorder command;
  // Taken after the subscription, so its lasting record is included. The command may add a record
  // while it runs, but the count has to be back at this number once the reply is in.
  const size_t recordsBefore = f.stream().notifiers().size();
  const int32_t id = f.server->requestCometCMD(Value::parse(R"(["version","?"])"), {}, command.messageAction(),
                                               command.feedbackAction(), command.errorAction());
  // Commands and subscriptions draw their ids from one rising sequence.
  ASSERT_GT(id, sub);
  ASSERT_TRUE(command.waitForMessages(1));
  // The acknowledgement goes to the feedback action and the reply to the message action. The test
  // assumes no order between the two, so each gets its own wait.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return command.feedback.size() == 1; }, 5));
  EXPECT_EQ(command.messages[0]["id"], id);
  EXPECT_EQ(command.messages[0]["channel"], "/" + client + "/slim/request");
  EXPECT_EQ(command.messages[0]["data"]["_version"], "8.3.1");
  EXPECT_EQ(command.feedback[0]["successful"], true);
  EXPECT_TRUE(command.errors.empty());
  EXPECT_EQ(f.stream().notifiers().size(), recordsBefore);  // its one-shot record is gone
  EXPECT_EQ(f.fake.bayeux().handshakes(), 1u);
}

// One row: the advice the fake puts in its handshake answer and the reconnect behaviour that must
// follow from it.
struct DelayCase {
  // Becomes part of the GoogleTest name, so it has to be unique among the rows and made of letters
  // and digits.
  const char* name;
  Value advice;
  // The expected wait in virtual seconds, counted from the drop. The test looks 0.01 s before it
  // and 0.01 s after it.
  double seconds;
  size_t handshakes = 1;  // in all, by the end
};

class ReconnectDelay : public testing::TestWithParam<DelayCase> {};

TEST_P(ReconnectDelay, AfterADropTheStreamWaitsAsAdvised) {
  scheduler().useVirtualClock(true);
  BayeuxFixture f(false);
  // Has to come before start(), since the advice travels in the answer to the first handshake.
  f.fake.bayeux().setHandshakeAdvice(GetParam().advice);
  f.start();
  ASSERT_TRUE(f.waitSubscribed());
  f.fake.bayeux().dropStream();
  ASSERT_TRUE(f.waitForState(Stream::kWaitingToReconnect));
  // Either of the two may still hold by itself after the drop; what must not happen is that both
  // do.
  EXPECT_FALSE(f.server->hasSubscription() && f.stream().isConnected());

  const std::string client = f.server->clientId();
  // For a 7 s row the clock stops at 6.99, where the stream must still wait and the fake must have
  // seen one stream, and then goes to 7.01, past the timer. The settle() in between gives a
  // reconnect that came too early time to show.
  scheduler().advance(GetParam().seconds - 0.01);
  settle();
  EXPECT_EQ(f.stream().state(), Stream::kWaitingToReconnect);
  EXPECT_EQ(f.fake.bayeux().streams(), 1u);
  scheduler().advance(0.02);
  ASSERT_TRUE(f.waitSubscribed());
  EXPECT_EQ(f.fake.bayeux().streams(), 2u);
  // The same client comes back, unless the advice says to handshake.
  EXPECT_EQ(f.fake.bayeux().handshakes(), GetParam().handshakes);
  // Compares two truths: with one handshake the id must be the same as before, with two it must
  // have changed. The row fails if only one side holds.
  EXPECT_EQ(f.server->clientId() == client, GetParam().handshakes == 1);
  EXPECT_EQ(f.server->clientId(), f.fake.bayeux().clientId());
  // The new connection subscribes the server status again.
  EXPECT_TRUE(platform::runloop::runUntil([&] { return f.postedOn("/slim/subscribe").size() == 2; }, 5));
}

// Intervals are in milliseconds, so 3000 gives 3 s. A zero interval still waits 1 s, and 30000 is
// cut to 7 s, which is also the wait without advice. A reconnect word such as "none" or a negative
// interval leaves those 7 s in place. Only the handshake row expects a second handshake.
INSTANTIATE_TEST_SUITE_P(
    Advice, ReconnectDelay,
    testing::Values(DelayCase{"None", Value(), 7},
                    DelayCase{"RetryAtOnce", Value{{"reconnect", "retry"}, {"interval", 0}}, 1},
                    DelayCase{"Handshake3s", Value{{"reconnect", "handshake"}, {"interval", 3000}}, 3, 2},
                    DelayCase{"LongIntervalCapped", Value{{"reconnect", "retry"}, {"interval", 30000}}, 7},
                    DelayCase{"OtherAdviceIgnored", Value{{"reconnect", "none"}, {"interval", 0}}, 7},
                    DelayCase{"NegativeIgnored", Value{{"reconnect", "retry"}, {"interval", -5}}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NotificationStream, TheDelayIsTwelveSecondsWhereTheDeviceDoesNotMultitask) {
  scheduler().useVirtualClock(true);
  BayeuxFixture f(false);
  YVAppState::setDoesMultitask(false);
  f.start();
  ASSERT_TRUE(f.waitSubscribed());
  // The fake gives no advice here, so the stream falls back to this static value, which follows
  // the app-wide multitasking setting made before start().
  EXPECT_EQ(Stream::reconnectDelay(), 12);
  f.fake.bayeux().dropStream();
  ASSERT_TRUE(f.waitForState(Stream::kWaitingToReconnect));
  scheduler().advance(11.9);
  settle();
  EXPECT_EQ(f.fake.bayeux().handshakes(), 1u);
  // 11.9 + 0.2 = 12.1 s, just past the delay.
  scheduler().advance(0.2);
  EXPECT_TRUE(f.waitSubscribed());
}

TEST(NotificationStream, TenFastRetriesThenTheDelayAndASubscriptionRestoresThem) {
  scheduler().useVirtualClock(true);
  BayeuxFixture f(false);
  // Keeps the stream from ever subscribing, because a subscription would restore the fast retries
  // while the loop below is using them up.
  f.fake.bayeux().stall(FakeBayeuxEndpoint::Stall::Handshake);
  f.start();
  // An error on the connect channel with the advice that gives a 1 s wait. It is handed straight
  // to processJSONDictionary(), so each call forces one reconnect without the fake taking part.
  const Value forced{{"channel", "/meta/connect"},
                     {"error", "forced reconnect"},
                     {"advice", {{"reconnect", "retry"}, {"interval", 0}}}};
  // True only if the stream starts waiting at once, still waits 0.01 s before the given time and
  // has reopened 0.01 s after it. The lambda does not run the loop before its last check, which is
  // why kOpened is expected there and not a later state.
  auto reconnectsAfter = [&](double seconds) {
    f.stream().processJSONDictionary(forced);
    if (f.stream().state() != Stream::kWaitingToReconnect) return false;
    scheduler().advance(seconds - 0.01);
    if (f.stream().state() != Stream::kWaitingToReconnect) return false;
    scheduler().advance(0.02);
    return f.stream().state() == Stream::kOpened;
  };
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(reconnectsAfter(1)) << "retry " << i;
  // The eleventh reconnect: the same advice now gives 7 s, because the ten fast retries are spent.
  EXPECT_TRUE(reconnectsAfter(7));

  f.fake.bayeux().stall(FakeBayeuxEndpoint::Stall::None);
  // Letting handshakes through again is not enough to restore the fast retries, so this reconnect
  // still takes 7 s. Only after it has led to a subscription does the next one take 1 s.
  EXPECT_TRUE(reconnectsAfter(7));
  ASSERT_TRUE(f.waitSubscribed());
  EXPECT_TRUE(reconnectsAfter(1));
}

class Watchdog : public testing::TestWithParam<FakeBayeuxEndpoint::Stall> {};

// Leaves the stream unanswered at one of two points before kSubscribed and checks that it reopens
// by itself after 7 s.
TEST_P(Watchdog, ReopensAConnectionStuckBeforeItsSubscription) {
  scheduler().useVirtualClock(true);
  BayeuxFixture f(false);
  f.fake.bayeux().stall(GetParam());
  f.start();
  // A stalled handshake leaves the stream without a client id, in kHandshakeSent. A stalled
  // subscribe finds it with an id, in kHandshakeDone. That difference decides what has to be sent
  // again later.
  const StreamState stuck = GetParam() == FakeBayeuxEndpoint::Stall::Handshake ? Stream::kHandshakeSent : Stream::kHandshakeDone;
  ASSERT_TRUE(f.waitForState(stuck));
  // The stalled message has reached the fake before it is let go.
  ASSERT_TRUE(platform::runloop::runUntil(
      [&] {
        return GetParam() == FakeBayeuxEndpoint::Stall::Handshake ? f.fake.bayeux().handshakes() == 1
                                                                  : f.fake.bayeux().subscribes() == 1;
      },
      5));
  // Lifted before the clock moves, so that the reopened connection can get through. The message
  // that was already swallowed stays unanswered, as the state check at 6.9 s confirms.
  f.fake.bayeux().stall(FakeBayeuxEndpoint::Stall::None);
  scheduler().advance(6.9);
  settle();
  EXPECT_EQ(f.stream().state(), stuck);
  // 6.9 + 0.2 = 7.1 s, past the 7 s the watchdog allows.
  scheduler().advance(0.2);
  EXPECT_TRUE(f.waitSubscribed());
  // A handshake that got no answer is sent again; a client that has its id
  // connects and subscribes again without one.
  const bool handshakeStalled = GetParam() == FakeBayeuxEndpoint::Stall::Handshake;
  EXPECT_EQ(f.fake.bayeux().handshakes(), handshakeStalled ? 2u : 1u);
  // With the handshake stalled, the first attempt never got as far as subscribing, so there is one
  // subscribe in all. With the subscribe stalled, both attempts sent one.
  EXPECT_EQ(f.fake.bayeux().subscribes(), handshakeStalled ? 1u : 2u);

  // A subscribed connection is not watched (the server advises no timeout).
  scheduler().advance(30);
  settle();
  EXPECT_EQ(f.stream().state(), Stream::kSubscribed);
  // The stuck attempt is not in the fake's count, so 1 means that the reopened connection has
  // lasted through the 30 s. A further reopening would have made it 2.
  EXPECT_EQ(f.fake.bayeux().streams(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stalls, Watchdog,
                         testing::Values(FakeBayeuxEndpoint::Stall::Handshake, FakeBayeuxEndpoint::Stall::Subscribe),
                         [](const auto& info) {
                           return info.param == FakeBayeuxEndpoint::Stall::Handshake ? "Handshake" : "Subscribe";
                         });

TEST(NotificationStream, SurvivesSplitChunksBadBytesAndAnOversizedMessage) {
  scheduler().useVirtualClock(true);
  // Built without the false argument, the fixture starts the server itself, so there is no start()
  // call here.
  BayeuxFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  const std::string channel = "/" + f.fake.bayeux().clientId() + "/slim/test";
  MessageRecorder target;
  // Registered with id 0, while the pushes below carry ids from 1 to 7: they reach the target by
  // their channel.
  f.stream().addNotifierChannel(channel, 0, target.messageAction());

  f.fake.bayeux().splitChunks({1, 7, 2});
  // However the bytes are cut, the four messages must arrive whole and in the order they were
  // pushed.
  for (int i = 1; i <= 4; ++i) f.fake.bayeux().push(channel, Value{{"n", i}}, i);
  ASSERT_TRUE(target.waitForMessages(4));
  f.fake.bayeux().splitChunks({});

  // Invalid UTF-8 inside a text: the message still arrives, mended.
  f.fake.bayeux().pushRaw(FakeBayeuxEndpoint::chunk("[{\"channel\":\"" + channel + "\",\"id\":5,\"data\":{\"t\":\"a\xff\xfe" "b\"}}]"));
  // A chunk that is no JSON is dropped by itself.
  f.fake.bayeux().pushRaw(FakeBayeuxEndpoint::chunk("{not json"));
  f.fake.bayeux().push(channel, Value{{"n", 6}}, 6);
  ASSERT_TRUE(target.waitForMessages(6));
  // Four numbered pushes, the mended message and the one with n 6 make six; the chunk that is no
  // JSON adds none. This has to be an ASSERT, since the lines below index up to 5.
  ASSERT_EQ(target.messages.size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(target.messages[static_cast<size_t>(i)]["data"]["n"], i + 1);
  // Each of the two invalid bytes becomes a replacement character of its own, three bytes long in
  // UTF-8. The literal is split before the b because b is a hex digit and would otherwise be read
  // as part of the escape.
  EXPECT_EQ(target.messages[4]["data"]["t"], "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
  EXPECT_EQ(target.messages[5]["data"]["n"], 6);
  EXPECT_EQ(f.stream().state(), Stream::kSubscribed);
  EXPECT_EQ(f.fake.bayeux().handshakes(), 1u);

  // A message over the ceiling: the connection starts afresh at once.
  f.fake.bayeux().push(channel, Value{{"blob", std::string(StreamMessageDecoder::kMessageCeiling, 'x')}}, 7);
  // The text alone is as long as the ceiling, so the JSON around it takes the message over. The
  // clock is not advanced here, so a second stream can only appear if the reopening waits for no
  // delay.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return f.fake.bayeux().streams() == 2; }, 10));
  EXPECT_TRUE(f.waitSubscribed());
  EXPECT_EQ(target.messages.size(), 6u);
  EXPECT_EQ(f.fake.bayeux().handshakes(), 1u);
}

TEST(NotificationStream, AfterDisconnectNothingReconnectsUntilOpenedAgain) {
  scheduler().useVirtualClock(true);
  BayeuxFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  f.stream().disconnect(true);
  EXPECT_EQ(f.stream().state(), Stream::kDisconnected);
  EXPECT_FALSE(f.stream().isConnected());
  EXPECT_EQ(f.stream().sState(), Stream::kDisconnected);
  EXPECT_TRUE(platform::runloop::runUntil([&] { return !f.fake.bayeux().hasStream(); }, 5));
  // Far beyond both the 7 s and the 12 s delay, so a reconnect timer left behind by disconnect()
  // would have fired by now.
  scheduler().advance(60);
  settle();
  EXPECT_EQ(f.fake.bayeux().handshakes(), 1u);
  EXPECT_EQ(f.fake.bayeux().streams(), 1u);
  // While the stream is disconnected no request object can be made, and a command is refused with
  // -1 in place of an id.
  EXPECT_EQ(YVCometdRequest::initWithServer(f.server, {}), nullptr);
  EXPECT_EQ(f.server->requestCometCMD(Value::parse(R"(["version","?"])"), {}, {}, {}, {}), -1);

  f.stream().createStream(true);  // no idle check runs: nothing happens
  EXPECT_EQ(f.stream().state(), Stream::kDisconnected);
  f.stream().createStream(false);
  EXPECT_TRUE(f.waitSubscribed());
  // The server still knows the client: it comes back without a handshake.
  EXPECT_EQ(f.fake.bayeux().streams(), 2u);
  EXPECT_EQ(f.fake.bayeux().handshakes(), 1u);
}

class CloudHeader : public testing::TestWithParam<bool> {};

TEST_P(CloudHeader, TheCloudServiceIsRecognisedByItsServerHeader) {
  const bool cloud = GetParam();
  // The text to look for in the Server header comes from this variable; the last argument
  // overwrites a value that is already there. It is set for both parameters, so the header alone
  // makes the difference between them.
  setenv("YARVO_CLOUD_SERVER_HEADER", "CloudMusic", 1);
  BayeuxFixture f(false);
  f.fake.bayeux().setServerHeader(cloud ? "CloudMusic/2.1 (frontend)" : "Music Server 8.3");
  f.start();
  ASSERT_TRUE(f.waitSubscribed());
  EXPECT_EQ(f.server->canContextMenu(), cloud);
  // A server that is not recognised stays at kNotLearnt rather than at a definite no, although
  // canContextMenu() returns false for it.
  EXPECT_EQ(f.server->capabilities().canContextMenu, cloud ? YVServer::kYes : YVServer::kNotLearnt);
}

INSTANTIATE_TEST_SUITE_P(Servers, CloudHeader, testing::Bool(),
                         [](const auto& info) { return info.param ? "Cloud" : "Local"; });

// The password dialog as a test drives it, shown by the test's shell double:
// it records every dialog the model asks for.
struct Dialogs {
  // Keeps the server and the challenge it is handed, so that the test can answer later, and
  // ignores the suggested credential.
  struct Dialog : YVPasswordDialog {
    std::shared_ptr<YVServer> server;
    std::shared_ptr<platform::net::AuthChallenge> challenge;
    void setServer(const std::shared_ptr<YVServer>& s, const std::shared_ptr<platform::net::AuthChallenge>& c,
                   const std::optional<platform::net::HttpCredential>&) override {
      server = s;
      challenge = c;
    }
  };
  std::vector<std::shared_ptr<Dialog>> shown;
  // True from the moment a dialog is handed out until answer() is called. A request in between
  // gets null and adds nothing to shown.
  bool pending = false;

  Dialogs() {
    test::shell().passwordDialog = [this]() -> std::shared_ptr<YVPasswordDialog> {
      if (pending) return nullptr;  // one at a time
      pending = true;
      shown.push_back(std::make_shared<Dialog>());
      return shown.back();
    };
  }
  // The factory captures this, so it has to be removed before the object goes. Tests declare
  // Dialogs ahead of the fixture, so it is destroyed after it and the factory stays valid while
  // the fixture is torn down.
  ~Dialogs() { test::shell().passwordDialog = nullptr; }
  bool waitForDialog(size_t n) {
    // n counts from 1. A dialog enters shown before setServer() has filled it, so the wait also
    // asks for the challenge, which answer() needs.
    return platform::runloop::runUntil([&] { return shown.size() >= n && shown[n - 1]->challenge; }, 5);
  }
  // Answers the latest dialog, so one must have been shown: wait for it first. pending is cleared
  // before confirm(), so that a new dialog can be handed out even if the confirmation leads to one
  // straight away.
  void answer(const std::string& user, const std::string& password) {
    pending = false;
    YVPasswordQuest::confirm(shown.back()->server, shown.back()->challenge, user, password);
  }
};

TEST(NotificationStream, AWrongPasswordWaitsForTheUserAndTheRightOneSubscribes) {
  scheduler().useVirtualClock(true);
  Dialogs dialogs;
  BayeuxFixture f(false);
  // The server status gets its data: its first push marks the subscription.
  f.fake.bayeux().onRequest([](const Value&, const std::string&) -> std::optional<Value> { return Value::object(); });
  f.fake.http().requireBasicAuth("Music Library", "anna", "right");
  f.start();

  // The stream's demand brings up the dialog through a JSON-RPC request.
  ASSERT_TRUE(dialogs.waitForDialog(1));
  EXPECT_TRUE(f.stream().hasAuthentication());
  EXPECT_EQ(f.stream().realm(), "Music Library");
  EXPECT_EQ(dialogs.shown[0]->server, f.server);

  dialogs.answer("anna", "wrong");
  scheduler().advance(7.1);
  // The first entry is the handshake that went out without a credential, so a second one means
  // that the typed password has been tried.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return f.fake.bayeux().streamAuthorizations().size() >= 2; }, 5));
  EXPECT_EQ(f.fake.bayeux().streamAuthorizations().back(), test::FakeHttpServer::basicAuthorization("anna", "wrong"));
  ASSERT_TRUE(dialogs.waitForDialog(2));

  // The refused password is not tried again: without a new answer the
  // stream only comes back at the reconnect pace, without a credential.
  const size_t tries = f.fake.bayeux().streamAuthorizations().size();
  platform::runloop::runFor(0.3);
  EXPECT_EQ(f.fake.bayeux().streamAuthorizations().size(), tries);
  scheduler().advance(7.1);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return f.fake.bayeux().streamAuthorizations().size() == tries + 1; }, 5));
  // The count was awaited with == and is checked again after this pause: one reconnect may make
  // one attempt, not a burst of them.
  platform::runloop::runFor(0.3);
  EXPECT_EQ(f.fake.bayeux().streamAuthorizations().size(), tries + 1);
  EXPECT_EQ(f.fake.bayeux().streamAuthorizations().back(), "");
  EXPECT_EQ(f.stream().state(), Stream::kWaitingToReconnect);

  // The second dialog has stayed open through the reconnect above, so this is the answer to it.
  dialogs.answer("anna", "right");
  scheduler().advance(7.1);
  ASSERT_TRUE(f.waitSubscribed());
  EXPECT_EQ(f.fake.bayeux().streamAuthorizations().back(), test::FakeHttpServer::basicAuthorization("anna", "right"));
  // The separate POSTs answer the same demand with the server's credential.
  EXPECT_TRUE(platform::runloop::runUntil([&] { return f.server->hasSubscription(); }, 5));
}

TEST(NotificationStream, AKnownGoodPasswordIsUsedAtOnceAndAPasswordChangeAsksAgain) {
  scheduler().useVirtualClock(true);
  Dialogs dialogs;
  BayeuxFixture f(false);
  f.fake.http().requireBasicAuth("MusicServer", "anna", "right");
  f.start();
  // Given before the wait below runs the loop, so it is in place when the first request is
  // refused. That request still went without it, as the check on auths.front() shows.
  f.server->setURLCredential(platform::net::HttpCredential{"anna", "right"});
  // The demand finds the server's credential and reopens at once.
  ASSERT_TRUE(f.waitSubscribed());
  EXPECT_TRUE(dialogs.shown.empty());
  const auto auths = f.fake.bayeux().streamAuthorizations();
  ASSERT_GE(auths.size(), 2u);
  EXPECT_EQ(auths.front(), "");
  EXPECT_EQ(auths.back(), test::FakeHttpServer::basicAuthorization("anna", "right"));

  // The server's password changes while the stream is down.
  f.fake.http().requireBasicAuth("MusicServer", "anna", "changed");
  f.fake.bayeux().dropStream();
  ASSERT_TRUE(f.waitForState(Stream::kWaitingToReconnect));
  scheduler().advance(7.1);
  ASSERT_TRUE(dialogs.waitForDialog(1));
  dialogs.answer("anna", "changed");
  scheduler().advance(7.1);
  ASSERT_TRUE(f.waitSubscribed());
  EXPECT_EQ(f.fake.bayeux().streamAuthorizations().back(),
            test::FakeHttpServer::basicAuthorization("anna", "changed"));
}

TEST(NotificationStream, AStoredCredentialThatCannotBeSentLeavesTheStoreUnderItsOwnRealm) {
  scheduler().useVirtualClock(true);
  Dialogs dialogs;
  BayeuxFixture f(false);
  f.fake.http().requireBasicAuth("Music Library", "anna", "right");
  // Names the place the fake's demand refers to: its host and port, and the same realm as in
  // requireBasicAuth() above. The stream has to find the credential there, and it has to be gone
  // from there afterwards.
  const platform::net::ProtectionSpace space{"127.0.0.1", f.fake.port(), "http", "Music Library", "Basic"};
  platform::net::HttpCredentialStorage::setDefaultCredential(
      {"anna", "", platform::net::HttpCredential::Persistence::Permanent}, space);
  // Secures the premise: if the credential had never been stored, its absence further down would
  // prove nothing.
  ASSERT_TRUE(platform::net::HttpCredentialStorage::defaultCredential(space));
  f.start();
  ASSERT_TRUE(dialogs.waitForDialog(1));
  // Gives a third attempt time to show up before the whole list is compared.
  platform::runloop::runFor(0.2);
  EXPECT_FALSE(platform::net::HttpCredentialStorage::defaultCredential(space));
  // Found once, dropped, not tried again: two unauthorised handshakes.
  const auto auths = f.fake.bayeux().streamAuthorizations();
  EXPECT_EQ(auths, (std::vector<std::string>{"", ""}));
  dialogs.answer("anna", "right");
  scheduler().advance(7.1);
  EXPECT_TRUE(f.waitSubscribed());
}

// The dialog's answer is tried at once: neither the next credential search
// (5 s) nor the reconnect delay is waited for.
TEST(NotificationStream, TheDialogsAnswerIsTriedAtOnce) {
  scheduler().useVirtualClock(true);
  Dialogs dialogs;
  BayeuxFixture f(false);
  f.fake.http().requireBasicAuth("MusicServer", "anna", "right");
  f.start();
  ASSERT_TRUE(dialogs.waitForDialog(1));
  dialogs.answer("anna", "right");
  // Nothing advances the virtual clock between the answer and this wait, so a retry that hung on a
  // timer would never come and the wait would fail.
  ASSERT_TRUE(f.waitSubscribed());
  EXPECT_EQ(f.fake.bayeux().streamAuthorizations().back(), test::FakeHttpServer::basicAuthorization("anna", "right"));
}

// A credential given to the stream while the refusal of a request sent
// without it is still on its way: that refusal does not take it back, the
// stream tries it and subscribes.
TEST(NotificationStream, ACredentialGivenWhileARefusalIsOnItsWayIsKeptAndTried) {
  scheduler().useVirtualClock(true);
  Dialogs dialogs;
  BayeuxFixture f(false);
  f.fake.http().requireBasicAuth("MusicServer", "anna", "right");
  // The fake keeps its refusal back, which holds the gap between request and refusal open for as
  // long as the test needs.
  f.fake.http().holdRefusals(true);
  f.start();
  // The request has reached the fake by now, so the credential set next cannot have been part of
  // it.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return f.fake.bayeux().streamAuthorizations().size() == 1; }, 5));
  const platform::net::HttpCredential typed{"anna", "right"};
  f.stream().setCredentials(typed);
  f.fake.http().holdRefusals(false);
  ASSERT_TRUE(f.waitSubscribed());
  ASSERT_TRUE(f.stream().credentials());
  EXPECT_TRUE(f.stream().credentials()->sameSecret(typed));
  // Found on the stream itself: the server had none to offer.
  EXPECT_FALSE(f.server->URLCredential());
  // The handshake without, then handshake and connect with it.
  const std::string right = test::FakeHttpServer::basicAuthorization("anna", "right");
  EXPECT_EQ(f.fake.bayeux().streamAuthorizations(), (std::vector<std::string>{"", right, right}));
}

TEST(NotificationStream, NeverLogsMessagesOrCredentials) {
  scheduler().useVirtualClock(true);
  // Starts before the fixture is built, so that the lines logged while connecting are captured
  // too.
  test::LogCapture log;
  Dialogs dialogs;
  BayeuxFixture f(false);
  f.fake.http().requireBasicAuth("MusicServer", "anna", "s3cret-pw");
  f.start();
  ASSERT_TRUE(dialogs.waitForDialog(1));
  dialogs.answer("anna", "s3cret-pw");
  scheduler().advance(7.1);
  ASSERT_TRUE(f.waitSubscribed());
  const std::string channel = "/" + f.fake.bayeux().clientId() + "/slim/test";
  MessageRecorder target;
  f.stream().addNotifierChannel(channel, 0, target.messageAction());
  // Three payloads with the same secret take three paths: a proper message, valid JSON that is no
  // message, and broken JSON. Only the first reaches the target, so settle() is needed below to
  // let the other two be handled before the log is read.
  f.fake.bayeux().push(channel, Value{{"password", "account-pw"}});
  f.fake.bayeux().pushRaw(FakeBayeuxEndpoint::chunk("[\"account-pw\"]"));
  f.fake.bayeux().pushRaw(FakeBayeuxEndpoint::chunk("{broken account-pw"));
  ASSERT_TRUE(target.waitForMessages(1));
  settle();
  for (const auto& line : log.lines) {
    EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    EXPECT_EQ(line.find("account-pw"), std::string::npos) << line;
    // Looks for the start of an Authorization value. It carries the password in encoded form,
    // which the search for the plain text would miss.
    EXPECT_EQ(line.find("Basic "), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace yarvo
