/*
 * Sends JSON-RPC commands to a fake music server and checks the request body, the outcome and the
 * lifetime of YVJSONRPCRequest. Most tests go through YVServer::requestCMD; those that cancel,
 * repeat or inspect a request create it themselves. Replies are handled while the run loop runs,
 * so a test waits for the recorder's outcomes before reading them. Requests that aren't persistent
 * are counted in a heap shared by the whole process, so tests that check heapCount depend on
 * earlier ones having let their requests end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "server/RequestRecorder.h"
#include "server/ServerFakes.h"
#include "server/connection/YVJSONRPCRequest.h"
#include "server/YVServer.h"
#include "support/FakeMusicServer.h"
#include "support/LoopbackTcpServer.h"

namespace yarvo {
namespace {

using test::FakeHttpExchange;
using test::FakeHttpRequest;
using test::FakeMusicServer;
using test::RequestRecorder;
using Exchange = std::shared_ptr<FakeHttpExchange>;

// Stands in wherever the command itself doesn't matter.
const Value kStatus = Value::parse(R"(["serverstatus",0,50])");

// A player handle for requests: the request only holds it weakly and hands
// it back, so any owned object stands in for one.
std::shared_ptr<YVPlayer> fakePlayer(const std::shared_ptr<int>& owner) {
  // The aliasing constructor shares the int's ownership but stores a YVPlayer pointer. It may be
  // compared or passed on, never dereferenced. Resetting the owner expires the weak reference a
  // request holds, just as a destroyed player would.
  return std::shared_ptr<YVPlayer>(owner, static_cast<YVPlayer*>(static_cast<void*>(owner.get())));
}

// Collects exchanges a test answers later.
struct HeldExchanges {
  // Handlers add exchanges while the test body polls size and replies, so each access takes the
  // lock.
  std::mutex mutex;
  std::vector<Exchange> held;
  void add(const Exchange& e) {
    std::lock_guard lock(mutex);
    held.push_back(e);
  }
  size_t size() {
    std::lock_guard lock(mutex);
    return held.size();
  }
  // Gives the same body to each exchange held, including those whose request was cancelled
  // meanwhile, and leaves the list filled.
  void replyAll(const std::string& body) {
    std::lock_guard lock(mutex);
    for (auto& e : held) e->reply(200, body);
  }
};

TEST(JsonRpcRequest, ResultReachesTheActionWithThePlayer) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  FakeMusicServer fake;
  fake.replyWithResult(Value{{"player count", 2}, {"version", "7.6"}});
  auto server = YVServer::initWithURLString(fake.baseURL());
  ASSERT_TRUE(server);
  RequestRecorder target;
  auto owner = std::make_shared<int>(0);
  // The pair is the player handle and its id; the id becomes the first entry of params. The empty
  // pair further down sends an empty string there.
  server->requestCMD(Value::parse(R"(["pause",1])"), {fakePlayer(owner), "00:04:20:aa:bb:cc"},
                     target.resultAction(), target.errorAction());
  server->requestCMD(kStatus, {}, target.resultAction(), target.errorAction());
  ASSERT_TRUE(target.waitForOutcome(2));
  ASSERT_TRUE(test::waitForRequestsToEnd());
  EXPECT_TRUE(target.errors.empty());
  ASSERT_EQ(target.results.size(), 2u);
  EXPECT_EQ(target.results[0], (Value{{"player count", 2}, {"version", "7.6"}}));
  // Replies may come in either order; the player goes with its own reply.
  std::multiset<bool> withPlayer{target.players[0] != nullptr, target.players[1] != nullptr};
  EXPECT_EQ(withPlayer, (std::multiset<bool>{false, true}));

  std::vector<std::string> bodies;
  for (const auto& r : fake.http().requests()) bodies.push_back(r.body);
  // Arrival order isn't fixed, so the bodies are sorted. The one with the empty player id comes
  // first because a quote sorts before the digit 0.
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies, (std::vector<std::string>{
                        R"({"id":1,"method":"slim.request","params":["",["serverstatus",0,50]]})",
                        R"({"id":1,"method":"slim.request","params":["00:04:20:aa:bb:cc",["pause",1]]})"}));
  for (const auto& r : fake.http().requests()) {
    EXPECT_EQ(r.path, "/jsonrpc.js");
    EXPECT_EQ(r.method, "POST");
  }
}

TEST(JsonRpcRequest, FragmentTextIsSentAsJsonAndNeverBreaksTheBody) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  // Nothing is sent in this test; the server only serves to build requests whose JSONString is
  // read.
  auto server = YVServer::initWithURLString("127.0.0.1");
  struct Case {
    Value fragment;
    const char* body;
  };
  // Text that parses as JSON is embedded as that JSON, so the first case yields an array, not a
  // quoted string. Text that doesn't parse becomes one escaped string: the quotes and brackets in
  // the last case can't close the params array and slip in a second command.
  const Case cases[] = {
      {Value(R"(["playlist","index",3])"), R"({"id":1,"method":"slim.request","params":["",["playlist","index",3]]})"},
      {Value::parse(R"({"cmd":["status"],"params":{"tags":"a"}})"),
       R"({"id":1,"method":"slim.request","params":["",{"cmd":["status"],"params":{"tags":"a"}}]})"},
      {Value(R"(pause"],["rescan)"), R"({"id":1,"method":"slim.request","params":["","pause\"],[\"rescan"]})"},
  };
  for (const auto& c : cases) {
    auto request = YVJSONRPCRequest::initWithServer(server, {}, c.fragment, true);
    EXPECT_EQ(request->JSONString(), c.body);
  }
}

struct ReplyCase {
  const char* name;
  // Runs before the server object is created, so the fake already has its reply in place when the
  // command arrives.
  std::function<void(FakeMusicServer&)> script;
  std::string expectedError;  // empty: success
};

TEST(JsonRpcRequest, EveryOutcomeWithItsExactText) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  // A null error member counts as no error, any other value as [ERR]. Failures of the transfer or
  // of the reply's form start with [CONN], and an unexpected body is quoted in the text, even when
  // it is empty or valid JSON of the wrong type.
  const ReplyCase cases[] = {
      {"result with null error",
       [](FakeMusicServer& f) { f.replyWithBody(R"({"result":{"a":1},"error":null})"); }, ""},
      {"error member", [](FakeMusicServer& f) { f.replyWithBody(R"({"id":1,"error":"bad command"})"); }, "[ERR]"},
      {"status 500",
       [](FakeMusicServer& f) {
         // The status decides: the body carries a result, yet the reply is reported as a failure
         // with its code.
         f.onJsonRpc([](const Value&, const Exchange& e) { e->reply(500, R"({"result":{}})"); });
       },
       "[CONN] Connect error, code 500."},
      {"garbage body", [](FakeMusicServer& f) { f.replyWithBody("<html>oops</html>"); },
       "[CONN] Unexpected response '<html>oops</html>'."},
      {"array body", [](FakeMusicServer& f) { f.replyWithBody("[1,2]"); }, "[CONN] Unexpected response '[1,2]'."},
      {"empty body", [](FakeMusicServer& f) { f.replyWithBody(""); }, "[CONN] Unexpected response ''."},
      {"closed mid-reply",
       [](FakeMusicServer& f) {
         // The JSON breaks off, but the caller hears of a broken connection, not of an unexpected
         // response: a partial body isn't quoted.
         f.onJsonRpc([](const Value&, const Exchange& e) { e->closeMidReply(200, 200, R"({"result":{"a")"); });
       },
       "[CONN] Connect error."},
      {"closed without reply",
       [](FakeMusicServer& f) { f.onJsonRpc([](const Value&, const Exchange& e) { e->close(); }); },
       "[CONN] Connect error."},
      {"not HTTP",
       [](FakeMusicServer& f) {
         // Bytes that aren't an HTTP reply give no status, so the error text has no code.
         f.onJsonRpc([](const Value&, const Exchange& e) { e->sendRawAndClose("\x16\x03\x01 garbage\r\n\r\n"); });
       },
       "[CONN] Connect error."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fake for each case keeps one script from answering another case's request.
    FakeMusicServer fake;
    c.script(fake);
    auto server = YVServer::initWithURLString(fake.baseURL());
    RequestRecorder target;
    server->requestCMD(kStatus, {}, target.resultAction(), target.errorAction());
    ASSERT_TRUE(target.waitForOutcome());
    ASSERT_TRUE(test::waitForRequestsToEnd());
    platform::runloop::runFor(0.05);  // a second outcome would show now
    if (c.expectedError.empty()) {
      EXPECT_EQ(target.results, (std::vector<Value>{Value{{"a", 1}}}));
      EXPECT_TRUE(target.errors.empty());
    } else {
      EXPECT_TRUE(target.results.empty());
      EXPECT_EQ(target.errors, (std::vector<std::string>{c.expectedError}));
      ASSERT_EQ(target.errorRequests.size(), 1u);
      // Even the plain [ERR] comes with the request that failed, so an error action can tell which
      // command it belongs to.
      EXPECT_NE(target.errorRequests[0], nullptr);
    }
  }
}

// The server drops the first connection before answering and would answer
// a repeat: the command reaches it once, and the caller hears of the failure
// once.
TEST(JsonRpcRequest, AConnectionClosedBeforeItsReplyFailsOnceAndTheCommandIsSentOnce) {
  test::FakeStreams quietStreams;
  FakeMusicServer fake;
  std::mutex mutex;
  std::vector<Value> commands;
  fake.onJsonRpc([&](const Value& body, const Exchange& e) {
    std::lock_guard lock(mutex);
    commands.push_back(body);
    // Only the first arrival is cut off. A resend would be counted here and would also produce a
    // result, so both checks below would catch it.
    if (commands.size() == 1) {
      e->close();
    } else {
      e->reply(200, R"({"result":{}})");
    }
  });
  auto server = YVServer::initWithURLString(fake.baseURL());
  RequestRecorder target;
  server->requestCMD(Value::parse(R"(["playlist","add","song.mp3"])"), {}, target.resultAction(),
                     target.errorAction());
  ASSERT_TRUE(target.waitForOutcome());
  ASSERT_TRUE(test::waitForRequestsToEnd());
  platform::runloop::runFor(0.3);  // a repeat would arrive now
  EXPECT_TRUE(target.results.empty());
  EXPECT_EQ(target.errors, (std::vector<std::string>{"[CONN] Connect error."}));
  // The handler writes commands under this lock, so the final count is read under it as well.
  std::lock_guard lock(mutex);
  EXPECT_EQ(commands.size(), 1u);
}

TEST(JsonRpcRequest, ConnectionRefusedIsAConnectError) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  const test::RefusingPort closed;
  auto server = YVServer::initWithURLString("127.0.0.1:" + std::to_string(closed.port()));
  RequestRecorder target;
  server->requestCMD(kStatus, {}, target.resultAction(), target.errorAction());
  ASSERT_TRUE(target.waitForOutcome());
  EXPECT_EQ(target.errors, (std::vector<std::string>{"[CONN] Connect error."}));
  EXPECT_TRUE(test::waitForRequestsToEnd());
}

TEST(JsonRpcRequest, ErrorReplyWithoutErrorActionReachesNobody) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  FakeMusicServer fake;
  // Error and result together: the error wins, so the result action must not receive the result
  // even though no error action is there to take the failure.
  fake.replyWithBody(R"({"error":"x","result":{"a":1}})");
  auto server = YVServer::initWithURLString(fake.baseURL());
  RequestRecorder target;
  server->requestCMD(kStatus, {}, target.resultAction(), {});
  // With no outcome to wait for, the fake's request count is what shows that the command was
  // really sent.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return fake.http().requestCount() == 1; }, 10));
  ASSERT_TRUE(test::waitForRequestsToEnd());
  platform::runloop::runFor(0.05);
  EXPECT_EQ(target.outcomes(), 0u);
}

TEST(JsonRpcRequest, CancelSilencesALateReply) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  FakeMusicServer fake;
  HeldExchanges held;
  fake.onJsonRpc([&](const Value&, const Exchange& e) { held.add(e); });
  auto server = YVServer::initWithURLString(fake.baseURL());
  RequestRecorder target;
  auto request = YVJSONRPCRequest::RequestWithServer(server, {}, kStatus);
  request->setTarget(target.resultAction(), target.errorAction());
  request->call();
  EXPECT_TRUE(request->busy());
  // A request from RequestWithServer is counted in the heap until it ends or is cancelled.
  EXPECT_EQ(YVJSONRPCRequest::heapCount(), 1u);
  // Cancelling only after the command has arrived makes this a late reply rather than a request
  // that was never sent.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return held.size() == 1; }, 10));
  // Takes effect at once: the request is no longer busy and has left the heap before any reply
  // comes.
  request->cancel();
  EXPECT_FALSE(request->busy());
  EXPECT_TRUE(request->isCancelled());
  EXPECT_EQ(YVJSONRPCRequest::heapCount(), 0u);
  held.replyAll(R"({"result":{}})");
  platform::runloop::runFor(0.1);
  EXPECT_EQ(target.outcomes(), 0u);
}

TEST(JsonRpcRequest, CancelGarbageCancelsOnlyThatTargetsRequests) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  FakeMusicServer fake;
  HeldExchanges held;
  fake.onJsonRpc([&](const Value&, const Exchange& e) { held.add(e); });
  auto server = YVServer::initWithURLString(fake.baseURL());
  RequestRecorder a, b;
  server->requestCMD(kStatus, {}, a.resultAction(), a.errorAction());
  server->requestCMD(kStatus, {}, a.resultAction(), a.errorAction());
  server->requestCMD(kStatus, {}, b.resultAction(), b.errorAction());
  ASSERT_EQ(YVJSONRPCRequest::heapCount(), 3u);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return held.size() == 3; }, 10));
  // The recorder's address picks the requests: two of the three carry actions of a and leave the
  // heap, while the one of b stays and still gets its result.
  YVJSONRPCRequest::cancelGarbage(&a);
  EXPECT_EQ(YVJSONRPCRequest::heapCount(), 1u);
  held.replyAll(R"({"result":{"ok":1}})");
  ASSERT_TRUE(b.waitForOutcome());
  ASSERT_TRUE(test::waitForRequestsToEnd());
  EXPECT_EQ(a.outcomes(), 0u);
  EXPECT_EQ(b.results.size(), 1u);
}

TEST(JsonRpcRequest, GoneTargetAndGonePlayerAreDroppedOrPassedAsNone) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  FakeMusicServer fake;
  HeldExchanges held;
  fake.onJsonRpc([&](const Value&, const Exchange& e) { held.add(e); });
  auto server = YVServer::initWithURLString(fake.baseURL());
  // Held by pointer so that it can be destroyed while its request is still under way.
  auto gone = std::make_unique<RequestRecorder>();
  RequestRecorder stays;
  auto owner = std::make_shared<int>(0);
  server->requestCMD(kStatus, {}, gone->resultAction(), gone->errorAction());
  server->requestCMD(kStatus, {fakePlayer(owner), "00:04:20:aa:bb:cc"}, stays.resultAction(), stays.errorAction());
  ASSERT_TRUE(platform::runloop::runUntil([&] { return held.size() == 2; }, 10));
  // Target and player both vanish between sending and reply. The first request then has nobody to
  // call; the second still delivers its result, with a null player.
  gone.reset();
  // Drops the last strong reference, since the request keeps only a weak one.
  owner.reset();
  held.replyAll(R"({"result":{"ok":1}})");
  ASSERT_TRUE(stays.waitForOutcome());
  ASSERT_TRUE(test::waitForRequestsToEnd());
  ASSERT_EQ(stays.players.size(), 1u);
  EXPECT_EQ(stays.players[0], nullptr);
}

TEST(JsonRpcRequest, PersistentRequestCanBeCalledAgainAndCollectGarbageSparesRunningOnes) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  FakeMusicServer fake;
  auto server = YVServer::initWithURLString(fake.baseURL());
  RequestRecorder target;
  // Persistent requests aren't entered in the heap; the caller's pointer keeps this one alive,
  // which is why the count stays 0.
  auto persistent = YVJSONRPCRequest::initWithServer(server, {}, kStatus, true);
  EXPECT_EQ(YVJSONRPCRequest::heapCount(), 0u);
  persistent->setTarget(target.resultAction(), target.errorAction());
  persistent->call();
  ASSERT_TRUE(target.waitForOutcome(1));
  // The target set before the first call is still in place, so a second call needs no new
  // setTarget.
  persistent->call();
  ASSERT_TRUE(target.waitForOutcome(2));
  EXPECT_EQ(target.results.size(), 2u);

  // An idle request is released; a running one completes as usual.
  auto idle = YVJSONRPCRequest::RequestWithServer(server, {}, kStatus);
  std::weak_ptr<YVJSONRPCRequest> idleWatch = idle;
  // Only the heap still holds the request now, so the weak pointer can show whether
  // collect_garbage released it.
  idle.reset();
  server->requestCMD(kStatus, {}, target.resultAction(), target.errorAction());
  // The idle request and the running one; the persistent one isn't counted.
  EXPECT_EQ(YVJSONRPCRequest::heapCount(), 2u);
  YVJSONRPCRequest::collect_garbage();
  EXPECT_EQ(YVJSONRPCRequest::heapCount(), 1u);
  EXPECT_TRUE(idleWatch.expired());
  ASSERT_TRUE(target.waitForOutcome(3));
  EXPECT_TRUE(test::waitForRequestsToEnd());
}

TEST(JsonRpcRequest, RedirectIsFollowed) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  FakeMusicServer fake;
  // Status 307 requires the same method and body at the new address. The second route takes only
  // POST and builds its reply from the posted JSON, so losing either would fail the test.
  fake.onJsonRpc([](const Value&, const Exchange& e) { e->redirect(307, "/moved/jsonrpc.js"); });
  fake.http().route("POST", "/moved/jsonrpc.js", [](const FakeHttpRequest& r, const Exchange& e) {
    e->reply(200, FakeMusicServer::resultReply(parseJson(r.body), Value{{"moved", true}}));
  });
  auto server = YVServer::initWithURLString(fake.baseURL());
  RequestRecorder target;
  server->requestCMD(kStatus, {}, target.resultAction(), target.errorAction());
  ASSERT_TRUE(target.waitForOutcome());
  EXPECT_EQ(target.results, (std::vector<Value>{Value{{"moved", true}}}));
}

}  // namespace
}  // namespace yarvo
