/*
 * Exercises the background sort of an entry list: the sorter works on a copy in its own thread,
 * and the main loop then writes the order back and calls a hand-back callback. The fixture ties
 * one comparator, one list and one sorter together, counts the hand-backs and records the names
 * seen at each. Its tests fill the list, start a sort, then append, clear, replace, cancel or
 * destroy while the result is pending, and run the main loop until the sorter settles. The last
 * test drives the list directly, without thread or loop, to check which orders it accepts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browse/YVListComparator.h"
#include "browse/YVListEntries.h"
#include "browse/YVListSorter.h"
#include "browse/YVSortCodes.h"
#include "platform/foundation/RunLoop.h"

namespace yarvo {
namespace {

namespace runloop = platform::runloop;

std::vector<Value> albums(const std::vector<std::string>& names) {
  std::vector<Value> out;
  for (const auto& n : names) out.push_back({{"album", n}, {"id", n}});
  return out;
}

std::vector<std::string> namesOf(const YVListEntries& entries) {
  std::vector<std::string> out;
  for (const Value& e : entries.items()) out.push_back(e.value("album", ""));
  return out;
}

// Many entries, so that a sort is still running when the test acts on it.
std::vector<Value> manyAlbums(size_t n, const std::string& prefix) {
  // 7919 shares no factor with 5000 or 50000, the sizes used here, so the remainders hit each
  // number below n once. The names are distinct and well scattered: for n = 5000 they begin 0,
  // 2919, 838.
  std::vector<Value> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    out.push_back({{"album", prefix + std::to_string((i * 7919) % n)}});
  }
  return out;
}

struct SorterFixture : testing::Test {
  // Members are built in this order and destroyed in reverse, so the sorter goes first, while the
  // entries and counters that its callback uses still exist.
  std::shared_ptr<const YVListComparator> comparator =
      YVListComparator::forCode(SortOrderAlbum, YVCompareOptions::OwnQuery, YVIgnoredArticles({"The"}), "en");
  YVListEntries entries{comparator};
  int handBacks = 0;
  std::vector<std::vector<std::string>> seen;  // the entries at each hand-back
  std::unique_ptr<YVListSorter> sorter = std::make_unique<YVListSorter>(entries, [this] {
    ++handBacks;
    seen.push_back(namesOf(entries));
  });

  // Runs the main loop, without which no hand-back arrives, and gives false after ten seconds. It
  // dereferences the sorter, so a test whose callback destroys the sorter has to wait on something
  // else.
  bool settle() {
    return runloop::runUntil([this] { return !sorter->isSorting(); }, 10.0);
  }

  // Every entry's key and index text are the ones its own values give.
  void expectKeysFollowEntries() {
    for (size_t i = 0; i < entries.size(); ++i) {
      ASSERT_EQ(entries.sortKeyAt(i), comparator->sortKey(entries.items()[i])) << i;
      ASSERT_EQ(entries.indexTextAt(i), comparator->indexText(entries.items()[i])) << i;
    }
  }

  // Neighbours may compare equal, so ties pass. Starting at 1 also lets an empty list through
  // without computing size() - 1.
  void expectSorted() {
    for (size_t i = 1; i < entries.size(); ++i) {
      ASSERT_LE(comparator->compare(entries.items()[i - 1], entries.items()[i]), 0) << i;
    }
  }
};

TEST_F(SorterFixture, SortsOnAThreadAndHandsBackOnTheMainThread) {
  // The comparator ignores the article "The" and the case of letters, so "The Banana" sorts under
  // B, between "apple" and "Cherry".
  entries.append(albums({"Cherry", "apple", "The Banana", "Damson"}));
  sorter->sort();
  EXPECT_TRUE(sorter->isSorting());
  EXPECT_EQ(handBacks, 0);  // the hand-back waits for the main loop
  ASSERT_TRUE(settle());
  EXPECT_EQ(handBacks, 1);
  EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"apple", "The Banana", "Cherry", "Damson"}));
  expectKeysFollowEntries();
}

TEST_F(SorterFixture, PagesAppendedDuringASortStayBehindTheSortedHead) {
  // The first sort covers these four entries alone. Its hand-back orders them and leaves z, e, f
  // behind in arrival order; the remembered second sort then covers all seven, "f" included,
  // although that came after the request.
  entries.append(albums({"d", "b", "c", "a"}));
  sorter->sort();
  entries.append(albums({"z", "e"}));
  sorter->sort();  // remembered while the first runs
  entries.append(albums({"f"}));
  ASSERT_TRUE(settle());
  // Stops here on a wrong count, because the next lines index seen[0] and seen[1].
  ASSERT_EQ(handBacks, 2);
  EXPECT_EQ(seen[0], (std::vector<std::string>{"a", "b", "c", "d", "z", "e", "f"}));
  EXPECT_EQ(seen[1], (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "z"}));
  expectKeysFollowEntries();
}

TEST_F(SorterFixture, HandBackAfterClearIsDiscardedAndTheCurrentEntriesSorted) {
  entries.append(albums({"old c", "old a", "old b"}));
  sorter->sort();
  entries.clear();
  // No second sort() follows the clear: the sorter itself notices that its result is out of date
  // and starts again on what the list now holds.
  entries.append(albums({"new b", "new a"}));
  ASSERT_TRUE(settle());
  // The old order was not written back; the new entries were sorted instead.
  ASSERT_EQ(handBacks, 1);
  EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"new a", "new b"}));
  expectKeysFollowEntries();
}

TEST_F(SorterFixture, HandBackAfterReplacementSortsTheReplacement) {
  entries.append(albums({"c", "a", "b", "e", "d"}));
  sorter->sort();
  entries.assign(albums({"y", "x"}));  // fewer entries than the sort's copy
  sorter->sort();
  ASSERT_TRUE(settle());
  // Two requests give one hand-back, since the discarded result of the first does not call the
  // callback.
  EXPECT_EQ(handBacks, 1);
  EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"x", "y"}));

  entries.append(albums({"q", "p", "r"}));
  sorter->sort();
  // The list now holds w, v, q, p, r. With five entries before and after, the count cannot reveal
  // the change, so the sorter has to detect it by other means and sort again without being asked.
  entries.replaceHead(albums({"w", "v"}));  // same count, other entries at the head
  ASSERT_TRUE(settle());
  EXPECT_EQ(handBacks, 2);
  EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"p", "q", "r", "v", "w"}));
  expectKeysFollowEntries();
}

TEST_F(SorterFixture, ClearStopsARunningSortOfALongList) {
  entries.append(manyAlbums(50000, "Album "));
  sorter->sort();
  entries.clear();
  ASSERT_TRUE(settle());
  EXPECT_EQ(handBacks, 0);  // nothing left to sort, nothing handed back
  EXPECT_TRUE(entries.empty());

  // The sorter stays usable after a sort that was dropped with nothing to follow it.
  entries.append(manyAlbums(5000, "New "));
  sorter->sort();
  ASSERT_TRUE(settle());
  EXPECT_EQ(handBacks, 1);
  EXPECT_EQ(entries.size(), 5000u);
  expectSorted();
  expectKeysFollowEntries();
}

TEST_F(SorterFixture, CancelHandsNothingBack) {
  entries.append(albums({"b", "a"}));
  sorter->sort();
  sorter->cancel();
  ASSERT_TRUE(settle());
  EXPECT_EQ(handBacks, 0);
  EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"b", "a"}));

  // A sort asked after the cancel, while the cancelled one still ran.
  sorter->sort();
  sorter->cancel();
  sorter->sort();
  ASSERT_TRUE(settle());
  EXPECT_EQ(handBacks, 1);
  EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SorterFixture, DestroyedWhileSortingCallsNothing) {
  entries.append(manyAlbums(50000, "Album "));
  sorter->sort();
  sorter.reset();  // stops and joins the thread
  // Gives the main loop time to deliver a hand-back that was already queued when the sorter went
  // away; it would show up in the count.
  runloop::runFor(0.05);
  EXPECT_EQ(handBacks, 0);
}

TEST_F(SorterFixture, HandBackMayDestroyTheSorter) {
  // The callback deletes the very object that is calling it, so the sorter must not use its own
  // members once the callback returns. The order is written to the entries before the call, as the
  // last check shows.
  sorter = std::make_unique<YVListSorter>(entries, [this] {
    ++handBacks;
    sorter.reset();
  });
  entries.append(albums({"b", "a"}));
  sorter->sort();
  // Waits on the counter because settle() would dereference the sorter, which is null by then.
  ASSERT_TRUE(runloop::runUntil([this] { return handBacks > 0; }, 10.0));
  EXPECT_FALSE(sorter);
  EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"a", "b"}));
}

TEST(ListEntries, KeysFollowReplacedHeadsAcrossChunks) {
  auto comparator = YVListComparator::forCode(SortOrderAlbum, YVCompareOptions::OwnQuery, YVIgnoredArticles(), "en");
  YVListEntries entries(comparator);
  entries.append(albums({"a", "b"}));
  entries.append(albums({"c", "d", "e"}));
  entries.append(albums({"f", "g", "h", "i"}));
  const uint64_t before = entries.generation();
  // Four entries replace all of the first chunk (a, b) and two of the three in the second (c, d).
  // "e" must keep its own key and index text although its chunk was split.
  entries.replaceHead(albums({"A", "B", "C", "D"}));  // ends inside the second chunk
  EXPECT_NE(entries.generation(), before);
  ASSERT_EQ(entries.size(), 9u);
  EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"A", "B", "C", "D", "e", "f", "g", "h", "i"}));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries.sortKeyAt(i), comparator->sortKey(entries.items()[i])) << i;
    EXPECT_EQ(entries.indexTextAt(i), comparator->indexText(entries.items()[i])) << i;
  }

  // Appending keeps the generation; a hand-back of an older one is refused.
  YVListEntries::SortedHead stale;
  stale.generation = entries.generation();
  stale.order = {1, 0};
  // Keys are added in the new order, entry 1 before entry 0, so that they still match their
  // entries once the head is swapped.
  auto keys = std::make_shared<YVEntryKeyChunk>();
  keys->addEntry(entries.sortKeyAt(1), entries.indexTextAt(1));
  keys->addEntry(entries.sortKeyAt(0), entries.indexTextAt(0));
  stale.keys = keys;
  entries.append(albums({"j"}));
  EXPECT_TRUE(entries.applySorted(stale));
  EXPECT_EQ(namesOf(entries).front(), "B");
  entries.clear();
  // Two entries again, the length of the stale order, so the generation is what gets it refused.
  entries.append(albums({"x", "y"}));
  EXPECT_FALSE(entries.applySorted(stale));
  EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"x", "y"}));

  // An order that is not a permutation of the head is refused too.
  YVListEntries::SortedHead broken = stale;
  // With the current generation and the right length, the order itself is the reason for refusal:
  // {0, 0} would put "x" in twice and lose "y".
  broken.generation = entries.generation();
  broken.order = {0, 0};
  EXPECT_FALSE(entries.applySorted(broken));
  EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"x", "y"}));
}

}  // namespace
}  // namespace yarvo
