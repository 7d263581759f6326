/*
 * Drives album and track lists through fake loaders and checks what they ask for, how they take
 * pages and errors, and what their owner gets to see. A test makes a list, takes the record of its
 * loader with loaders.last(), hands it pages or errors and then reads the list. Sorting ends
 * later, on the run loop, so settle() has to come between a page and the checks of entries or
 * state. The record must be fetched before the next list is made, because last() then means the
 * newer loader. Running tasks, application states and the shell's counters are shared by the lists
 * of a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "browse/YVAlbums.h"
#include "browse/YVCollation.h"
#include "browse/YVSortCodes.h"
#include "browse/YVTrackList.h"
#include "platform/foundation/NotificationCenter.h"
#include "server/appstate/YVAppState.h"
#include "server/YVRunningTasks.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using test::albumItems;
using test::albumPage;
using test::FakeLoaders;
using test::ListOwner;
using test::settle;

// A list owned by a test, with its own fake loader, on a current server.
struct ListFixture : testing::Test {
  FakeLoaders loaders;  // first: it makes the test's model context afresh
  std::shared_ptr<YVServer> server = YVServer::initWithURLString("127.0.0.1:9000");
  ListOwner owner;

  // Makes an album list that reports to the fixture's `owner`. Lists made in one test thus add to
  // the same call count, and tests that compare calls across lists read the count again first.
  std::shared_ptr<YVAlbums> albums(int32_t sort = SortOrderAlbum, const Value& criterion = Value(),
                                   std::optional<std::vector<Value>> stored = std::nullopt) {
    return YVAlbums::initWithCriterion(criterion, sort, owner.action(), 10, std::move(stored));
  }

  // An entry without an album gives an empty text, so the result has one name per entry and its
  // positions are list rows.
  static std::vector<std::string> albumNames(const YVBaseList& list) {
    std::vector<std::string> names;
    for (const Value& e : list.theList()) names.push_back(e.value("album", ""));
    return names;
  }

  // Compares each name with the one before it, under the collation for the program's own queries.
  // Equal neighbours pass, and so does a list of no or one entry, so callers check the count
  // separately.
  static bool sortedByAlbum(const YVBaseList& list) {
    const YVCollation collation(YVCompareOptions::OwnQuery);
    const auto names = albumNames(list);
    for (size_t i = 1; i < names.size(); ++i) {
      if (collation.compare(names[i - 1], names[i]) > 0) return false;
    }
    return true;
  }
};

TEST_F(ListFixture, QueryMergesTheCriterionUnderTheModelsOwnParameters) {
  // The criterion's "sort" collides with the list's own parameter and must lose, while "artist_id"
  // and "menu" are passed on.
  auto list = albums(SortOrderAlbum, Value{{"artist_id", 7}, {"sort", "new"}, {"menu", "1"}});
  const auto& loader = loaders.last();
  EXPECT_EQ(loader.command, (Value{{"cmd", {"albums"}},
                                   {"params", {{"sort", "album"}, {"tags", "ljywags"}, {"artist_id", 7}, {"menu", "1"}}}}));
  EXPECT_EQ(loader.countKey, "count");
  EXPECT_EQ(loader.loopKey, "albums_loop");
  EXPECT_EQ(loader.first, 100);
  EXPECT_EQ(loader.further, 100);
  EXPECT_EQ(loader.starts, 1);
  EXPECT_EQ(list->state(), ListStateNothing);
  // Before the first page the number of entries is unknown, which is -1 and not 0.
  EXPECT_EQ(list->numentries(), -1);
  EXPECT_TRUE(YVRunningTasks::isRunningTask(list.get()));

  auto tracks = YVTrackList::initWithCriterion(Value(), SortOrderPlaylistIndex, owner.action());
  // A code without a server sort sends none.
  EXPECT_EQ(loaders.last().command, (Value{{"cmd", {"titles"}}, {"params", {{"sort", nullptr}, {"tags", "alted"}}}}));
  EXPECT_EQ(loaders.last().loopKey, "titles_loop");
  // The step for further pages depends on the model: 300 for tracks, 100 for albums.
  EXPECT_EQ(loaders.last().further, 300);
}

TEST_F(ListFixture, PagesAreAppendedSortedAndCompleteTheList) {
  auto list = albums();
  auto& loader = loaders.last();
  // The names arrive out of order: entry 1 gets 7919 % 250 = 169 and so "Album 100169", entry 2
  // gets "Album 100088". The sorted checks therefore fail unless the list really sorts.
  loader.page(albumPage(250, 0, 100));
  ASSERT_TRUE(settle(*list));
  EXPECT_EQ(list->state(), ListStateMore);
  EXPECT_EQ(list->numentries(), 250);
  EXPECT_EQ(list->count(), 100u);
  EXPECT_TRUE(sortedByAlbum(*list));
  EXPECT_TRUE(YVRunningTasks::isRunningTask(list.get()));

  // Two pages follow each other without a wait, so the second can arrive while the first is still
  // being sorted. Neither may be lost: 100 + 100 + 50 = 250.
  loader.page(albumPage(250, 100, 100));
  loader.page(albumPage(250, 200, 50));
  ASSERT_TRUE(settle(*list));
  EXPECT_EQ(list->state(), ListStateLoaded);
  EXPECT_EQ(list->count(), 250u);
  EXPECT_TRUE(sortedByAlbum(*list));
  EXPECT_FALSE(YVRunningTasks::isRunningTask(list.get()));
  EXPECT_EQ(owner.states.back(), ListStateLoaded);
  // Letter index over 250 entries named "Album ...": all under "A".
  ASSERT_EQ(list->indexes().size(), 2u);
  EXPECT_TRUE(list->indexes()[0].isPlaceholder());
  EXPECT_EQ(list->indexes()[1], (YVIndexElement{0, 250, "A"}));
}

TEST_F(ListFixture, CountBelowTheItemsTakesTheItems) {
  auto list = albums();
  // Five entries arrive under a count of 2. The larger number holds, otherwise the list would be
  // complete with entries beyond its own count.
  loaders.last().page(Value{{"count", 2}, {"albums_loop", albumItems(0, 5, 5)}});
  ASSERT_TRUE(settle(*list));
  EXPECT_EQ(list->numentries(), 5);
  EXPECT_EQ(list->state(), ListStateLoaded);

  // A page without a count: the list is what arrived.
  auto other = albums();
  loaders.last().page(Value{{"albums_loop", albumItems(0, 3, 3)}});
  ASSERT_TRUE(settle(*other));
  EXPECT_EQ(other->numentries(), 3);
  EXPECT_EQ(other->state(), ListStateLoaded);
  EXPECT_FALSE(YVRunningTasks::isRunningTask(other.get()));
}

TEST_F(ListFixture, MalformedMessagesAreIgnored) {
  auto list = albums();
  auto& loader = loaders.last();
  // A text, an array, "data" that is no object, and an object without "data". They go straight to
  // the data action, because page() would wrap them into a well-formed message.
  for (const Value& message : {Value("text"), Value::array({1, 2}), Value{{"data", "x"}}, Value{{"id", 3}}}) {
    loader.data(message);
  }
  loader.page(Value{{"count", 3}, {"albums_loop", "not a list"}});
  ASSERT_TRUE(settle(*list));
  EXPECT_EQ(list->count(), 0u);
  // A proper page is still taken afterwards, so what was ignored has neither ended the load nor
  // left anything in the list.
  loader.page(albumPage(1, 0, 1));
  ASSERT_TRUE(settle(*list));
  EXPECT_EQ(list->count(), 1u);
}

// The refresh modes when the first page reports the count of the entries
// held, and when it does not.
TEST_F(ListFixture, StoredListStaysWhenTheCountIsUnchanged) {
  struct Case {
    int32_t count;
    YVBaseList::RefreshMode mode;
    bool kept;
  };
  // The stored list has 812 entries. The same count keeps it, 813 replaces it, and Reload replaces
  // it even though the count is the same.
  for (const Case c : {Case{812, YVBaseList::RefreshMode::Keep, true}, Case{813, YVBaseList::RefreshMode::Keep, false},
                       Case{812, YVBaseList::RefreshMode::Reload, false}}) {
    SCOPED_TRACE(testing::Message() << c.count << " mode " << static_cast<int32_t>(c.mode));
    // A fresh owner for each case, so that its calls come from this case's list alone. It is
    // declared before the list and so outlives it.
    ListOwner caseOwner;
    // These entries are not in album order, so comparing with `storedOrder` later shows that a
    // kept list has not been sorted again.
    auto stored = albumItems(0, 812, 812);
    std::vector<std::string> storedOrder;
    for (const Value& e : stored) storedOrder.push_back(e["album"]);
    auto list = YVAlbums::initWithCriterion(Value(), SortOrderAlbum, caseOwner.action(), 10, stored);
    auto& loader = loaders.last();
    // A stored list is shown at once, in its stored order.
    EXPECT_EQ(caseOwner.calls, 1);
    EXPECT_EQ(list->state(), ListStateMore);
    EXPECT_EQ(albumNames(*list), storedOrder);
    // The load begun with the list already runs in the Keep mode, so only the other mode needs a
    // refresh.
    if (c.mode != YVBaseList::RefreshMode::Keep) {
      // Making the list has already started the loader. Counting from 0 leaves the refresh's own
      // start as the only one.
      loader.starts = 0;
      list->refreshList(c.mode);
      EXPECT_EQ(loader.starts, 1);
    }
    loader.page(albumPage(c.count, 0, 100));
    ASSERT_TRUE(settle(*list));
    if (c.kept) {
      EXPECT_EQ(list->state(), ListStateComplete);
      EXPECT_EQ(list->count(), 812u);
      // With the counts equal the other pages are not needed, so the list stops its loader after
      // the first.
      EXPECT_EQ(loader.cancels, 1);
      // One call when the stored list was shown and one when it was confirmed.
      EXPECT_EQ(caseOwner.calls, 2);
      EXPECT_EQ(albumNames(*list), storedOrder);
      EXPECT_FALSE(YVRunningTasks::isRunningTask(list.get()));
    } else {
      EXPECT_EQ(list->state(), ListStateMore);
      // The first page takes the place of all 812 stored entries, and the load goes on from there.
      EXPECT_EQ(list->count(), 100u);
      EXPECT_EQ(list->numentries(), c.count);
      EXPECT_EQ(loader.cancels, 0);
      EXPECT_TRUE(YVRunningTasks::isRunningTask(list.get()));
    }
  }
}

TEST_F(ListFixture, ReplaceHeadRefreshReplacesOnlyTheFirstPage) {
  // Server order (textkey), so the head stays where the server put it.
  std::vector<Value> stored;
  for (int i = 0; i < 30; ++i) stored.push_back({{"id", i}, {"textkey", "A"}, {"album", "Old " + std::to_string(i)}});
  auto list = YVAlbums::initWithCriterion(Value(), SortOrderAlbum, owner.action(), 10, stored);
  // The list was asked for by album, but its stored entries carry text keys, so it is already in
  // server order before any page arrives.
  ASSERT_EQ(list->sort(), SortOrderTextkey);
  auto& loader = loaders.last();
  list->refreshList(YVBaseList::RefreshMode::ReplaceHead);
  std::vector<Value> head;
  for (int i = 0; i < 5; ++i) head.push_back({{"id", 100 + i}, {"textkey", "A"}, {"album", "New " + std::to_string(i)}});
  const int before = owner.calls;
  // Five new entries under an unchanged count of 30. Rows 0 to 4 are exchanged and rows 5 to 29
  // stay, so the length remains 30.
  loader.page(Value{{"count", 30}, {"albums_loop", head}});
  ASSERT_TRUE(settle(*list));
  EXPECT_EQ(owner.calls, before + 1);
  EXPECT_EQ(list->state(), ListStateComplete);
  ASSERT_EQ(list->count(), 30u);
  EXPECT_EQ(list->theList()[4]["album"], "New 4");
  EXPECT_EQ(list->theList()[5]["album"], "Old 5");
  EXPECT_EQ(list->theList()[29]["album"], "Old 29");
}

TEST_F(ListFixture, FirstErrorRetriesSecondFailsListErrorsFailAtOnce) {
  auto list = albums();
  auto& loader = loaders.last();
  // The first error is met with a second start, and the owner hears nothing of it. Only the next
  // error in a row fails the list.
  loader.fail("[CONN] Connect error.");
  EXPECT_EQ(loader.starts, 2);
  EXPECT_EQ(owner.calls, 0);
  loader.fail("[CONN] Connect error.");
  EXPECT_EQ(list->state(), ListStateFailed);
  // No page ever arrived, so the number of entries goes from unknown to 0.
  EXPECT_EQ(list->numentries(), 0);
  EXPECT_EQ(owner.calls, 1);
  EXPECT_FALSE(list->lastError());
  EXPECT_FALSE(YVRunningTasks::isRunningTask(list.get()));

  auto other = albums();
  loaders.last().fail("[LIST] Unexpected response 'x'.");
  // An error marked [LIST] is not retried: the start made with the list remains the only one.
  EXPECT_EQ(loaders.last().starts, 1);
  EXPECT_EQ(other->state(), ListStateFailed);

  // A page taken in between grants a new retry.
  auto third = albums();
  auto& thirdLoader = loaders.last();
  thirdLoader.fail("[ERR]");
  thirdLoader.page(albumPage(300, 0, 100));
  ASSERT_TRUE(settle(*third));
  thirdLoader.fail("[ERR]");
  // One start with the list and one for each error. Without the page in between, the second error
  // would have failed the list.
  EXPECT_EQ(thirdLoader.starts, 3);
  EXPECT_EQ(third->state(), ListStateMore);
}

TEST_F(ListFixture, RetryInTheMiddleOfALoadDoesNotDuplicateEntries) {
  auto list = albums();
  auto& loader = loaders.last();
  loader.page(albumPage(300, 0, 100));
  loader.page(albumPage(300, 100, 100));
  ASSERT_TRUE(settle(*list));
  // 200 entries are held when the error comes, and the retry sends all 300 again. Simply appending
  // them would give 500.
  loader.fail("[CONN] Connect error.");
  // The loader starts again from the first page.
  loader.page(albumPage(300, 0, 100));
  loader.page(albumPage(300, 100, 100));
  loader.page(albumPage(300, 200, 100));
  ASSERT_TRUE(settle(*list));
  EXPECT_EQ(list->count(), 300u);
  EXPECT_EQ(list->state(), ListStateLoaded);
  // Marks the ids already met. The count alone would not show an entry held twice while another is
  // missing.
  std::vector<bool> seen(300, false);
  for (const Value& e : list->theList()) {
    const int id = e["id"];
    ASSERT_FALSE(seen[static_cast<size_t>(id)]) << id;
    seen[static_cast<size_t>(id)] = true;
  }
}

// Pages after which the loader asks nothing more although entries are
// missing: the load fails with the page as its reason, and what arrived
// before stays. Pages that go on, or that complete the list, do not fail.
TEST_F(ListFixture, LoadTheLoaderEndsWithEntriesMissingFails) {
  // Sets the offset a page claims apart from the entries it really holds, so that the two can
  // disagree. The page from `from` = 100 with `offset` = 250 is one such.
  auto offsetPage = [](int count, int offset, int from, int n) {
    Value page = albumPage(count, from, n);
    page["offset"] = offset;
    return page;
  };
  // What follows a first page of 100 entries out of 300: the second page and the state, number of
  // entries and error it must lead to.
  struct Case {
    const char* what;
    Value second;  // after the first page (100 of 300)
    int32_t state;
    size_t held;
    std::optional<std::string> error;
  };
  // An error quotes the page without its entries. The repeated first page adds nothing, so 100
  // stay. With offset 250 the page ends at 250 + 50 = 300, so the loader stops although only 150
  // are held. At offset 100 it ends at 200 and the load goes on. Without a count, what is held is
  // taken as the whole: 100 + 50 = 150.
  const std::vector<Case> cases = {
      {"empty page", Value{{"count", 300}, {"albums_loop", Value::array()}}, ListStateFailed, 100,
       "[LIST] Unexpected response '{\"count\":300}'."},
      {"page repeating the first", offsetPage(300, 0, 0, 100), ListStateFailed, 100,
       "[LIST] Unexpected response '{\"count\":300,\"offset\":0}'."},
      {"page ending at the count from a later offset", offsetPage(300, 250, 100, 50), ListStateFailed, 150,
       "[LIST] Unexpected response '{\"count\":300,\"offset\":250}'."},
      {"page at its offset", offsetPage(300, 100, 100, 100), ListStateMore, 200, std::nullopt},
      {"page without a count", Value{{"albums_loop", albumItems(100, 50, 300)}}, ListStateLoaded, 150,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto list = albums();
    auto& loader = loaders.last();
    loader.page(albumPage(300, 0, 100));
    loader.page(c.second);
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(list->state(), c.state);
    EXPECT_EQ(owner.states.back(), c.state);
    EXPECT_EQ(list->count(), c.held);
    EXPECT_EQ(list->lastError(), c.error);
    EXPECT_EQ(YVRunningTasks::isRunningTask(list.get()), c.state == ListStateMore);
    // What is missing is never stored as a complete list.
    if (c.state == ListStateFailed) {
      // A failed list gives nothing to store, so a partial list cannot come back later as a stored
      // one.
      EXPECT_FALSE(list->encodeList());
      // The loader's own report of the stop tells the owner nothing new.
      const size_t told = owner.states.size();
      // The list has already failed by its own check when the loader reports the stop. The second
      // report must neither call the owner again nor replace the reason, which names the page.
      loader.fail("[LIST] The server sent no items beyond offset 100.");
      ASSERT_TRUE(settle(*list));
      EXPECT_EQ(owner.states.size(), told);
      EXPECT_EQ(list->lastError(), c.error);
    }
  }

  // The first page already empty while the server counts entries.
  auto empty = albums();
  loaders.last().page(Value{{"count", 40}, {"albums_loop", Value::array()}});
  ASSERT_TRUE(settle(*empty));
  EXPECT_EQ(empty->state(), ListStateFailed);
  // The count from the page stays, unlike after an error without any page, where it becomes 0.
  EXPECT_EQ(empty->numentries(), 40);
  EXPECT_FALSE(YVRunningTasks::isRunningTask(empty.get()));
  // A new load leaves the old reason behind.
  ASSERT_TRUE(empty->lastError());
  // The reason belongs to the load that failed, so it is cleared when the new load starts and not
  // only when that succeeds.
  empty->refreshList(YVBaseList::RefreshMode::Reload);
  EXPECT_FALSE(empty->lastError());
  EXPECT_TRUE(YVRunningTasks::isRunningTask(empty.get()));
}

TEST_F(ListFixture, RunningTaskEndsWhenTheLoadCannotGoOn) {
  auto cancelled = albums();
  cancelled->cancel();
  EXPECT_EQ(loaders.last().cancels, 1);
  EXPECT_FALSE(YVRunningTasks::isRunningTask(cancelled.get()));
  const int calls = owner.calls;
  loaders.last().page(albumPage(1, 0, 1));
  EXPECT_EQ(owner.calls, calls);  // the target is forgotten

  auto cutOff = albums();
  // Announces a change of the current server. A list still loading then stops its loader and ends
  // its task by itself, without a call from its owner.
  platform::NotificationCenter::defaultCenter().post(YVServerEvents::kCurrentServerChanged, server.get());
  EXPECT_EQ(loaders.last().cancels, 1);
  EXPECT_FALSE(YVRunningTasks::isRunningTask(cutOff.get()));

  auto gone = albums();
  // Tasks are known by the list's address. It is kept here only for comparing and is never
  // followed after the list is gone.
  const void* goneId = gone.get();
  gone.reset();
  EXPECT_TRUE(loaders.last().gone);
  EXPECT_FALSE(YVRunningTasks::isRunningTask(goneId));
  // The first two lists still exist at this point, so a task ends with its load and not only with
  // its list.
  EXPECT_FALSE(YVRunningTasks::hasRunningTask());
}

TEST_F(ListFixture, NothingIsRegisteredWhileTheApplicationShouldSleep) {
  bool& sleeping = test::shell().sleeping;
  // Both counters are bound by reference, so later checks read their current values.
  const int& added = test::shell().runningTasksAdded;
  const int& ended = test::shell().runningTasksEnded;
  sleeping = true;
  auto asleep = albums();
  EXPECT_FALSE(YVRunningTasks::isRunningTask(asleep.get()));
  sleeping = false;
  auto first = albums();
  auto second = albums();
  // Two and not three: the list made during sleep is not registered afterwards either.
  EXPECT_EQ(added, 2);
  first->cancel();
  // Cancelling the first list leaves the second one running. The end is reported when the last
  // running task goes, so it is counted once for both.
  EXPECT_EQ(ended, 0);
  second.reset();
  EXPECT_EQ(ended, 1);
}

TEST_F(ListFixture, CodeSwitchesToTheServerIndexOnTextkeys) {
  std::vector<Value> items;
  const std::vector<std::string> keys = {"B", "B", "C", "C", "D", "E"};
  for (size_t i = 0; i < keys.size(); ++i) {
    Value item{{"id", i}, {"album", "Zed " + std::to_string(i)}};
    // Only the fourth of six entries gets a text key. That one is enough to switch the album list
    // to server order.
    if (i == 3) item["textkey"] = keys[i];
    items.push_back(item);
  }
  auto list = albums(SortOrderAlbum);
  loaders.last().page(Value{{"count", 6}, {"albums_loop", items}});
  ASSERT_TRUE(settle(*list));
  EXPECT_EQ(list->sort(), SortOrderTextkey);
  // Server order kept.
  EXPECT_EQ(list->theList()[0]["id"], 0);
  EXPECT_EQ(list->theList()[5]["id"], 5);

  // The same entries in a track list sorted by track number: here the text key does not change the
  // sort code.
  auto numbered = YVTrackList::initWithCriterion(Value(), SortOrderTracknum, owner.action());
  loaders.last().page(Value{{"count", 6}, {"titles_loop", items}});
  ASSERT_TRUE(settle(*numbered));
  EXPECT_EQ(numbered->sort(), SortOrderTracknum);
}

// A model that completes its entries from another member: the entries are
// completed before they are appended, so they sort by the completed value.
class CompletingTracks final : public YVTrackList {
 public:
  static std::shared_ptr<CompletingTracks> make(YVBaseList::ListAction action) {
    std::shared_ptr<CompletingTracks> list(new CompletingTracks());
    // The sort is by album first, which is the very member completeEntries() may have to fill in.
    list->startWithCriterion(Value(), SortOrderAlbumTracknum, std::move(action), 0, std::nullopt);
    return list;
  }

 protected:
  // Changes the entries in place. An album that is present is left alone, and an entry with
  // neither member gets an empty one.
  void completeEntries(std::vector<Value>& items) override {
    for (Value& item : items) {
      if (!item.contains("album")) item["album"] = item.value("fallback", "");
    }
  }
};

TEST_F(ListFixture, EntriesAreCompletedBeforeTheirKeysAreComputed) {
  auto list = CompletingTracks::make(owner.action());
  const Value items = Value::array({Value{{"fallback", "Zebra"}, {"tracknum", "1"}},
                                    Value{{"album", "Mango"}, {"tracknum", "1"}},
                                    Value{{"fallback", "Apple"}, {"tracknum", "2"}}});
  loaders.last().page(Value{{"count", 3}, {"titles_loop", items}});
  ASSERT_TRUE(settle(*list));
  // Two of the three albums come from "fallback". Had the sort keys been computed first, those two
  // would have been placed as entries without an album.
  EXPECT_EQ(albumNames(*list), (std::vector<std::string>{"Apple", "Mango", "Zebra"}));
}

TEST_F(ListFixture, OwnerMayReleaseTheListInItsAction) {
  // An owner that holds the only reference to its list and drops it inside the list's own call.
  // The list must not touch its members after that call unless something else keeps it alive.
  struct Releasing : platform::Trackable {
    std::shared_ptr<YVBaseList> list;
    int calls = 0;
    void changed(YVBaseList&) {
      ++calls;
      list.reset();
    }
  } releasing;
  releasing.list = YVAlbums::initWithCriterion(Value(), SortOrderAlbum,
                                               platform::makeAction(&releasing, &Releasing::changed), 10);
  std::weak_ptr<YVBaseList> weak = releasing.list;
  auto& loader = loaders.last();
  loader.page(albumPage(100, 0, 10));
  // settle() needs a list to ask, and this one goes away during the wait, so the test watches a
  // weak reference instead.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return releasing.calls == 1 && weak.expired(); }, 10.0));
  EXPECT_TRUE(loader.gone);
  // The record outlives the loader and still holds the list's data action. Calling it after the
  // list is gone must do nothing.
  loader.page(albumPage(100, 10, 10));
  EXPECT_EQ(releasing.calls, 1);
}

TEST_F(ListFixture, NavigationByRowIdAndTablePosition) {
  auto list = YVTrackList::initWithCriterion(Value(), SortOrderPlaylistIndex, owner.action());
  std::vector<Value> items;
  // The ids are texts here, and the entries have no album, which puts all 30 into one run.
  for (int i = 0; i < 30; ++i) items.push_back({{"id", std::to_string(i)}, {"title", "T" + std::to_string(i)}});
  loaders.last().page(Value{{"count", 30}, {"titles_loop", items}});
  ASSERT_TRUE(settle(*list));
  ASSERT_NE(list->entryForRow(29), nullptr);
  EXPECT_EQ((*list->entryForRow(29))["id"], "29");
  EXPECT_EQ(list->entryForRow(30), nullptr);
  EXPECT_EQ(list->entryForRow(-1), nullptr);
  ASSERT_NE(list->entryForID(Value("7")), nullptr);
  EXPECT_EQ((*list->entryForID(Value("7")))["title"], "T7");
  EXPECT_EQ(list->entryForID(Value(7)), nullptr);  // ids compare as they are
  // A track list's sections are runs of equal albums: here one run.
  ASSERT_EQ(list->indexes().size(), 1u);
  // With `true` the table has one section in front of the list's own, so table section 1 is the
  // list's section 0. Without it, section 0 is used directly and section 1 does not exist.
  EXPECT_EQ(list->rowForIndexPath({1, 4}, true), 4);
  ASSERT_NE(list->entryForIndexPath({0, 12}), nullptr);
  EXPECT_EQ((*list->entryForIndexPath({0, 12}))["id"], "12");
  EXPECT_EQ(list->entryForIndexPath({1, 0}), nullptr);
  // The way back from a row to the table, with the same shift by one section.
  EXPECT_EQ(list->indexPathForRow(12, true), (YVTablePosition{1, 12}));
  EXPECT_EQ(list->indexArray(), (std::vector<std::string>{" ."}));
}

TEST_F(ListFixture, IndexTitlesFollowTheSortCode) {
  auto numbered = albums(SortOrderNew);
  loaders.last().page(albumPage(26, 0, 26));
  ASSERT_TRUE(settle(*numbered));
  // Sorted by newness there are no letters to show, and no meta index either.
  EXPECT_EQ(numbered->indexArray(), (std::vector<std::string>{"0", " ."}));
  EXPECT_EQ(numbered->metaIndex(), nullptr);
  auto lettered = albums(SortOrderAlbum);
  loaders.last().page(albumPage(26, 0, 26));
  ASSERT_TRUE(settle(*lettered));
  // The titles are the full row of letters, whatever the entries are. hasSectionForKey() tells
  // which letters have entries: here "A", since the names all begin with "Album".
  EXPECT_EQ(lettered->indexArray(), YVBaseList::letterIndexArray());
  EXPECT_TRUE(lettered->hasSectionForKey("A"));
  EXPECT_FALSE(lettered->hasSectionForKey("Q"));
}

TEST_F(ListFixture, UnthreadedSortUsesTheListsKeysAndArticles) {
  YVAppState::addAppState(Value::array({"The"}), Value("ignoredarticles"));
  auto list = albums(SortOrderAlbum);
  std::vector<Value> entries = {Value{{"album", "The Wind Band"}}, Value{{"album", "Xylophone"}},
                                Value{{"album", "apple"}}};
  // Sorts the entries it is given, in place and before it returns, so no settle() is needed and
  // the list's own entries play no part.
  list->unthreadedSortList(entries);
  // Case does not count. Compared by bytes, "apple" would come last, since small letters follow
  // the capitals.
  EXPECT_EQ(entries[0]["album"], "apple");
  EXPECT_EQ(entries[1]["album"], "The Wind Band");
  EXPECT_EQ(entries[2]["album"], "Xylophone");
}

TEST_F(ListFixture, TrackListSectionsAreRunsWithAMetaIndexOverTen) {
  YVAppState::addAppState(Value::array({"The"}), Value("ignoredarticles"));
  // The albums of the tracks in order and the sections they must form. Empty `sections` means that
  // they are not compared.
  struct Case {
    std::vector<std::string> albums;
    std::vector<YVIndexElement> sections;
    size_t meta;  // elements of the meta index, 0 for none
  };
  // "The Wall", "wall" and "Wall" are one run, because article and case do not count, and the
  // title is the first entry's spelling. In the last case each track is a run of its own, and the
  // meta index has 2 placeholders + 1 for "B" + 8 for "C" to "J" = 11 elements.
  const std::vector<Case> cases = {
      {{"X", "X", "Y", "Y", "Y", "Z"}, {{0, 2, "X"}, {2, 3, "Y"}, {5, 1, "Z"}}, 0},
      {{"The Wall", "wall", "Wall"}, {{0, 3, "The Wall"}}, 0},
      {{}, {}, 0},
      // Ten runs from B to J: placeholders for "#" and "A", (0, 2) for "B", one
      // element for each further letter up to "J".
      {{"Bb", "Bc", "Cc", "Dd", "Ee", "Ff", "Gg", "Hh", "Ii", "Jj"}, {}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.albums.size() << " tracks");
    auto list = YVTrackList::initWithCriterion(Value(), SortOrderTracknum, owner.action());
    std::vector<Value> items;
    for (size_t i = 0; i < c.albums.size(); ++i) items.push_back({{"id", i}, {"album", c.albums[i]}});
    loaders.last().page(Value{{"count", items.size()}, {"titles_loop", items}});
    ASSERT_TRUE(settle(*list));
    if (!c.sections.empty()) {
      EXPECT_EQ(list->indexes(), c.sections);
    }
    // One title per section, so a list without tracks has no titles at all.
    EXPECT_EQ(list->indexArray(), std::vector<std::string>(list->indexes().size(), " ."));
    if (c.meta == 0) {
      EXPECT_EQ(list->metaIndex(), nullptr);
      continue;
    }
    ASSERT_NE(list->metaIndex(), nullptr);
    ASSERT_EQ(list->metaIndex()->size(), c.meta);
    EXPECT_TRUE((*list->metaIndex())[0].isPlaceholder());
    EXPECT_TRUE((*list->metaIndex())[1].isPlaceholder());
    // The element for "B" covers two sections from section 0 on, the runs "Bb" and "Bc".
    EXPECT_EQ((*list->metaIndex())[2].first, 0);
    EXPECT_EQ((*list->metaIndex())[2].count, 2);
  }
}

}  // namespace
}  // namespace yarvo
