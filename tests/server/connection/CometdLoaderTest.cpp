/*
 * Drives a YVCometdLoader against a fake Bayeux server and checks how it fetches a long list in
 * pages: sizes, pauses, retries, cancelling and the errors it reports. A page is asked for in a
 * POST on /slim/request, while its items come back separately over the stream, on the response
 * channel and with the id the request named. The two can finish in either order, and the loader's
 * pacing depends on which is first. Delays run on a virtual clock that tests advance by hand; the
 * run loop must then be turned as well, so that traffic gets through before the posted pages are
 * counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "server/BayeuxFixture.h"
#include "server/connection/YVCometdLoader.h"
#include "server/players/YVPlayer.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

using test::BayeuxFixture;
using test::FakeBayeuxEndpoint;
using test::MessageRecorder;

platform::Scheduler& scheduler() { return platform::Scheduler::main(); }

// The player the loader is created for, expected as the first element of a page's "request" data.
// The restart test makes another player current and expects that one instead.
constexpr const char* kPlayer = "00:04:20:00:00:07";

// Each id is the item's position in the whole list, not in the page: itemsFrom(100, 150) yields
// ids 100 to 249. A skipped or repeated item therefore shows in the ids alone. A count of 0 gives
// an empty array.
Value itemsFrom(int start, int count) {
  Value items = Value::array();
  for (int i = start; i < start + count; ++i) items.push_back({{"id", i}, {"title", "Track " + std::to_string(i)}});
  return items;
}

// A subscribed server, a loader for {"cmd":["titles"],"params":{"tags":"a"}}
// and a target. The fake leaves list pages to the test, which answers
// each one when it likes.
struct LoaderFixture : BayeuxFixture {
  // Declared ahead of the loader, so it is destroyed after it: the loader holds actions made from
  // this recorder.
  MessageRecorder target;
  std::shared_ptr<YVCometdLoader> loader;

  explicit LoaderFixture(bool answerPages = false, FakeBayeuxEndpoint::Stall stall = FakeBayeuxEndpoint::Stall::None)
      : BayeuxFixture(false) {
    // Set before anything is started, so that the delays of both the stream and the loader are
    // counted on the clock the tests advance.
    scheduler().useVirtualClock(true);
    fake.bayeux().stall(stall);
    if (!answerPages) {
      // Returning nullopt withholds the reply, which leaves the page to push(). Other commands get
      // an empty object, so the requests that come with a new connection are still answered.
      script([](const Value& request, const std::string&) -> std::optional<Value> {
        if (request[1][0] == "titles") return std::nullopt;
        return Value::object();
      });
    }
    // Comes after the stall and the script, because the first handshake must already meet them.
    start();
    loader = YVCometdLoader::initWithServer(server, {{}, kPlayer});
    // The null "search" is left out of the command, and the loader puts start and count ahead of
    // the parameters: the first page goes out as ["titles",0,100,"tags:a"].
    loader->setMenuCommand(Value::parse(R"({"cmd":["titles"],"params":{"tags":"a","search":null}})"));
    loader->setTarget(target.pageAction(), target.errorAction());
  }
  // The loader's page requests (a new connection's status refresh posts
  // commands of its own).
  std::vector<Value> pages() const {
    std::vector<Value> out;
    for (const auto& m : postedOn("/slim/request"))
      if (const Value words = test::commandOf(m); !words.empty() && words[0] == "titles") out.push_back(m);
    return out;
  }
  // Waits for at least n pages, not exactly n. A test that must rule out an extra page checks the
  // size itself or calls expectNoFurtherPage().
  bool waitForPages(size_t n) {
    return platform::runloop::runUntil([&] { return pages().size() >= n; }, 5);
  }
  // The first index and count a page asked for.
  std::pair<int, int> asked(size_t page) const {
    // In the command words, index 0 is "titles", 1 the start and 2 the count, so
    // ["titles",100,150,"tags:a"] gives {100, 150}.
    const Value words = test::commandOf(pages().at(page));
    return {words[1].get<int>(), words[2].get<int>()};
  }
  // Answers the page once its POST has ended, so the loader paces itself.
  void answer(size_t page, int total, std::optional<int> offset = std::nullopt, std::optional<int> count = std::nullopt) {
    ASSERT_TRUE(platform::runloop::runUntil([&] { return !loader->busy(); }, 5));
    push(page, total, offset, count);
  }
  // Sends the page over the stream whether or not its POST has ended; answer() is the variant that
  // waits first. Without an override it returns what was asked for, cut at the end of the list:
  // asked (0, 100) of 250 gives 100 items, and a start at or past the total gives none. The reply
  // carries an "offset" only when the caller passes one, so both forms of server reply can be
  // tested.
  void push(size_t page, int total, std::optional<int> offset = std::nullopt, std::optional<int> count = std::nullopt) {
    const Value message = pages().at(page);
    const auto [first, n] = asked(page);
    const int from = offset.value_or(first);
    const int items = count.value_or(std::max(0, std::min(n, total - from)));
    Value data = {{"count", total}, {"item_loop", itemsFrom(from, items)}};
    if (offset) data["offset"] = *offset;
    // Counted before the push, so the wait below is for this very page and not for one the target
    // already has.
    const size_t before = target.messages.size();
    fake.bayeux().push(message["data"]["response"].get<std::string>(), data, message["id"].get<int>());
    ASSERT_TRUE(target.waitForMessages(before + 1));
  }
  // Nothing more is asked for a good while.
  void expectNoFurtherPage(size_t pagesSoFar) {
    // Twelve seconds outlast both the half-second pause between pages and the ten-second retry, so
    // either would fire here if still pending. The short real run then lets a wrongly sent POST
    // reach the fake before the count.
    scheduler().advance(12);
    platform::runloop::runFor(0.1);
    EXPECT_EQ(pages().size(), pagesSoFar);
  }
};

TEST(CometdLoader, PagesOfTheDefaultSizesHalfASecondApart) {
  LoaderFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  // Zeros select the default sizes, 100 items for the first page and 200 for the later ones.
  f.loader->setStartIncrement(0, 0);
  f.loader->startLoading();
  ASSERT_TRUE(f.waitForPages(1));
  EXPECT_EQ(f.asked(0), std::make_pair(0, 100));
  EXPECT_EQ(test::commandOf(f.pages()[0]), Value::parse(R"(["titles",0,100,"tags:a"])"));
  EXPECT_EQ(f.pages()[0]["data"]["request"][0], kPlayer);
  EXPECT_EQ(f.pages()[0]["data"]["response"], "/" + f.server->clientId() + "/slim/request");
  EXPECT_EQ(f.pages()[0]["id"], f.loader->cmdID());

  f.answer(0, 250);
  EXPECT_EQ(f.loader->hasRead(), 100);
  // 0.49 s and then 0.02 s more bracket the half-second pause: nothing may be posted at 0.49, and
  // the page must be out at 0.51.
  scheduler().advance(0.49);
  platform::runloop::runFor(0.05);
  EXPECT_EQ(f.pages().size(), 1u);
  scheduler().advance(0.02);
  ASSERT_TRUE(f.waitForPages(2));
  // The default of 200 is cut to what is left of the list: 250 - 100 = 150.
  EXPECT_EQ(f.asked(1), std::make_pair(100, 150));
  f.answer(1, 250);
  EXPECT_EQ(f.loader->hasRead(), 250);
  f.expectNoFurtherPage(2);
  ASSERT_EQ(f.target.messages.size(), 2u);
  EXPECT_EQ(f.target.messages[1]["data"]["item_loop"][149]["id"], 249);
}

// The reply's own offset counts, not the start that was asked for. The page was asked from 0 but
// comes back as 50 items from 300, so the loader has read up to 350 and goes on there. The next
// count stays at the full 300, as 650 items are left.
TEST(CometdLoader, AnOffsetSetsWhereTheNextPageStarts) {
  LoaderFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  f.loader->setStartIncrement(100, 300);
  f.loader->startLoading();
  ASSERT_TRUE(f.waitForPages(1));
  f.answer(0, 1000, 300, 50);
  EXPECT_EQ(f.loader->hasRead(), 350);
  scheduler().advance(0.5);
  ASSERT_TRUE(f.waitForPages(2));
  EXPECT_EQ(f.asked(1), std::make_pair(350, 300));
}

// Only 8 of 5000 items are loaded, so it is the -1 that ends the load here and not the end of the
// list.
TEST(CometdLoader, AFurtherSizeOfMinusOneLoadsOnePage) {
  LoaderFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  f.loader->setStartIncrement(8, -1);
  f.loader->startLoading();
  ASSERT_TRUE(f.waitForPages(1));
  EXPECT_EQ(f.asked(0), std::make_pair(0, 8));
  f.answer(0, 5000);
  f.expectNoFurtherPage(1);
}

// The half-second pause applies when the POST ended before the page came. In the opposite order
// the loader remembers that a next page is due and asks for it as soon as the POST ends.
TEST(CometdLoader, APageThatArrivesBeforeItsPostEndsIsFollowedAtOnce) {
  LoaderFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  f.fake.bayeux().holdAcknowledgements(true);
  f.loader->startLoading();
  ASSERT_TRUE(f.waitForPages(1));
  // push() and not answer(): answer() would wait for busy() to turn false, which cannot happen
  // while the acknowledgement is held.
  f.push(0, 500);
  EXPECT_TRUE(f.loader->busy());
  f.fake.bayeux().holdAcknowledgements(false);
  // No clock advance: the next page goes out when the POST ends.
  ASSERT_TRUE(f.waitForPages(2));
  EXPECT_EQ(f.asked(1), std::make_pair(100, 200));
}

TEST(CometdLoader, WhileTheStreamIsDownItTriesAgainEveryTenSeconds) {
  LoaderFixture f(false, FakeBayeuxEndpoint::Stall::Handshake);
  ASSERT_TRUE(f.waitForState(YVNotificationStream::kHandshakeSent));
  // The clock must not move until the handshake has reached the fake. The stream's 7 s watchdog
  // and the loader's 10 s retry then both count from the same zero.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return f.fake.bayeux().handshakes() == 1; }, 5));
  f.loader->startLoading();
  scheduler().advance(6.9);
  platform::runloop::runFor(0.05);
  EXPECT_TRUE(f.pages().empty());

  // The stream subscribes when its watchdog opens it again at 7 s; the
  // first page waits for the retry at 10 s.
  f.fake.bayeux().stall(FakeBayeuxEndpoint::Stall::None);
  scheduler().advance(0.2);
  ASSERT_TRUE(f.waitSubscribed());
  scheduler().advance(2.85);  // 9.95 s
  platform::runloop::runFor(0.05);
  EXPECT_TRUE(f.pages().empty());
  scheduler().advance(0.1);
  ASSERT_TRUE(f.waitForPages(1));
  EXPECT_EQ(f.asked(0), std::make_pair(0, 100));
}

class LoaderCancel : public testing::TestWithParam<bool> {};

// Cancels at the two moments when a next page is already due. With the parameter true, the page
// has arrived but its POST is still open; with false, the loader is 0.2 s into its half-second
// pause. Neither the end of the POST nor the end of the pause may then bring a second request.
TEST_P(LoaderCancel, InThePauseOrWhileARecallWaitsNothingFollows) {
  const bool duringRecall = GetParam();
  {
    LoaderFixture f;
    ASSERT_TRUE(f.waitSubscribed());
    f.fake.bayeux().holdAcknowledgements(duringRecall);
    f.loader->startLoading();
    ASSERT_TRUE(f.waitForPages(1));
    if (duringRecall) {
      f.push(0, 500);
    } else {
      f.answer(0, 500);
      scheduler().advance(0.2);
    }
    f.loader->cancel();
    f.fake.bayeux().holdAcknowledgements(false);
    f.expectNoFurtherPage(1);
    // A page that still comes reaches nobody.
    f.fake.bayeux().push(f.pages()[0]["data"]["response"].get<std::string>(), Value{{"count", 500}},
                         f.pages()[0]["id"].get<int>());
    platform::runloop::runFor(0.1);
    EXPECT_EQ(f.target.messages.size(), 1u);
    EXPECT_TRUE(f.target.errors.empty());
    f.loader.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(When, LoaderCancel, testing::Bool(),
                         [](const auto& info) { return info.param ? "RecallPending" : "InThePause"; });

// An array as the page's data, where an object is expected, is an error that quotes the data and
// ends the load. The target gets the text but no page, and the error comes without a request,
// since the POST itself went well.
TEST(CometdLoader, AMalformedPageIsReportedAndEndsTheLoad) {
  LoaderFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  f.loader->startLoading();
  ASSERT_TRUE(f.waitForPages(1));
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !f.loader->busy(); }, 5));
  const Value page = f.pages()[0];
  f.fake.bayeux().push(page["data"]["response"].get<std::string>(), Value::array({1, 2}), page["id"].get<int>());
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !f.target.errors.empty(); }, 5));
  ASSERT_EQ(f.target.errors.size(), 1u);
  EXPECT_EQ(f.target.errors[0].rfind("[LIST] Unexpected response '", 0), 0u);
  EXPECT_NE(f.target.errors[0].find("[1,2]"), std::string::npos);
  EXPECT_EQ(f.target.errorHadRequest, (std::vector<bool>{false}));
  EXPECT_TRUE(f.target.messages.empty());
  f.expectNoFurtherPage(1);
}

// Progress is measured by how far the items reach. The first answer ends at 100, and the second,
// asked from 100, again covers 0 to 99 and ends at 100. The loader passes that page on but then
// stops, as another request from 100 could go on in the same way without end.
TEST(CometdLoader, AServerRepeatingAnOffsetDoesNotMakeItAskForEver) {
  LoaderFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  f.loader->startLoading();
  ASSERT_TRUE(f.waitForPages(1));
  f.answer(0, 1000, 0, 100);
  scheduler().advance(0.5);
  ASSERT_TRUE(f.waitForPages(2));
  EXPECT_EQ(f.asked(1), std::make_pair(100, 200));
  f.answer(1, 1000, 0, 100);  // the first page again
  f.expectNoFurtherPage(2);
  EXPECT_EQ(f.target.messages.size(), 2u);
  // The target hears that the list stops short of its count.
  EXPECT_EQ(f.target.errors, (std::vector<std::string>{"[LIST] The server sent no items beyond offset 100."}));
  EXPECT_EQ(f.target.errorHadRequest, (std::vector<bool>{false}));
}

// The response channel contains the client id, so a page can still arrive after a reconnect only
// if the server kept that id. The test drops the stream twice, first with the id kept and then
// with it forgotten, and expects an error only in the second case.
TEST(CometdLoader, APageAskedForAClientTheServerForgotIsReportedAtOnce) {
  LoaderFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  f.loader->startLoading();
  ASSERT_TRUE(f.waitForPages(1));
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !f.loader->busy(); }, 5));

  // A connection that drops while the server still knows the client loses
  // nothing: the page is still awaited on the next one.
  const std::string oldClient = f.server->clientId();
  f.fake.bayeux().dropStream();
  ASSERT_TRUE(f.waitForState(YVNotificationStream::kWaitingToReconnect));
  // The stream reconnects only after its delay on the virtual clock, hence the advance slightly
  // past it.
  scheduler().advance(YVNotificationStream::reconnectDelay() + 0.1);
  ASSERT_TRUE(f.waitSubscribed());
  EXPECT_EQ(f.server->clientId(), oldClient);
  platform::runloop::runFor(0.1);
  EXPECT_TRUE(f.target.errors.empty());

  // A server that forgot the client: the next connection handshakes anew
  // and the page's error comes at once.
  f.fake.bayeux().forgetClient();
  f.fake.bayeux().dropStream();
  ASSERT_TRUE(f.waitForState(YVNotificationStream::kWaitingToReconnect));
  scheduler().advance(YVNotificationStream::reconnectDelay() + 0.1);
  ASSERT_TRUE(f.waitSubscribed());
  ASSERT_NE(f.server->clientId(), oldClient);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !f.target.errors.empty(); }, 5));
  EXPECT_EQ(f.target.errors,
            (std::vector<std::string>{"[CONN] The connection to the server was lost while the list was loading."}));
  EXPECT_EQ(f.target.errorHadRequest, (std::vector<bool>{true}));
  // The failed page's record must be gone from the stream, or a later message with the same id
  // could still find it.
  for (const auto& record : f.stream().notifiers().records()) EXPECT_NE(record->cmdID, f.loader->cmdID());
  EXPECT_FALSE(f.loader->busy());
  f.expectNoFurtherPage(1);

  // A restart asks on the new connection and loads as usual.
  f.loader->startLoading();
  ASSERT_TRUE(f.waitForPages(2));
  EXPECT_EQ(f.pages()[1]["data"]["response"], "/" + f.server->clientId() + "/slim/request");
  // A total of 100 makes this page the whole list, so the single message proves that the restarted
  // load is complete.
  f.answer(1, 100);
  EXPECT_EQ(f.target.messages.size(), 1u);
  EXPECT_EQ(f.target.errors.size(), 1u);
}

// A page lost to a malformed chunk is awaited as long as the server's
// advice lets the stream stay silent, asked again once, and then the load
// fails with its text: it never hangs.
class LostPage : public testing::TestWithParam<bool> {};

TEST_P(LostPage, IsAskedAgainOnceThenTheLoadFails) {
  const bool answeredTheSecondTime = GetParam();
  test::LogCapture log;
  LoaderFixture f;
  // Set before the stream has subscribed, so that the stream connects with this advice. The
  // timeout is in milliseconds: 20000 is the 20 s that the advances below step around.
  f.fake.bayeux().setConnectAdvice(Value{{"timeout", 20000}, {"interval", 0}});
  ASSERT_TRUE(f.waitSubscribed());
  f.loader->startLoading();
  ASSERT_TRUE(f.waitForPages(1));
  f.answer(0, 250);
  scheduler().advance(0.5);
  ASSERT_TRUE(f.waitForPages(2));
  // The page's chunk arrives broken and is dropped.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !f.loader->busy(); }, 5));
  const Value page = f.pages()[1];
  f.fake.bayeux().pushRaw(FakeBayeuxEndpoint::chunk("[{\"channel\":\"" + page["data"]["response"].get<std::string>() +
                                                    "\",\"id\":" + std::to_string(page["id"].get<int>()) + ",\"data\":{\"cou"));
  ASSERT_TRUE(platform::runloop::runUntil([&] { return log.mentions("no JSON value!"); }, 5));
  EXPECT_TRUE(log.mentions("that is no JSON message dropped"));

  // 19.9 s is just inside the advised silence and 20.1 s just beyond it, so the repeat request
  // must fall between the two.
  scheduler().advance(19.9);
  platform::runloop::runFor(0.1);
  EXPECT_EQ(f.pages().size(), 2u);
  scheduler().advance(0.2);
  ASSERT_TRUE(f.waitForPages(3));
  EXPECT_EQ(f.asked(2), f.asked(1));
  // The same range goes out under a new id, so an answer to the repeat can be told from a late
  // answer to the first try.
  EXPECT_NE(f.pages()[2]["id"], f.pages()[1]["id"]);
  EXPECT_TRUE(f.target.errors.empty());

  if (answeredTheSecondTime) {
    // The repeated page supplies the 150 items from offset 100, which completes the list. The
    // target has two messages, as the broken chunk never became one.
    f.answer(2, 250);
    EXPECT_EQ(f.loader->hasRead(), 250);
    f.expectNoFurtherPage(3);
    EXPECT_TRUE(f.target.errors.empty());
    EXPECT_EQ(f.target.messages.size(), 2u);
    return;
  }
  // The second try gets the same 20 s. After that there is no third request, only the error with
  // the offset at which the list stopped.
  scheduler().advance(20.1);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !f.target.errors.empty(); }, 5));
  EXPECT_EQ(f.target.errors, (std::vector<std::string>{"[LIST] The server did not send the items from offset 100."}));
  EXPECT_FALSE(f.loader->busy());
  for (const auto& record : f.stream().notifiers().records()) EXPECT_NE(record->cmdID, f.loader->cmdID());
  f.expectNoFurtherPage(3);
  EXPECT_EQ(f.target.messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Loader, LostPage, testing::Bool(),
                         [](const auto& info) { return info.param ? "AnsweredTheSecondTime" : "NeverAnswered"; });

// The page has reached the target and the next one is due when the POST ends, but the POST ends
// with a failure. The failure has to win: it is reported and the due page is not asked for.
TEST(CometdLoader, AFailedAcknowledgementStopsEvenAPageThatWaitsForItsPost) {
  LoaderFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  f.fake.bayeux().holdAcknowledgements(true);
  f.fake.bayeux().failAcknowledgements("busy");
  f.loader->startLoading();
  ASSERT_TRUE(f.waitForPages(1));
  f.push(0, 500);  // arrives before its POST ends: the next page waits for that end
  f.fake.bayeux().holdAcknowledgements(false);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !f.target.errors.empty(); }, 5));
  EXPECT_EQ(f.target.errors, (std::vector<std::string>{"[SERVER] Server returned Error: busy"}));
  f.expectNoFurtherPage(1);
}

// The list models start the load again from their error action.
TEST(CometdLoader, ALoadStartedAgainFromTheErrorActionIsPosted) {
  // Passing true keeps the fixture from installing its withholding script; the script set next
  // answers the pages itself.
  LoaderFixture f(true);
  f.script([](const Value& request, const std::string&) -> std::optional<Value> {
    if (request[1][0] != "titles") return Value::object();
    return Value{{"count", 3}, {"offset", 0}, {"item_loop", itemsFrom(0, 3)}};
  });
  ASSERT_TRUE(f.waitSubscribed());
  FakeBayeuxEndpoint& bayeux = f.fake.bayeux();
  std::vector<std::string> errors;
  auto restart = platform::makeAction<const std::string&, YVJSONRPCRequest*>(
      &f.target, [&](const std::string& text, YVJSONRPCRequest*) {
        errors.push_back(text);
        // Cleared before the restart, or the second POST would fail too. The size check below
        // limits the restart to the first error, so a further failure cannot loop. startLoading()
        // runs here inside the loader's own error callback, so the failed load must leave nothing
        // behind that would stop or undo the new one.
        bayeux.failAcknowledgements(std::nullopt);
        if (errors.size() == 1) f.loader->startLoading();
      });
  f.loader->setTarget(f.target.pageAction(), restart);
  bayeux.failAcknowledgements("busy");
  f.loader->startLoading();
  ASSERT_TRUE(f.target.waitForMessages(1));
  EXPECT_EQ(errors, (std::vector<std::string>{"[SERVER] Server returned Error: busy"}));
  EXPECT_EQ(f.pages().size(), 2u);
  EXPECT_EQ(f.target.messages[0]["data"]["item_loop"].size(), 3u);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !f.loader->busy(); }, 5));
}

class LoaderWithoutCommand : public testing::TestWithParam<const char*> {};

// The commands are a null, an object without "cmd", one whose "cmd" is a string and not an array,
// and a bare array. The loader needs an object with a "cmd" array. The error is checked without
// turning the run loop, so startLoading() has to report it before it returns.
TEST_P(LoaderWithoutCommand, ReportsItAndPostsNothing) {
  LoaderFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  f.loader->setMenuCommand(Value::parse(GetParam()));
  f.loader->startLoading();
  ASSERT_EQ(f.target.errors, (std::vector<std::string>{"[LIST] No list command to load."}));
  EXPECT_EQ(f.target.errorHadRequest, (std::vector<bool>{false}));
  EXPECT_FALSE(f.loader->busy());
  f.expectNoFurtherPage(0);
  // Rules out a POST that carries an empty list of messages, which the count of pages would not
  // show.
  for (const auto& request : f.fake.http().requests()) EXPECT_NE(parseJson(request.body), Value::array());
}

// Test names may hold only letters, digits and underscores, so the cases are named by index and
// not by their JSON.
INSTANTIATE_TEST_SUITE_P(Commands, LoaderWithoutCommand,
                         testing::Values("null", R"({"params":{"tags":"a"}})", R"({"cmd":"titles"})", "[\"titles\"]"),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// The second start falls into the pause of the first load, which would have gone on with (100,
// 200). It must drop that pause and begin again at 0. The new first page is left unanswered, so a
// third request could come only from the old load.
TEST(CometdLoader, RestartingAsksFromTheFirstPageOfTheCurrentPlayer) {
  LoaderFixture f;
  ASSERT_TRUE(f.waitSubscribed());
  YVPlayer::setCurrentPlayer(YVPlayer::YVPlayerWithID("00:04:20:00:00:99", f.server));
  f.loader->startLoading();
  ASSERT_TRUE(f.waitForPages(1));
  f.answer(0, 1000);
  f.loader->startLoading();
  ASSERT_TRUE(f.waitForPages(2));
  EXPECT_EQ(f.asked(1), std::make_pair(0, 100));
  EXPECT_EQ(f.pages()[1]["data"]["request"][0], "00:04:20:00:00:99");
  EXPECT_EQ(f.loader->playerID(), "00:04:20:00:00:99");
  // The earlier load's pause is over: nothing else follows it.
  scheduler().advance(0.5);
  platform::runloop::runFor(0.05);
  EXPECT_EQ(f.pages().size(), 2u);
}

TEST(CometdLoader, TenThousandEntriesLoadPageByPage) {
  // Static, so the captureless script lambda may use it even where building the reply binds a
  // reference to it.
  static constexpr int kTotal = 10000;
  LoaderFixture f(true);
  f.script([](const Value& request, const std::string&) -> std::optional<Value> {
    const Value& words = request[1];
    if (words[0] != "titles") return Value::object();
    const int start = words[1].get<int>();
    const int count = std::min(words[2].get<int>(), kTotal - start);
    return Value{{"count", kTotal}, {"offset", start}, {"item_loop", itemsFrom(start, count)}};
  });
  ASSERT_TRUE(f.waitSubscribed());
  f.loader->startLoading();
  int expectedNext = 0;
  // The limit of 200 rounds only keeps a loader that makes no headway from looping without end; 51
  // pages are enough.
  for (int round = 0; round < 200 && expectedNext < kTotal; ++round) {
    const size_t before = f.target.messages.size();
    ASSERT_TRUE(f.target.waitForMessages(before + 1)) << "round " << round;
    // A page that arrives before its POST ends is followed at once, so one round may bring several
    // messages. The loop checks each of them, and expectedNext runs on across pages to catch gaps,
    // repeats and wrong order.
    for (size_t i = before; i < f.target.messages.size(); ++i) {
      const Value& loop = f.target.messages[i]["data"]["item_loop"];
      ASSERT_FALSE(loop.empty());
      for (const auto& item : loop) ASSERT_EQ(item["id"], expectedNext++);
    }
    scheduler().advance(0.5);
  }
  EXPECT_EQ(expectedNext, kTotal);
  EXPECT_EQ(f.loader->hasRead(), kTotal);
  const auto pages = f.pages();
  // One page of 100, then the remaining 9900 in pages of 200, rounded up: (9900 + 199) / 200 = 50,
  // so 51 in total.
  ASSERT_EQ(pages.size(), 1u + (kTotal - 100 + 199) / 200);
  int start = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    // Each page must start where the one before it ended: 0, 100, 300, 500 and so on.
    EXPECT_EQ(f.asked(i).first, start);
    start += f.asked(i).second;
  }
  f.expectNoFurtherPage(pages.size());
}

}  // namespace
}  // namespace yarvo
