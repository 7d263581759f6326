// The streaming connection against a server that behaves as the real one:
// it keeps its clients across connections, holds what it has for a client
// without a stream, forgets clients, and pushes nothing while nothing
// changes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "server/BayeuxFixture.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

using test::BayeuxFixture;
using test::MessageRecorder;
using Stream = YVNotificationStream;

platform::Scheduler& scheduler() { return platform::Scheduler::main(); }

void settle() { platform::runloop::runFor(0.1); }

// Answers "hold" by nothing at first (the test says when), "never" never,
// anything else with {"for": <first word>}.
struct ResumeFixture : BayeuxFixture {
  ResumeFixture() : BayeuxFixture(false) {
    scheduler().useVirtualClock(true);
    script([](const Value& request, const std::string&) -> std::optional<Value> {
      const Value& words = request[1];
      if (words[0] == "never") return std::nullopt;
      return Value{{"for", words[0]}};
    });
  }
  int32_t ask(MessageRecorder& target, const std::string& word) {
    return server->requestCometCMD(Value::array({word}), {}, target.messageAction(), target.feedbackAction(),
                                   target.errorAction());
  }
  // Until the fake holds the server status subscription of the client.
  bool statusSubscribedFor(const std::string& client) {
    return platform::runloop::runUntil(
        [&] {
          for (const auto& s : fake.bayeux().subscriptions())
            if (s.response == "/" + client + "/slim/serverstatus") return true;
          return false;
        },
        5);
  }
};

// Silence beyond the server's advice ("timeout" plus "interval" of the
// connect reply) reopens the connection: a server that still knows the
// client takes it back as it is; one that forgot it says so, and the
// stream handshakes and subscribes as a new client.
TEST(StreamResume, SilenceBeyondTheAdviceIsNoticedAndAForgottenClientHandshakesAnew) {
  ResumeFixture f;
  f.fake.bayeux().setConnectAdvice(Value{{"timeout", 10000}, {"interval", 5000}, {"reconnect", "retry"}});
  f.start();
  ASSERT_TRUE(f.waitSubscribed());
  EXPECT_EQ(f.stream().silenceBound(), 15.0);
  const std::string first = f.server->clientId();

  // A quiet server: the connection is renewed for the same client.
  scheduler().advance(14.9);
  settle();
  EXPECT_EQ(f.fake.bayeux().streams(), 1u);
  scheduler().advance(0.2);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return f.fake.bayeux().streams() == 2; }, 5));
  ASSERT_TRUE(f.waitSubscribed());
  EXPECT_EQ(f.server->clientId(), first);
  EXPECT_EQ(f.fake.bayeux().handshakes(), 1u);

  // Anything heard starts the bound again.
  MessageRecorder target;
  scheduler().advance(10);
  ASSERT_GT(f.ask(target, "ping"), 0);
  ASSERT_TRUE(target.waitForMessages(1));
  scheduler().advance(10);
  settle();
  EXPECT_EQ(f.fake.bayeux().streams(), 2u);

  // The server forgets the client; its stream stays open and silent.
  f.fake.bayeux().forgetClient();
  scheduler().advance(5.1);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return f.fake.bayeux().handshakes() == 2; }, 5));
  ASSERT_TRUE(f.waitSubscribed());
  EXPECT_EQ(f.fake.bayeux().refusedConnects(), 1u);
  EXPECT_NE(f.server->clientId(), first);
  EXPECT_EQ(f.server->clientId(), f.fake.bayeux().clientId());
  EXPECT_EQ(f.stream().requestChannel(), "/" + f.server->clientId() + "/slim/request");
  // The new client has its server status subscription.
  EXPECT_TRUE(f.statusSubscribedFor(f.server->clientId()));
}

// Without advice of a timeout nothing is watched: a quiet connection
// stays.
TEST(StreamResume, WithoutATimeoutInTheAdviceAQuietConnectionStays) {
  ResumeFixture f;
  f.fake.bayeux().setConnectAdvice(Value{{"interval", 0}, {"reconnect", "retry"}});
  f.start();
  ASSERT_TRUE(f.waitSubscribed());
  EXPECT_FALSE(f.stream().silenceBound());
  scheduler().advance(600);
  settle();
  EXPECT_EQ(f.fake.bayeux().streams(), 1u);
  EXPECT_EQ(f.stream().state(), Stream::kSubscribed);
}

// A reply the server holds while the client has no stream comes on the
// next connection, which is the same client's: it reaches its caller.
TEST(StreamResume, AReplyHeldAcrossAReconnectReachesItsCaller) {
  ResumeFixture f;
  test::FakeBayeuxEndpoint& bayeux = f.fake.bayeux();
  f.script([&bayeux](const Value& request, const std::string&) -> std::optional<Value> {
    // The stream breaks just before the reply is ready.
    if (request[1][0] == "slow") bayeux.dropStream();
    return Value{{"for", request[1][0]}};
  });
  f.start();
  ASSERT_TRUE(f.waitSubscribed());
  const std::string client = f.server->clientId();
  MessageRecorder target;
  const int32_t id = f.ask(target, "slow");
  ASSERT_GT(id, 0);
  ASSERT_TRUE(f.waitForState(Stream::kWaitingToReconnect));
  ASSERT_TRUE(platform::runloop::runUntil([&] { return bayeux.held(client) == 1; }, 5));
  EXPECT_TRUE(target.messages.empty());

  scheduler().advance(Stream::reconnectDelay() + 0.1);
  ASSERT_TRUE(target.waitForMessages(1));
  EXPECT_EQ(target.messages[0]["id"], id);
  EXPECT_EQ(target.messages[0]["data"]["for"], "slow");
  EXPECT_TRUE(target.errors.empty());
  EXPECT_EQ(bayeux.handshakes(), 1u);
  EXPECT_EQ(f.server->clientId(), client);
}

// While the server holds the client's messages (it no longer uses a
// stream the client still reads), they come with the answer of the
// client's next POST and reach their records there.
TEST(StreamResume, MessagesInTheAnswerOfAPostReachTheirRecords) {
  ResumeFixture f;
  f.start();
  ASSERT_TRUE(f.waitSubscribed());
  const std::string client = f.server->clientId();
  f.fake.bayeux().detachStream();
  MessageRecorder first;
  MessageRecorder second;
  const int32_t firstId = f.ask(first, "one");
  ASSERT_TRUE(platform::runloop::runUntil([&] { return f.fake.bayeux().held(client) == 1; }, 5));
  ASSERT_TRUE(platform::runloop::runUntil([&] { return first.feedback.size() == 1; }, 5));
  EXPECT_TRUE(first.messages.empty());

  f.ask(second, "two");
  ASSERT_TRUE(first.waitForMessages(1));
  EXPECT_EQ(first.messages[0]["id"], firstId);
  EXPECT_EQ(first.messages[0]["data"]["for"], "one");
  // The second's own acknowledgement came with it; its reply is held next.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return second.feedback.size() == 1; }, 5));
  EXPECT_EQ(second.feedback[0]["successful"], true);
  EXPECT_TRUE(second.messages.empty());
  EXPECT_TRUE(first.errors.empty());
  EXPECT_TRUE(second.errors.empty());
}

// A request refused because the server does not know the client starts a
// new handshake at once; every reply still awaited for the old client
// reaches its error action, once.
TEST(StreamResume, AnUnknownClientReplyHandshakesAtOnceAndAwaitedRepliesFail) {
  test::LogCapture log;
  ResumeFixture f;
  f.start();
  ASSERT_TRUE(f.waitSubscribed());
  const std::string client = f.server->clientId();
  MessageRecorder waiting;
  ASSERT_GT(f.ask(waiting, "never"), 0);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return waiting.feedback.size() == 1; }, 5));

  f.fake.bayeux().forgetClient();
  MessageRecorder refused;
  ASSERT_GT(f.ask(refused, "ping"), 0);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return f.fake.bayeux().handshakes() == 2; }, 5));
  ASSERT_TRUE(f.waitSubscribed());
  EXPECT_NE(f.server->clientId(), client);

  EXPECT_EQ(refused.errors, (std::vector<std::string>{"[SERVER] Server returned Error: 402::Unknown client"}));
  EXPECT_EQ(waiting.errors,
            (std::vector<std::string>{"[CONN] The connection to the server was lost before the reply came."}));
  // The request had ended with its acknowledgement.
  EXPECT_EQ(waiting.errorHadRequest, (std::vector<bool>{false}));
  for (const auto& record : f.stream().notifiers().records()) {
    EXPECT_FALSE(record->cmdID != 0 && record->channel.starts_with("/" + client + "/")) << record->channel;
  }
  // New requests go to the new client and are answered.
  MessageRecorder after;
  ASSERT_GT(f.ask(after, "ping"), 0);
  ASSERT_TRUE(after.waitForMessages(1));
  EXPECT_EQ(after.messages[0]["channel"], "/" + f.server->clientId() + "/slim/request");
  EXPECT_TRUE(log.mentions("the server no longer knows the client"));
}

}  // namespace
}  // namespace yarvo
