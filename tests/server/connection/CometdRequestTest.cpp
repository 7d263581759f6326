/*
 * Checks single commands and subscriptions sent to the server over Bayeux: how a fragment becomes
 * command words, what is POSTed, and which of the target's actions hears of the outcome. Adding a
 * command registers a notifier record with the stream, and the reply that comes over the stream is
 * delivered through that record. The POST's own answer is only an acknowledgement and goes to the
 * feedback or error action. The tests therefore follow the records as closely as the messages: a
 * command's record ends with its reply, its failure or its removal, while a subscription's stays
 * until it is ended. The last tests apply this to the plug-in texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "server/BayeuxFixture.h"
#include "server/RequestRecorder.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVCometdRequest.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using test::BayeuxFixture;
using test::MessageRecorder;

// Finds subscriptions, which are kept by response channel. Their records have a cmdID of 0, so
// hasRecordWithID() would not find them by the id of the command that made them.
size_t recordsOn(YVNotificationStream& stream, const std::string& channel) {
  size_t n = 0;
  for (const auto& record : stream.notifiers().records()) n += record->channel == channel;
  return n;
}

bool hasRecordWithID(YVNotificationStream& stream, int32_t id) {
  for (const auto& record : stream.notifiers().records()) {
    if (record->cmdID == id) return true;
  }
  return false;
}

// A fragment may be a JSON value or a string holding JSON. An array is taken as it is. An object
// needs a "cmd" array, to which each parameter is added as one "key:value" word in the order
// written, with nulls skipped: tags "a", search null and menu 1 give "tags:a" and "menu:1". Broken
// JSON, scalars and an object with a missing or non-array "cmd" give no command.
TEST(CometdCommand, FragmentsAndTheirWords) {
  struct Case {
    Value fragment;
    Value words;  // null: no command
  };
  const std::vector<Case> cases = {
      {Value("[\"pause\",1]"), Value::parse(R"(["pause",1])")},
      {Value::parse(R"(["mixer","volume","+5"])"), Value::parse(R"(["mixer","volume","+5"])")},
      {Value::parse(R"({"cmd":["titles"],"params":{"tags":"a","search":null,"menu":1}})"),
       Value::parse(R"(["titles","tags:a","menu:1"])")},
      {Value("{\"cmd\":[\"artists\"],\"params\":{\"search\":\"a\\\"b\"}}"), Value::parse(R"(["artists","search:a\"b"])")},
      {Value::parse(R"({"params":{"tags":"a"}})"), Value()},
      {Value::parse(R"({"cmd":"titles"})"), Value()},
      {Value("[\"pause\",1"), Value()},
      {Value("not json"), Value()},
      {Value("\"text\""), Value()},
      {Value(42), Value()},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto words = YVCometdRequest::commandWords(cases[i].fragment);
    // A null in the table means that commandWords() must return an empty optional, not a null
    // value.
    if (cases[i].words.is_null()) {
      EXPECT_FALSE(words) << "case " << i;
    } else {
      ASSERT_TRUE(words) << "case " << i;
      EXPECT_EQ(*words, cases[i].words) << "case " << i;
    }
  }
}

TEST(CometdRequest, TwoCommandsGoInOnePostWithConsecutiveIdsAndOwnRecords) {
  BayeuxFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  // Waited for so that this POST is out of the way: the test later takes the last request the fake
  // received to be its own.
  ASSERT_TRUE(f.waitForPosted(1));  // the server status subscription
  const std::string client = f.server->clientId();
  MessageRecorder target;
  auto request = YVCometdRequest::initWithServer(f.server, {{}, "00:04:20:00:00:01"});
  ASSERT_TRUE(request);
  request->setTarget(target.messageAction(), {}, {});
  const int32_t first = request->addRequestWithJSONFragment(Value("[\"play\"]"));
  const int32_t second = request->addRequestWithJSONFragment(Value::parse(R"({"cmd":["mode"],"params":{"x":"?"}})"));
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(request->IDs(), (std::vector<int32_t>{first, second}));
  // The records exist before call(), so a reply finds its record however early it comes.
  EXPECT_TRUE(hasRecordWithID(f.stream(), first));
  EXPECT_TRUE(hasRecordWithID(f.stream(), second));
  request->call();
  ASSERT_TRUE(target.waitForMessages(2));

  const auto requests = f.fake.http().requests();
  // Refers into the local copy made above, which has to live as long as this reference is used.
  const auto& post = requests.back();
  EXPECT_EQ(post.path, "/cometd");
  EXPECT_EQ(post.header("Content-Type"), "text/json");
  EXPECT_EQ(post.header("User-Agent").value_or("").rfind("Yarvo/", 0), 0u);
  EXPECT_EQ(post.header("Accept-Language"), f.server->language());
  const Value body = Value::parse(post.body);
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[0], Value::parse("{\"id\":" + std::to_string(first) +
                                  ",\"channel\":\"/slim/request\",\"data\":{\"request\":[\"00:04:20:00:00:01\",[\"play\"]],"
                                  "\"response\":\"/" + client + "/slim/request\"}}"));
  // A parameter's value goes into the word unchanged: x with "?" becomes "x:?".
  EXPECT_EQ(test::commandOf(body[1]), Value::parse(R"(["mode","x:?"])"));
  // Each reply reached the target once, and both records are gone.
  EXPECT_EQ(target.messages.size(), 2u);
  EXPECT_FALSE(hasRecordWithID(f.stream(), first));
  EXPECT_FALSE(hasRecordWithID(f.stream(), second));
}

// A subscription's response channel is made of the client id, the given channel and the player's
// id. Its record outlives the first message, so the one reply and the three pushes make four.
// Ending it takes the record away at once, before the unsubscribe POST is even seen by the fake.
TEST(CometdRequest, ASubscriptionAndItsEnd) {
  BayeuxFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  const std::string client = f.server->clientId();
  const std::string response = "/" + client + "/slim/playerstatus/00:04:20:00:00:02";
  MessageRecorder player;
  const YVPlayerRef ref{{}, "00:04:20:00:00:02"};
  const int32_t id = f.server->requestCometSubscription(Value("[\"status\",\"-\",1,\"subscribe:30\"]"),
                                                        "/slim/playerstatus", ref, player.messageAction(),
                                                        player.feedbackAction(), player.errorAction());
  ASSERT_GT(id, 0);
  ASSERT_EQ(recordsOn(f.stream(), response), 1u);
  // With 0 in place of a command id, the record matches by channel alone. That is why the pushes
  // below may carry the ids 100 to 102 and still arrive.
  EXPECT_EQ(f.stream().notifiers().records().back()->cmdID, 0);
  ASSERT_TRUE(player.waitForMessages(1));
  ASSERT_TRUE(platform::runloop::runUntil([&] { return player.feedback.size() == 1; }, 5));
  const auto subscribe = f.postedOn("/slim/subscribe").back();
  EXPECT_EQ(subscribe["data"]["response"], response);
  for (int i = 0; i < 3; ++i) f.fake.bayeux().push(response, Value{{"seq", i}}, 100 + i);
  ASSERT_TRUE(player.waitForMessages(4));
  EXPECT_EQ(recordsOn(f.stream(), response), 1u);

  // The target is passed by address because it tells whose subscription ends. The unsubscribe is a
  // command with an id of its own, which is higher than that of the subscribe.
  const int32_t end = f.server->unsubscribeCometSubscription(Value("[\"status\",\"-\",1,\"subscribe:-\"]"),
                                                             "/slim/playerstatus", ref, &player);
  EXPECT_GT(end, id);
  EXPECT_EQ(recordsOn(f.stream(), response), 0u);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return f.postedOn("/slim/unsubscribe").size() == 1; }, 5));
  EXPECT_EQ(f.postedOn("/slim/unsubscribe")[0]["data"]["response"], response);
  // The channel has no record any more, so this message must not reach the former subscriber; the
  // count stays at four.
  f.fake.bayeux().push(response, Value{{"seq", 9}});
  platform::runloop::runFor(0.1);
  EXPECT_EQ(player.messages.size(), 4u);
}

class FailedAcknowledgement : public testing::TestWithParam<bool> {};

// With an error action, the refusal arrives as text and the command's record is removed. Without
// one, the feedback action gets the acknowledgement itself, in which "successful" is false and the
// id is the command's. Either way it is reported just once and no message is delivered.
TEST_P(FailedAcknowledgement, GoesToTheErrorActionOrElseToTheFeedback) {
  const bool withErrorAction = GetParam();
  {
    BayeuxFixture f;
    ASSERT_TRUE(f.waitSubscribed());
    f.fake.bayeux().failAcknowledgements("x");
    MessageRecorder target;
    const int32_t id = f.server->requestCometCMD(Value("[\"bad\"]"), {}, target.messageAction(), target.feedbackAction(),
                                                 withErrorAction ? target.errorAction() : YVErrorAction());
    ASSERT_GT(id, 0);
    // Adds both lists, so the wait ends whichever action is called and the checks below can tell
    // which it was.
    ASSERT_TRUE(platform::runloop::runUntil([&] { return target.errors.size() + target.feedback.size() == 1; }, 5));
    if (withErrorAction) {
      EXPECT_EQ(target.errors, (std::vector<std::string>{"[SERVER] Server returned Error: x"}));
      EXPECT_EQ(target.errorHadRequest, (std::vector<bool>{true}));
      EXPECT_FALSE(hasRecordWithID(f.stream(), id));
    } else {
      ASSERT_EQ(target.feedback.size(), 1u);
      EXPECT_EQ(target.feedback[0]["successful"], false);
      EXPECT_EQ(target.feedback[0]["id"], id);
    }
    EXPECT_TRUE(target.messages.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, FailedAcknowledgement, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithErrorAction" : "WithoutErrorAction"; });

// Once the stream is subscribed, the separate POSTs can be answered by a
// route of the test's own.
void answerPostsWith(BayeuxFixture& f, int status, const std::string& body) {
  // Status and body are captured by value, as the route answers requests long after this function
  // has returned.
  f.fake.http().route("POST", "/cometd", [status, body](const test::FakeHttpRequest&,
                                                        const std::shared_ptr<test::FakeHttpExchange>& exchange) {
    exchange->reply(status, body, {{"Content-Type", "application/json"}});
  });
}

// Only an entry with "successful" counts as an acknowledgement. A body that is not JSON and a
// status of 500 are connection errors, each with its own text. A message without "successful"
// calls neither action, and a single object outside an array is accepted like a list of one.
TEST(CometdRequest, RepliesThatAreNotAcknowledgements) {
  struct Case {
    int status;
    std::string body;
    std::vector<std::string> errors;
    size_t feedback;
  };
  const std::vector<Case> cases = {
      {200, "garbage", {"[CONN] Unexpected response 'garbage'."}, 0},
      {200, "[{\"channel\":\"/slim/request\",\"id\":1}]", {}, 0},  // no "successful": ignored
      {200, "{\"successful\":true}", {}, 1},
      {500, "oops", {"[CONN] Connect error, code 500."}, 0},
  };
  BayeuxFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  // The status subscription must be posted before the route is replaced, or it would get the first
  // case's reply.
  ASSERT_TRUE(f.waitForPosted(1));
  for (size_t i = 0; i < cases.size(); ++i) {
    answerPostsWith(f, cases[i].status, cases[i].body);
    MessageRecorder target;
    const int32_t id = f.server->requestCometCMD(Value("[\"x\"]"), {}, target.messageAction(), target.feedbackAction(),
                                                 target.errorAction());
    ASSERT_GT(id, 0);
    // The second case expects no call to any action, so there is nothing to wait for but the end
    // of the request itself. The short run after it gives a wrong call time to show.
    ASSERT_TRUE(test::waitForRequestsToEnd()) << "case " << i;
    platform::runloop::runFor(0.02);
    EXPECT_EQ(target.errors, cases[i].errors) << "case " << i;
    EXPECT_EQ(target.feedback.size(), cases[i].feedback) << "case " << i;
    // A POST that failed as a whole leaves no record behind.
    if (!cases[i].errors.empty()) {
      EXPECT_FALSE(hasRecordWithID(f.stream(), id)) << "case " << i;
    }
  }
}

// Broken JSON, an object without "cmd" and a subscription without a channel each return -1. The
// error action stays silent, so the return value is the caller's only sign. Neither a POST nor a
// record may result.
TEST(CometdRequest, NothingIsPostedForABadCommandOrAnUnsubscribedStream) {
  BayeuxFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  ASSERT_TRUE(f.waitForPosted(1));
  const size_t records = f.stream().notifiers().size();
  MessageRecorder target;
  EXPECT_EQ(f.server->requestCometCMD(Value("[\"pause\",1"), {}, target.messageAction(), {}, target.errorAction()), -1);
  EXPECT_EQ(f.server->requestCometCMD(Value::parse(R"({"params":{}})"), {}, target.messageAction(), {}, {}), -1);
  EXPECT_EQ(f.server->requestCometSubscription(Value("[\"status\"]"), "", {}, target.messageAction(), {}), -1);
  EXPECT_TRUE(test::waitForRequestsToEnd());
  platform::runloop::runFor(0.1);
  // The one message is the status subscription that was waited for at the start.
  EXPECT_EQ(f.fake.bayeux().posted().size(), 1u);
  EXPECT_EQ(f.stream().notifiers().size(), records);
  EXPECT_TRUE(target.errors.empty());

  // A server whose stream has not subscribed makes no request at all.
  const test::RefusingPort closed;
  auto other = YVServer::initWithURLString("127.0.0.1:" + std::to_string(closed.port()));
  ASSERT_TRUE(other);
  EXPECT_EQ(YVCometdRequest::initWithServer(other, {}), nullptr);
  // With both trailing flags set, a request object is made even though this stream has not
  // subscribed; without them the result is null.
  EXPECT_NE(YVCometdRequest::initWithServer(other, {}, true, true), nullptr);
  EXPECT_EQ(other->requestCometCMD(Value("[\"pause\"]"), {}, target.messageAction(), {}, {}), -1);
}

TEST(CometdRequest, CancelAndDestructionLeaveNoRecordsBehind) {
  BayeuxFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  ASSERT_TRUE(f.waitForPosted(1));
  // Withholds the replies, because a reply would remove its command's record and hide whether
  // cancel() did so.
  f.script([](const Value&, const std::string&) -> std::optional<Value> { return std::nullopt; });
  const size_t records = f.stream().notifiers().size();
  MessageRecorder target;
  auto request = YVCometdRequest::initWithServer(f.server, {}, true);
  request->setTarget(target.messageAction(), target.feedbackAction(), target.errorAction());
  const int32_t a = request->addRequestWithJSONFragment(Value("[\"a\"]"));
  request->addCommand(YVCometdRequest::kSubscribe, Value("[\"b\"]"), std::string("/slim/b"));
  EXPECT_EQ(f.stream().notifiers().size(), records + 2);
  // Removing a command before the call takes its record along, so the count falls from two added
  // to one.
  request->removeCommandWithID(a);
  EXPECT_EQ(request->cmds().size(), 1u);
  EXPECT_EQ(f.stream().notifiers().size(), records + 1);
  request->call();
  // Follows call() without a turn of the run loop, so the request is cancelled while its POST is
  // still under way. After that, neither feedback nor an error may reach the target.
  request->cancel();
  EXPECT_EQ(f.stream().notifiers().size(), records + 1);  // the subscription's record is the target's
  // A subscription's record is not tied to the request that made it; the target has to be removed
  // from the stream to be rid of it.
  f.stream().removeNotifiersForTarget(&target);
  EXPECT_EQ(f.stream().notifiers().size(), records);
  platform::runloop::runFor(0.2);
  EXPECT_TRUE(target.feedback.empty());
  EXPECT_TRUE(target.errors.empty());
}

// updatePluginStrings() first drops the known plug-in texts and then fills them from the reply. A
// null in the reply counts as no text, so PLAYLIST_INFO falls back to the caller's default and not
// to "Old info". NOW_PLAYING is not one of the requested names and keeps its value throughout.
TEST(PluginStrings, TheCurrentServerFillsThePluginTextsFromItsReply) {
  int& reinits = test::shell().stringTableChanges;
  BayeuxFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  ASSERT_EQ(YVServer::currentServer(), f.server);
  f.script([](const Value& request, const std::string&) -> std::optional<Value> {
    if (request[1][0] != "getstring") return Value::object();
    return Value{{"PLUGIN_PODCAST", "Podcasts (server)"}, {"PLAYLIST_INFO", nullptr}, {"PLUGIN_BIOGRAPHY", "Bio"}};
  });
  YVAppState::addGlobalDict(Value{{"PLAYLIST_INFO", "Old info"}, {"NOW_PLAYING", "Now"}});
  // Reset after the texts are prepared, so that the count of 1 awaited below stands for this
  // update alone.
  reinits = 0;

  const int32_t id = f.server->updatePluginStrings();
  ASSERT_GT(id, 0);
  // The plug-in texts are gone until the reply comes.
  EXPECT_EQ(YVAppState::globalDictString("PLAYLIST_INFO", "default"), "default");
  ASSERT_TRUE(platform::runloop::runUntil([&] { return reinits == 1; }, 5));
  EXPECT_EQ(YVAppState::globalDictString("PLUGIN_PODCAST", "d"), "Podcasts (server)");
  EXPECT_EQ(YVAppState::globalDictString("PLUGIN_BIOGRAPHY", "d"), "Bio");
  EXPECT_EQ(YVAppState::globalDictString("PLAYLIST_INFO", "default"), "default");
  EXPECT_EQ(YVAppState::globalDictString("NOW_PLAYING", "d"), "Now");

  const auto posted = f.postedOn("/slim/request");
  ASSERT_EQ(posted.size(), 1u);
  // The five names travel as one comma-separated word, and the player is empty because the texts
  // belong to the server and not to a player.
  EXPECT_EQ(posted[0]["data"]["request"],
            Value::parse(R"(["",["getstring","PLUGIN_PODCAST,PLAYLIST_INFO,PLUGIN_ALBUMREVIEW,PLUGIN_ALBUMCREDITS,PLUGIN_BIOGRAPHY"]])"));
  EXPECT_EQ(posted[0]["id"], id);
}

// Being current is checked twice: when asking, where another server gets -1 and posts nothing, and
// again when the reply arrives. Without the second check, a slow reply from the server just left
// would overwrite the texts of the new one.
TEST(PluginStrings, OnlyTheCurrentServerAsksAndALateReplyOfAFormerOneIsDropped) {
  BayeuxFixture current;
  BayeuxFixture other;
  ASSERT_TRUE(current.waitSubscribed());
  ASSERT_TRUE(other.waitSubscribed());
  ASSERT_EQ(YVServer::currentServer(), current.server);
  EXPECT_EQ(other.server->updatePluginStrings(), -1);
  platform::runloop::runFor(0.1);
  EXPECT_TRUE(other.postedOn("/slim/request").empty());

  // The reply is held back by the script and pushed after the switch.
  current.script([](const Value&, const std::string&) -> std::optional<Value> { return std::nullopt; });
  const int32_t id = current.server->updatePluginStrings();
  ASSERT_GT(id, 0);
  // The request has to reach the fake before the switch, so that what follows is truly a late
  // reply.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return current.postedOn("/slim/request").size() == 1; }, 5));
  YVServer::setCurrentServer(other.server);
  // Sent on the former server's own stream with the right channel and id, so the reply is a valid
  // one and only the switch can be the reason to drop it.
  current.fake.bayeux().push(current.stream().requestChannel(), Value{{"PLUGIN_PODCAST", "From the old server"}}, id);
  platform::runloop::runFor(0.2);
  // The request itself had cleared the text, so the default here means that nothing has filled it
  // since.
  EXPECT_EQ(YVAppState::globalDictString("PLUGIN_PODCAST", "default"), "default");
}

}  // namespace
}  // namespace yarvo
