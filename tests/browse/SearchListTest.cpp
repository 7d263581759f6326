// The search model: what a typed and a full search ask, the sections of a
// reply, the title query 0.1 s later and how its titles merge into the
// tracks section, the albums completed from the master, and what drops a
// search under way. Last, a full search over the fake server's Bayeux
// connection with a quote and a backslash in the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "browse/YVAlbums.h"
#include "browse/YVSearch.h"
#include "browse/YVSortCodes.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVNotificationStream.h"
#include "server/YVRunningTasks.h"
#include "server/YVServer.h"
#include "support/FakeMusicServer.h"

namespace yarvo {
namespace {

using test::FakeLoaders;
using test::ListOwner;

// Builds the entries of one category, each with the text under `key` and a running number under
// `key` + "_id". For example names("track", {"Blue", "Bluer"}, 20) gives track_id 20 and 21. An
// empty `values` still gives an array, not a null value.
Value names(const char* key, std::vector<std::string> values, int firstId) {
  Value out = Value::array();
  for (const std::string& v : values) out.push_back({{key, v}, {std::string(key) + "_id", firstId++}});
  return out;
}

struct SearchModelFixture : testing::Test {
  platform::Scheduler& scheduler = platform::Scheduler::main();
  FakeLoaders loaders;
  std::shared_ptr<YVServer> server = YVServer::initWithURLString("127.0.0.1:9320");
  ListOwner owner;
  std::shared_ptr<YVSearch> search;

  void SetUp() override {
    // On the virtual clock the test moves the time itself with advance(), so the delay before the
    // title query can be looked at from both sides without waiting.
    scheduler.useVirtualClock(true);
    YVServer::setCurrentServer(server);
    // This state decides how the albums section is sorted, and the merge test below sets it to
    // "1". Clearing it here gives each test of this fixture the same start.
    YVAppState::removeAppStateForKey(Value("albumsortAlbum"));
    // The albums master is shared beyond a single test, and albums in a reply are completed from
    // it. One left behind would add artists and years that a test did not ask for.
    YVAlbums::releaseMaster();
    search = YVSearch::initWithTarget(owner.action());
  }
  void TearDown() override {
    search.reset();
    YVAlbums::releaseMaster();
    // The search is already released when the clock moves on, so work still due in this second is
    // run out before the clock is switched back.
    scheduler.advance(1);
    scheduler.useVirtualClock(false);
  }

  // A reply of two contributors, two albums and, if wanted, three tracks: 2 + 2 + 3 is the count
  // of 7, which stays 7 without the tracks. It has no genres at all. The albums stand in reverse
  // order, so the list must sort them to pass.
  static Value reply(bool withTracks = true) {
    Value r{{"count", 7},
            {"contributors_loop", names("contributor", {"Blue Nile", "Bluebird"}, 1)},
            {"albums_loop", Value::array({Value{{"album", "Zed"}, {"album_id", 10}, {"artist", "B"}},
                                          Value{{"album", "Azure"}, {"album_id", 11}, {"artist", "A"}}})}};
    if (withTracks) r["tracks_loop"] = names("track", {"Blue", "Bluer", "Bluest"}, 20);
    return r;
  }
  // The reply to the title query. The count follows the list, so an empty `list` is a well-formed
  // reply with count 0 and an empty loop, which is how the "no titles" cases are made.
  static Value titles(std::vector<std::string> list) {
    Value items = Value::array();
    int id = 40;
    for (const std::string& t : list) items.push_back({{"title", t}, {"id", id++}});
    return Value{{"count", items.size()}, {"titles_loop", items}};
  }
  // Flattens the list to one text per entry, taken from the first key the entry has. The order is
  // that of theList(), so one comparison checks both the order of the sections and the sorting
  // inside them.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Value& e : search->theList()) {
      for (const char* key : {"contributor", "album", "genre", "track", "title"}) {
        if (e.contains(key)) {
          out.push_back(e[key]);
          break;
        }
      }
    }
    return out;
  }
};

TEST_F(SearchModelFixture, NothingLoadsUntilASearchStartsAndATypedOneAsksEightPerCategory) {
  EXPECT_TRUE(loaders.made.empty());
  EXPECT_EQ(search->state(), ListStateNothing);
  search->startLoading("be", false);
  ASSERT_EQ(loaders.made.size(), 1u);
  auto& loader = loaders.last();
  EXPECT_EQ(loader.command, (Value{{"cmd", Value::array({"search"})}, {"params", {{"term", "be"}}}}));
  EXPECT_EQ(loader.first, 8);
  EXPECT_EQ(loader.further, -1);
  EXPECT_EQ(loader.starts, 1);
  EXPECT_TRUE(YVRunningTasks::isRunningTask(search.get()));
  loader.page(reply(false));
  // Four sections: the genres absent from the reply have none.
  ASSERT_EQ(search->indexes().size(), 4u);
  // An element is the first row and the number of rows: contributors hold rows 0 and 1, albums
  // rows 2 and 3.
  EXPECT_EQ(search->indexes()[0], (YVIndexElement{0, 2, std::nullopt}));
  EXPECT_EQ(search->indexes()[1], (YVIndexElement{2, 2, std::nullopt}));
  EXPECT_TRUE(search->indexes()[2].isPlaceholder());
  EXPECT_TRUE(search->indexes()[3].isPlaceholder());
  EXPECT_EQ(search->indexArray(), (std::vector<std::string>(4, " .")));
  // The albums sorted by artist (then year, then album) unless by name.
  EXPECT_EQ(texts(), (std::vector<std::string>{"Blue Nile", "Bluebird", "Azure", "Zed"}));
  EXPECT_EQ(search->state(), ListStateLoaded);
  EXPECT_FALSE(YVRunningTasks::isRunningTask(search.get()));
  EXPECT_EQ(owner.calls, 1);
  // Nothing further is asked for a typed search.
  scheduler.advance(1);
  EXPECT_EQ(loader.starts, 1);
  // Rows by section, with the "Play All Songs" row in front.
  EXPECT_EQ(search->rowForIndexPath({1, 1}, true), 2);
  // With `true`, row 0 of a section is the extra row and has no entry. Row 1 above is therefore
  // the first album, at list row 2 + (1 - 1) = 2.
  EXPECT_EQ(search->rowForIndexPath({1, 0}, true), -1);
  // Without the extra row the albums section has rows 0 and 1, so row 2 must not run on into the
  // next section. A placeholder section and a section past the fourth give -1 as well.
  EXPECT_EQ(search->rowForIndexPath({1, 2}, false), -1);
  EXPECT_EQ(search->rowForIndexPath({2, 0}, false), -1);
  EXPECT_EQ(search->rowForIndexPath({5, 0}, false), -1);
  EXPECT_EQ(YVSearch::searchCategory(0), "contributor");
  EXPECT_EQ(YVSearch::searchCategory(3), "track");
  EXPECT_FALSE(YVSearch::searchCategory(4));
}

TEST_F(SearchModelFixture, TheFullSearchAsksForTitlesATenthOfASecondLaterAndMergesThem) {
  // One round of the merge: whether the first reply has tracks, the titles that follow, and the
  // texts and the fourth section expected afterwards.
  struct Case {
    const char* what;
    bool replyTracks;
    std::vector<std::string> titles;
    std::vector<std::string> after;
    YVIndexElement tracksSection;
  };
  // The tracks section starts at row 4 in each case, behind two contributors and two albums. "Blue
  // B" is sent before "Blue A" but expected after it, so the titles are sorted when they are
  // merged.
  const Case cases[] = {
      {"titles replace the tracks", true, {"Blue B", "Blue A"}, {"Blue Nile", "Bluebird", "Azure", "Zed", "Blue A", "Blue B"},
       {4, 2, std::nullopt}},
      {"titles become the missing tracks section", false, {"Blue C"},
       {"Blue Nile", "Bluebird", "Azure", "Zed", "Blue C"}, {4, 1, std::nullopt}},
      {"no titles remove the tracks", true, {}, {"Blue Nile", "Bluebird", "Azure", "Zed"}, {4, 0, std::nullopt}},
      {"nothing at all", false, {}, {"Blue Nile", "Bluebird", "Azure", "Zed"}, {4, 0, std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    YVAppState::addAppState(Value("1"), Value("albumsortAlbum"));
    search->startLoading("blue", true);
    auto& loader = loaders.last();
    EXPECT_EQ(loader.first, 50);
    // The rounds share one search and its one loader, whose counter keeps growing. It is read
    // after startLoading() so that only the title query can raise it by one.
    const int starts = loader.starts;
    loader.page(reply(c.replyTracks));
    // The first reply is shown at once, but the state stays at More and the task stays registered
    // until the titles have arrived too.
    EXPECT_EQ(search->state(), ListStateMore);
    EXPECT_TRUE(YVRunningTasks::isRunningTask(search.get()));
    scheduler.advance(0.05);
    EXPECT_EQ(loader.starts, starts);
    // 0.05 + 0.06 = 0.11 s, just past the delay of 0.1 s, while the check before it stood at half
    // the delay.
    scheduler.advance(0.06);
    EXPECT_EQ(loader.starts, starts + 1);
    // The title query goes out through the same loader, with command, page size and loop key set
    // anew. The text that was "term" in the search is now "search".
    EXPECT_EQ(loader.command, (Value{{"cmd", Value::array({"titles"})},
                                     {"params", {{"sort", "title"}, {"tags", "altes"}, {"search", "blue"}}}}));
    EXPECT_EQ(loader.first, 100);
    EXPECT_EQ(loader.further, -1);
    EXPECT_EQ(loader.loopKey, "titles_loop");
    loader.page(titles(c.titles));
    EXPECT_EQ(texts(), c.after);
    ASSERT_EQ(search->indexes().size(), 4u);
    EXPECT_EQ(search->indexes()[3], c.tracksSection);
    EXPECT_EQ(search->state(), ListStateLoaded);
    EXPECT_FALSE(YVRunningTasks::isRunningTask(search.get()));
  }
}

TEST_F(SearchModelFixture, ANewSearchOrCancellingDropsThePendingTitleQueryAndOlderReplies) {
  search->startLoading("blue", true);
  auto& loader = loaders.last();
  loader.page(reply());
  const int starts = loader.starts;
  // Typing during the title query's delay.
  search->cancelLoading();
  search->startLoading("blues", false);
  // Twice the delay of the title query, so a query left over from "blue" would have been started
  // by now and would show as a second start.
  scheduler.advance(0.2);
  EXPECT_EQ(loader.starts, starts + 1);  // the new search only
  EXPECT_EQ(loader.command["params"]["term"], "blues");
  // A reply of the older search arriving late is dropped.
  const auto older = loader.data;
  // The data action was copied before this start, since the record then holds the action of the
  // new search. A call through the copy therefore arrives as the late reply to "blues".
  search->startLoading("bluesy", false);
  const int calls = owner.calls;
  older(Value{{"data", reply()}});
  EXPECT_EQ(owner.calls, calls);
  // The same kind of reply through the current action is taken, so it is the outdated action that
  // was refused and not the reply.
  loader.page(reply(false));
  EXPECT_EQ(owner.calls, calls + 1);
  // Cancelling alone drops the title query too.
  search->startLoading("blue", true);
  loader.page(reply());
  const int before = loader.starts;
  search->cancelLoading();
  scheduler.advance(0.5);
  EXPECT_EQ(loader.starts, before);
  EXPECT_FALSE(YVRunningTasks::isRunningTask(search.get()));
  // A failed search changes nothing and tells no one.
  const size_t held = search->count();
  search->startLoading("bl", false);
  loader.fail("[CONN] Connect error.");
  EXPECT_EQ(search->count(), held);
  // One call for the reply to "bluesy" and one for the first reply to "blue". Neither the
  // cancelling nor the error added a call.
  EXPECT_EQ(owner.calls, calls + 2);
  // The one new start is that of the search for "bl" itself: an error does not make a search try
  // again.
  EXPECT_EQ(loader.starts, before + 1);
  // The typed text is one string value, quotes and backslashes and all.
  search->startLoading("a\"b\\c", false);
  EXPECT_EQ(loader.command["params"]["term"], Value("a\"b\\c"));
}

TEST_F(SearchModelFixture, AlbumsMissingArtistOrYearTakeThemFromTheMaster) {
  // Asking for the master creates its loader, so last() is the master's here. The search makes its
  // own loader at its first start, and from then on last() is that one.
  auto master = YVAlbums::albumsMaster();
  loaders.last().page(Value{{"count", 3},
                            {"albums_loop", Value::array({Value{{"id", 10}, {"album", "Zed"}, {"artist", "Mo"}, {"year", 1999}},
                                                          Value{{"id", 11}, {"album", "Azure"}, {"artist", "Al"}, {"year", "0"}},
                                                          Value{{"id", 12}, {"album", "Mid"}, {"artist", "Cy"}}})}});
  // The master sorts its entries after the page has been handed over, so the test waits until they
  // are in place before the search looks albums up.
  ASSERT_TRUE(test::settle(*master));
  search->startLoading("z", false);
  loaders.last().page(Value{{"count", 3},
                            {"albums_loop", Value::array({Value{{"album", "Zed"}, {"album_id", "10"}},
                                                          Value{{"album", "Azure"}, {"album_id", 11}, {"year", nullptr}},
                                                          Value{{"album", "Own"}, {"album_id", 12}, {"artist", "Me"}}})}});
  std::vector<Value> albums(search->theList().begin(), search->theList().end());
  ASSERT_EQ(albums.size(), 3u);
  auto find = [&](const char* name) {
    return *std::find_if(albums.begin(), albums.end(), [&](const Value& a) { return a["album"] == name; });
  };
  // The reply gives the id as the text "10" and the master holds the number 10, yet the two must
  // match.
  EXPECT_EQ(find("Zed")["artist"], "Mo");
  EXPECT_EQ(find("Zed")["year"], 1999);
  EXPECT_EQ(find("Azure")["artist"], "Al");
  EXPECT_TRUE(find("Azure")["year"].is_null());  // the master's "0" is no year
  // A value the reply brings itself wins: the master has "Cy" for the same id.
  EXPECT_EQ(find("Own")["artist"], "Me");
  EXPECT_EQ(search->sort(), SortOrderArtflow);
}

// A full search over the fake server's Bayeux connection.
struct SearchOverBayeuxFixture : testing::Test {
  platform::Scheduler& scheduler = platform::Scheduler::main();
  test::FakeMusicServer fake;
  std::shared_ptr<YVServer> server;
  // Guards `requests`, which the fake server's request handler fills while the test reads it.
  std::mutex mutex;
  std::vector<Value> requests;

  void SetUp() override {
    scheduler.useVirtualClock(true);
    // Installed before the server object connects, so no request can pass before the handler is
    // there. It answers and records the two queries under test and returns nothing for other
    // requests.
    fake.bayeux().onRequest([this](const Value& request, const std::string&) -> std::optional<Value> {
      // A request is a pair whose second element holds the words of the command. The shape is
      // checked before the first word is read as the command's name.
      const Value* words = request.is_array() && request.size() == 2 ? &request[1] : nullptr;
      if (!words || !words->is_array() || words->empty() || !(*words)[0].is_string()) return std::nullopt;
      const std::string cmd = (*words)[0];
      if (cmd != "search" && cmd != "titles") return std::nullopt;
      std::lock_guard<std::mutex> lock(mutex);
      requests.push_back(*words);
      if (cmd == "search") {
        return Value{{"count", 1}, {"contributors_loop", names("contributor", {"A \"Quoted\" Band"}, 1)}};
      }
      return Value{{"count", 1}, {"titles_loop", Value::array({Value{{"title", "Back\\slash"}, {"id", 9}}})}};
    });
    server = YVServer::initWithURLString(fake.baseURL());
    YVServer::setCurrentServer(server);
    // Waits for the subscription, since the replies to the search come back over this stream.
    ASSERT_TRUE(platform::runloop::runUntil(
        [this] { return server->notificationStream()->state() == YVNotificationStream::kSubscribed; }, 10));
  }
  void TearDown() override { scheduler.useVirtualClock(false); }

  size_t asked() {
    std::lock_guard<std::mutex> lock(mutex);
    return requests.size();
  }
};

TEST_F(SearchOverBayeuxFixture, AQuoteAndABackslashTravelAsOneStringAndTheTitlesFollow) {
  ListOwner owner;
  auto search = YVSearch::initWithTarget(owner.action());
  const std::string text = "a \"b\\c";
  search->startLoading(text, true);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return search->count() == 1; }, 10));
  // The delay starts with the first reply, so the clock may only be moved after the wait above has
  // seen that reply in the list.
  scheduler.advance(0.2);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return search->state() == ListStateLoaded; }, 10));
  std::lock_guard<std::mutex> lock(mutex);
  ASSERT_EQ(requests.size(), 2u);
  // On the wire the parameters become "key:value" strings behind the start and the page size. The
  // text stands in its string unchanged, with the quote, the backslash and the space.
  EXPECT_EQ(requests[0], (Value::array({"search", 0, 50, "term:" + text})));
  EXPECT_EQ(requests[1], (Value::array({"titles", 0, 100, "sort:title", "tags:altes", "search:" + text})));
  EXPECT_EQ(search->theList().back()["title"], "Back\\slash");
  // The one title follows the one contributor, so the tracks section starts at row 1.
  EXPECT_EQ(search->indexes()[3], (YVIndexElement{1, 1, std::nullopt}));
}

}  // namespace
}  // namespace yarvo
