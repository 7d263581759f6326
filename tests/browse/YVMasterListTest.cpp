/*
 * Checks the life of the shared master lists of albums and sorted albums: loading page by page,
 * sorting, announcing, storing to a file, reloading on cache bits and resolving ids. Fake loaders
 * stand in for the server, so a test feeds each page by hand and then settles the list, which lets
 * its background sort finish. Masters, notifier registrations and artwork hooks belong to the
 * classes and not to a test, so the fixture starts each test with a fresh model context. Listeners
 * register before the event they are to count, and the current server's identity decides whether a
 * stored file is accepted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "browse/YVAlbums.h"
#include "browse/YVSortCodes.h"
#include "browse/YVSortedAlbums.h"
#include "browse/YVTrackList.h"
#include "platform/foundation/NotificationCenter.h"
#include "server/appstate/YVAppState.h"
#include "server/YVRunningTasks.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

using test::albumItems;
using test::albumPage;
using test::FakeListLoader;
using test::FakeLoaders;
using test::ListListener;
using test::ListOwner;
using test::settle;

struct MasterFixture : testing::Test {
  FakeLoaders loaders;  // first: it makes the test's model context afresh
  std::shared_ptr<YVServer> server = YVServer::initWithURLString("127.0.0.1:9000");

  // The stored albums file of the current server, as a previous run left it.
  void storeAlbums(const std::vector<Value>& entries, const std::string& owner, const std::string& file = "YVCacheAlbums") {
    // The file holds a JSON array of the entries. Who owns it is kept apart from it, in the app
    // state under the file's name.
    Value stored = Value::array();
    for (const Value& e : entries) stored.push_back(e);
    ASSERT_TRUE(YVAppState::writeApplicationData(toJsonText(stored), file));
    // The value comes first and the key second: the owner is filed under the file name.
    YVAppState::addAppState(Value(owner), Value(file));
  }

  // Loads the master's whole list through its fake loader, page by page.
  static void loadAll(FakeListLoader::Record& loader, int total, int first, int further,
                      const std::string& loop = "albums_loop",
                      const std::function<std::vector<Value>(int, int)>& items = nullptr) {
    // The first page has its own size and later ones use the further size, the last being cut to
    // what is left: 250 with 100 and 100 gives pages of 100, 100 and 50. A total of 0 sends no
    // page. Each page repeats the full count.
    int from = 0;
    int size = first;
    while (from < total) {
      const int n = std::min(size, total - from);
      const auto page = items ? items(from, n) : albumItems(from, n, total);
      loader.page(Value{{"count", total}, {loop, page}});
      from += n;
      size = further;
    }
  }

  void invalidate(uint32_t bits) {
    // The bits are set before posting because the notification carries just the server, not the
    // bits.
    server->setCacheInfo(bits);
    platform::NotificationCenter::defaultCenter().post(YVServerEvents::kServerInvalidCache, server.get());
  }
};

TEST_F(MasterFixture, RegistrationsOrTheirMasksAndIgnoreNullTargets) {
  ListListener a;
  ListListener b;
  auto& cls = YVAlbums::albumsClass();
  cls.registerMasterNotifier(&a, ListAnnounce::kListNew);
  cls.registerMasterNotifier(&a, 0x4);
  cls.registerMasterNotifier(&b, ListAnnounce::kListComplete);
  cls.registerMasterNotifier(nullptr, std::weak_ptr<const void>(), 0x1);
  // The two calls for a merge into one entry whose mask is the OR of both, 0x5, and the null
  // target adds none, so a and b make two.
  EXPECT_EQ(cls.masterNotifiers().size(), 2u);
  EXPECT_EQ(cls.masterNotifiers().maskFor(&a), 0x5u);
  cls.unregisterNotifiersForTarget(&a);
  EXPECT_EQ(cls.masterNotifiers().maskFor(&a), 0u);
  EXPECT_EQ(cls.masterNotifiers().size(), 1u);

  // The base class keeps no registrations; each master class its own.
  YVBaseList::baseClass().registerMasterNotifier(&a, 0x1);
  EXPECT_TRUE(YVBaseList::baseClass().masterNotifiers().empty());
  // Listener b is still registered with the albums class here, which shows that the derived class
  // does not share its parent's registrations.
  EXPECT_TRUE(YVSortedAlbums::sortedAlbumsClass().masterNotifiers().empty());
  EXPECT_EQ(YVBaseList::baseClass().listStoreFileName(), "Dummy");
}

TEST_F(MasterFixture, EventsFollowTheMastersState) {
  ListListener onNew;
  ListListener onComplete;
  YVAlbums::albumsClass().registerMasterNotifier(&onNew, ListAnnounce::kListNew);
  YVAlbums::albumsClass().registerMasterNotifier(&onComplete, ListAnnounce::kListComplete);
  auto master = YVAlbums::albumsMaster();
  EXPECT_EQ(YVAlbums::albumsMaster(), master);
  auto& loader = loaders.last();
  EXPECT_EQ(loader.further, 100);
  // Settling after each page lets every page finish its own sort, so the announcements can be
  // counted exactly: one per page.
  loader.page(albumPage(250, 0, 100));
  ASSERT_TRUE(settle(*master));
  loader.page(albumPage(250, 100, 100));
  ASSERT_TRUE(settle(*master));
  EXPECT_EQ(onNew.news, 2);
  EXPECT_EQ(onComplete.completes, 0);
  loader.page(albumPage(250, 200, 50));
  ASSERT_TRUE(settle(*master));
  // The last page raises both events, and each listener hears just the one its mask names.
  EXPECT_EQ(onNew.news, 3);
  EXPECT_EQ(onNew.completes, 0);
  EXPECT_EQ(onComplete.completes, 1);
  EXPECT_EQ(onComplete.news, 0);
  // At the last announcement the listener already sees the whole list, 100 + 100 + 50 entries.
  EXPECT_EQ(onNew.countsAtNew.back(), 250u);

  // A failed master sends nothing.
  master->popError("[LIST] Unexpected response 'x'.");
  EXPECT_EQ(onNew.news, 3);
  EXPECT_EQ(onComplete.completes, 1);
}

TEST_F(MasterFixture, CompletionIsAnnouncedOnceWhenPagesArriveDuringASort) {
  ListListener onComplete;
  YVAlbums::albumsClass().registerMasterNotifier(&onComplete, ListAnnounce::kListComplete);
  auto master = YVAlbums::albumsMaster();
  auto& loader = loaders.last();
  // All pages at once: the later ones arrive while the first sort runs.
  loadAll(loader, 3000, 100, 100);
  // The 30 pages outrun the sorting, so the list is fully received before it is fully sorted.
  // Completion has to wait for the final sort and still be sent once.
  ASSERT_TRUE(settle(*master));
  EXPECT_EQ(master->state(), ListStateLoaded);
  EXPECT_EQ(onComplete.completes, 1);
}

TEST_F(MasterFixture, StoredMasterIsKeptOnAnUnchangedCountAndReloadedOtherwise) {
  ListListener onComplete;
  YVAlbums::albumsClass().registerMasterNotifier(&onComplete, ListAnnounce::kListComplete);
  // The owner matches the current server, so the stored list is shown at once. Its state stays at
  // "more" until the first page confirms the count.
  storeAlbums(albumItems(0, 812, 812), server->urlIdentity());
  auto master = YVAlbums::albumsMaster();
  EXPECT_EQ(master->count(), 812u);
  EXPECT_EQ(master->state(), ListStateMore);
  auto& loader = loaders.last();
  // The count of 812 equals the stored one, so the rest of the load is cancelled and the stored
  // entries stay, rather than being cut to the 100 of this page.
  loader.page(albumPage(812, 0, 100));
  ASSERT_TRUE(settle(*master));
  EXPECT_EQ(master->state(), ListStateComplete);
  EXPECT_EQ(loader.cancels, 1);
  EXPECT_EQ(onComplete.completes, 1);  // a kept list announces its completion only
  EXPECT_FALSE(YVRunningTasks::isRunningTask(master.get()));

  YVAlbums::releaseMaster();
  EXPECT_EQ(YVAlbums::masterList(), nullptr);
  master = YVAlbums::albumsMaster();
  EXPECT_EQ(master->count(), 812u);
  // One more album than stored makes the file out of date: its 812 entries give way to the 100 of
  // this page, while numentries already reports the server's total.
  loaders.last().page(albumPage(813, 0, 100));
  ASSERT_TRUE(settle(*master));
  EXPECT_EQ(master->count(), 100u);
  EXPECT_EQ(master->numentries(), 813);
}

TEST_F(MasterFixture, StoredListOfAnotherServerIsDroppedAndTheOwnerRecorded) {
  storeAlbums(albumItems(0, 40, 40), "http://127.0.0.1:9999/");
  auto master = YVAlbums::albumsMaster();
  EXPECT_EQ(master->count(), 0u);
  // Before the first page the total is unknown and reads -1, which keeps it apart from a server
  // that has 0 albums.
  EXPECT_EQ(master->numentries(), -1);
  EXPECT_EQ(master->state(), ListStateNothing);
  EXPECT_EQ(YVAppState::getAppStateForKey(Value("YVCacheAlbums")), Value(server->urlIdentity()));

  // A list that is not the master never touches the stored file's owner.
  YVAppState::addAppState(Value("http://127.0.0.1:9999/"), Value("YVCacheAlbums"));
  ListOwner owner;
  // A criterion makes this a list of its own beside the master. Had it gone through the master's
  // file handling, the owner would have changed to the current server.
  auto criterionList = YVAlbums::initWithCriterion(Value{{"artist_id", 3}}, SortOrderAlbum, owner.action());
  EXPECT_EQ(YVAppState::getAppStateForKey(Value("YVCacheAlbums")), Value("http://127.0.0.1:9999/"));
}

TEST_F(MasterFixture, DamagedOrMissingStoredFilesGiveNoList) {
  test::LogCapture log;
  // A missing file is an ordinary first start, so it gives false without a log entry; the damaged
  // files below do get logged.
  EXPECT_FALSE(YVAlbums::albumsClass().reloadList());
  EXPECT_EQ(log.count("Data file not returned."), 0) << "no stored list yet is no failure";
  // The four cases are cut-off JSON, an array with an element that is no object, an object where
  // an array is expected, and bytes that are not valid UTF-8. One bad element rejects the whole
  // file.
  for (const std::string& bytes : {std::string("{\"truncated\": [1, 2"), std::string("[{\"id\": 1}, 7]"),
                                   std::string("{\"id\": 1}"), std::string("\xFF\xFE")}) {
    ASSERT_TRUE(YVAppState::writeApplicationData(bytes, "YVCacheAlbums"));
    EXPECT_FALSE(YVAlbums::albumsClass().reloadList()) << bytes;
  }
  EXPECT_TRUE(log.mentions("Plist not returned, error: "));
  // The master then loads from the server.
  YVAppState::addAppState(Value(server->urlIdentity()), Value("YVCacheAlbums"));
  // The last damaged file is still in place and its owner now matches, so the damage alone is what
  // makes the master start empty and load.
  auto master = YVAlbums::albumsMaster();
  EXPECT_EQ(master->count(), 0u);
  EXPECT_EQ(loaders.last().starts, 1);
}

TEST_F(MasterFixture, OnlyACompleteMasterIsStoredAndComesBackOnTheNextStart) {
  EXPECT_FALSE(YVAlbums::storeList());  // no master
  auto master = YVAlbums::albumsMaster();
  auto& loader = loaders.last();
  loader.page(albumPage(150, 0, 100));
  ASSERT_TRUE(settle(*master));
  // With 100 of 150 entries the list is refused and no file appears, so a later start cannot take
  // a partial list for a whole one.
  EXPECT_FALSE(YVAlbums::storeList());
  EXPECT_FALSE(YVAppState::applicationDataFromFile("YVCacheAlbums"));
  loader.page(albumPage(150, 100, 50));
  ASSERT_TRUE(settle(*master));
  ASSERT_TRUE(YVAlbums::storeList());
  // A copy, so it outlives the release of the master below.
  const std::vector<Value> sortedOrder = master->theList();

  // The next start: the master comes back from its file, in its stored
  // order, at once.
  YVAlbums::releaseMaster();
  ListListener onNew;
  // Registered before the master is created, because a stored list is announced during creation.
  // No settle() follows: the list arrives already in order.
  YVAlbums::albumsClass().registerMasterNotifier(&onNew, ListAnnounce::kListNew);
  master = YVAlbums::albumsMaster();
  EXPECT_EQ(master->theList(), sortedOrder);
  EXPECT_EQ(onNew.news, 1);
  EXPECT_EQ(master->indexes().size(), 2u);
}

TEST_F(MasterFixture, CacheBitsDecideWhatReloads) {
  auto albums = YVAlbums::albumsMaster();
  auto sorted = YVSortedAlbums::sortedAlbumsMaster();
  // Loader records are numbered in the order the lists were created: albums, sorted albums, then
  // the criterion list.
  auto& albumsLoader = *loaders.made[0];
  auto& sortedLoader = *loaders.made[1];
  ListOwner owner;
  auto criterionList = YVAlbums::initWithCriterion(Value{{"genre_id", 2}}, SortOrderAlbum, owner.action());
  auto& criterionLoader = *loaders.made[2];
  albumsLoader.page(albumPage(10, 0, 10));
  ASSERT_TRUE(settle(*albums));
  EXPECT_EQ(albums->count(), 10u);

  // Bit 32 alone: the sorted albums reload, the albums stay.
  invalidate(32);
  // The first start came with the list's creation, so 2 means one reload.
  EXPECT_EQ(sortedLoader.starts, 2);
  EXPECT_EQ(albumsLoader.starts, 1);
  EXPECT_EQ(albums->count(), 10u);
  // The list with a criterion does not follow the cache bits of the masters.
  EXPECT_EQ(criterionLoader.starts, 1);

  // Bit 2 while the loader is busy: ignored.
  albumsLoader.busy = true;
  // A reload now would collide with the load under way, so the master keeps both its loader and
  // its entries.
  invalidate(2);
  EXPECT_EQ(albumsLoader.starts, 1);
  albumsLoader.busy = false;

  // Every cache invalid: the albums master empties and reloads.
  invalidate(2147483647u);
  // 2147483647 has the low 31 bits set, so it includes the albums' bit 2 and the sorted albums'
  // bit 32.
  EXPECT_EQ(albumsLoader.starts, 2);
  EXPECT_EQ(albums->count(), 0u);
  EXPECT_TRUE(YVRunningTasks::isRunningTask(albums.get()));
  // Its first page clears its own bit only.
  albumsLoader.page(albumPage(3, 0, 3));
  ASSERT_TRUE(settle(*albums));
  // Leaves 2147483645. The other bits must survive, or lists that have not reloaded yet would take
  // their old data for current.
  EXPECT_EQ(server->cacheInfo(), 2147483647u & ~2u);
  EXPECT_EQ(albums->count(), 3u);

  // A notification for an object that is no registered server is ignored.
  server->setCacheInfo(2);
  // The albums' bit is set, so a reload would follow if the sender were accepted. The sender's
  // address has to be matched against the registered servers before it is used as one.
  platform::NotificationCenter::defaultCenter().post(YVServerEvents::kServerInvalidCache, &owner);
  EXPECT_EQ(albumsLoader.starts, 2);
}

TEST_F(MasterFixture, CacheBitAtCreationIgnoresTheStoredFile) {
  storeAlbums(albumItems(0, 30, 30), server->urlIdentity());
  storeAlbums({Value{{"id", 1}, {"textkey", "A"}}}, server->urlIdentity(), "YVCacheSortedAlbums");
  // Bit 32 concerns the sorted albums alone, so the albums still come from their file while the
  // sorted albums start empty.
  server->setCacheInfo(32);
  EXPECT_EQ(YVAlbums::albumsMaster()->count(), 30u);
  EXPECT_EQ(YVSortedAlbums::sortedAlbumsMaster()->count(), 0u);
  YVAlbums::releaseMaster();
  YVSortedAlbums::releaseMaster();
  server->setCacheInfo(2);
  EXPECT_EQ(YVAlbums::albumsMaster()->count(), 0u);
  // The sorted albums' file was passed over in the first round but not removed, so it serves again
  // once its bit is clear.
  EXPECT_EQ(YVSortedAlbums::sortedAlbumsMaster()->count(), 1u);
}

// The master empties and reloads while its sort of 10,000 entries runs: the
// old order is not written back, and the reloaded list ends sorted.
TEST_F(MasterFixture, InvalidationDuringASortKeepsTheReloadedList) {
  auto master = YVAlbums::albumsMaster();
  auto& loader = loaders.last();
  loader.page(albumPage(10000, 0, 10000));
  // Nothing has run the main loop since the page arrived, so the result of the sort is still
  // pending when the invalidation comes.
  ASSERT_TRUE(master->isSorting());
  invalidate(2);
  EXPECT_EQ(master->count(), 0u);
  const auto reloaded = [](int from, int n) {
    std::vector<Value> items;
    // Ids from 50000 up mark the reloaded entries. The names run down from "New 9999" to "New
    // 9000", all with four digits, so text order equals number order and the sort has to reverse
    // the list completely.
    for (int i = from; i < from + n; ++i) items.push_back({{"id", 50000 + i}, {"album", "New " + std::to_string(9999 - i)}});
    return items;
  };
  loadAll(loader, 1000, 100, 100, "albums_loop", reloaded);
  ASSERT_TRUE(settle(*master));
  ASSERT_EQ(master->count(), 1000u);
  EXPECT_EQ(master->state(), ListStateLoaded);
  for (size_t i = 0; i < master->count(); ++i) {
    ASSERT_GE(int(master->theList()[i]["id"]), 50000) << i;
    if (i > 0) {
      // A strict comparison is right because the names are distinct; a repeated entry would fail
      // here.
      ASSERT_LT(master->theList()[i - 1]["album"].get<std::string>(), master->theList()[i]["album"].get<std::string>());
    }
  }
}

TEST_F(MasterFixture, ViewOfTheMasterSortsItsCopyAndFollows) {
  auto master = YVAlbums::albumsMaster();
  ListOwner owner;
  auto view = YVAlbums::initWithMaster(*master, Value(), SortOrderArtflow, owner.action());
  EXPECT_EQ(view->compareOptions(), YVCompareOptions::FromMaster);
  EXPECT_EQ(loaders.made.size(), 1u);  // a view has no loader
  // A view follows its master as an ordinary listener for new lists.
  EXPECT_EQ(YVAlbums::albumsClass().masterNotifiers().maskFor(view.get()), ListAnnounce::kListNew);
  std::vector<Value> items = {Value{{"id", 1}, {"album", "B"}, {"artist", "Zappa"}, {"year", 1970}},
                              Value{{"id", 2}, {"album", "A"}, {"artist", "abba"}, {"year", 1976}},
                              Value{{"id", 3}, {"album", "C"}, {"artist", "Abba"}, {"year", 1974}}};
  loaders.last().page(Value{{"count", 3}, {"albums_loop", items}});
  // The master settles first, since its announcement is what gives the view its entries; the
  // view's own sort begins after that.
  ASSERT_TRUE(settle(*master));
  ASSERT_TRUE(settle(*view));
  ASSERT_EQ(view->count(), 3u);
  // Artists compare without case, so both Abba albums come before Zappa, and the year puts id 3
  // (1974) ahead of id 2 (1976). By album name alone, id 2 would lead, as it does in the master.
  EXPECT_EQ(view->theList()[0]["id"], 3);
  EXPECT_EQ(view->theList()[1]["id"], 2);
  EXPECT_EQ(view->theList()[2]["id"], 1);
  EXPECT_EQ(master->theList()[0]["id"], 2);  // the master keeps its own order
  EXPECT_GE(owner.calls, 1);

  // With a criterion the list loads from the server instead.
  auto loaded = YVAlbums::initWithMaster(*master, Value{{"artist_id", 4}}, SortOrderAlbum, owner.action());
  EXPECT_EQ(loaders.made.size(), 2u);
  view.reset();
  EXPECT_EQ(YVAlbums::albumsClass().masterNotifiers().maskFor(view.get()), 0u);
}

TEST_F(MasterFixture, AlbumsMasterFindsIdsNumericallyOnceComplete) {
  int completed = 0;
  YVAlbums::setArtworkHooks({[&completed](const YVAlbums&) { ++completed; }, nullptr, nullptr});
  auto master = YVAlbums::albumsMaster();
  std::vector<Value> items;
  // Ids come both as text and as numbers. As numbers they order 2, 9, 10, 11, 100, whereas text
  // order would put "100" before "11" and break a search by number.
  for (const Value& id : {Value("10"), Value(9), Value("100"), Value(2), Value("11")}) {
    items.push_back({{"id", id}, {"album", "Album " + toJsonText(id)}});
  }
  loaders.last().page(Value{{"count", 5}, {"albums_loop", items}});
  ASSERT_TRUE(settle(*master));
  EXPECT_EQ(completed, 1);
  // The searched id and the stored one may differ in type: the text "9" finds the number 9, and
  // the number 100 finds the text "100". The entry itself keeps its id as it was delivered.
  ASSERT_NE(master->entryForID(Value("9")), nullptr);
  EXPECT_EQ((*master->entryForID(Value("9")))["id"], 9);
  ASSERT_NE(master->entryForID(Value(100)), nullptr);
  EXPECT_EQ((*master->entryForID(Value(100)))["id"], "100");
  EXPECT_EQ(master->entryForID(Value(1)), nullptr);    // below the smallest
  EXPECT_EQ(master->entryForID(Value(101)), nullptr);  // above the largest
  // 12 falls in the gap between 11 and 100, so the search must compare for equality and not return
  // the nearest neighbour.
  EXPECT_EQ(master->entryForID(Value(12)), nullptr);
  // Clearing the master drops the copy; ids are then found as they are.
  master->clearList(false);
  EXPECT_EQ(master->entryForID(Value("9")), nullptr);
  // The hooks are held by the class and the lambda refers to a local counter, so they are taken
  // out before that counter goes.
  YVAlbums::setArtworkHooks({});
}

TEST_F(MasterFixture, SortedAlbumsResolveRowsThroughTheAlbumsMaster) {
  auto sorted = YVSortedAlbums::sortedAlbumsMaster();
  auto& loader = loaders.last();
  EXPECT_EQ(loader.command, (Value{{"cmd", {"albums"}}, {"params", {{"sort", "artflow"}, {"tags", "s"}}}}));
  EXPECT_EQ(loader.first, 100);
  EXPECT_EQ(loader.further, 1000);
  std::vector<Value> items;
  const std::vector<std::string> keys = {"A", "A", "B", "C", "C", "D"};
  // Entries carry just an id, from 10 to 15, and a text key. Album details have to come from the
  // albums master.
  for (size_t i = 0; i < keys.size(); ++i) items.push_back({{"id", 10 + i}, {"textkey", keys[i]}});
  loader.page(Value{{"count", 6}, {"albums_loop", items}});
  ASSERT_TRUE(settle(*sorted));
  EXPECT_EQ(sorted->sort(), SortOrderTextkey);
  EXPECT_EQ(sorted->theList()[0]["id"], 10);  // the server's order
  // No albums master yet: nothing resolves.
  EXPECT_EQ(sorted->entryForRow(0), nullptr);

  auto albums = YVAlbums::albumsMaster();
  // Delivered in another order and without ids 11 and 13 to 15, so a row can resolve through its
  // id but not through its position.
  loaders.last().page(
      Value{{"count", 2}, {"albums_loop", {Value{{"id", 12}, {"album", "Blue"}}, Value{{"id", 10}, {"album", "Red"}}}}});
  ASSERT_TRUE(settle(*albums));
  ASSERT_NE(sorted->entryForRow(0), nullptr);
  EXPECT_EQ((*sorted->entryForRow(0))["album"], "Red");
  ASSERT_NE(sorted->entryForIndexPath({0, 2}), nullptr);
  // Index path {0, 2} lands on row 2, whose id 12 is "Blue".
  EXPECT_EQ((*sorted->entryForIndexPath({0, 2}))["album"], "Blue");
  EXPECT_EQ(sorted->entryForRow(1), nullptr);  // album 11 is not in the master
  // Six entries have rows 0 to 5, so row 6 is past the end and gives null.
  EXPECT_EQ(sorted->entryForRow(6), nullptr);
}

// The sorted albums' class inherits the albums' completion handler: the
// sorted master's completion must leave the albums' lookup copy and the
// artwork queue alone.
TEST_F(MasterFixture, SortedMasterCompletionLeavesTheAlbumsAlone) {
  int completed = 0;
  YVAlbums::setArtworkHooks({[&completed](const YVAlbums&) { ++completed; }, nullptr, nullptr});
  auto albums = YVAlbums::albumsMaster();
  loaders.last().page(Value{{"count", 2}, {"albums_loop", {Value{{"id", 5}, {"album", "Five"}}, Value{{"id", 7}, {"album", "Seven"}}}}});
  ASSERT_TRUE(settle(*albums));
  // The albums' own completion accounts for this 1; the sorted master must not add to it.
  ASSERT_EQ(completed, 1);

  auto sorted = YVSortedAlbums::sortedAlbumsMaster();
  // The class is registered as its own completion listener, so the inherited handler really does
  // run for the sorted master and has to tell the two lists apart.
  EXPECT_EQ(YVSortedAlbums::sortedAlbumsClass().masterNotifiers().maskFor(&YVSortedAlbums::sortedAlbumsClass()),
            ListAnnounce::kListComplete);
  // Id 7 exists in both lists and 99 in this one alone, so a lookup copy overwritten with these
  // entries would lose 5 and find 99.
  loaders.last().page(Value{{"count", 2}, {"albums_loop", {Value{{"id", 7}, {"textkey", "S"}}, Value{{"id", 99}, {"textkey", "X"}}}}});
  ASSERT_TRUE(settle(*sorted));
  EXPECT_EQ(sorted->state(), ListStateLoaded);
  EXPECT_EQ(completed, 1);
  // The albums' lookup still holds the albums, not the sorted ids.
  ASSERT_NE(albums->entryForID(Value(5)), nullptr);
  EXPECT_EQ((*albums->entryForID(Value(5)))["album"], "Five");
  EXPECT_EQ(albums->entryForID(Value(99)), nullptr);

  // Releasing the sorted master leaves the albums' artwork alone too.
  int released = 0;
  YVAlbums::setArtworkHooks({nullptr, nullptr, [&released] { ++released; }});
  // Both classes share the release path and the hooks, so the hook may fire for the albums master
  // but not for this one.
  YVSortedAlbums::releaseMaster();
  EXPECT_EQ(released, 0);
  YVAlbums::releaseMaster();
  EXPECT_EQ(released, 1);
  YVAlbums::setArtworkHooks({});
}

TEST_F(MasterFixture, SortedAlbumsUnregisterFromBothClasses) {
  ListListener screen;
  auto sorted = YVSortedAlbums::sortedAlbumsMaster();
  sorted->registerMasterNotifier(&screen, ListAnnounce::kListNew);
  YVAlbums::albumsClass().registerMasterNotifier(&screen, 0x5);
  // One call on the sorted master clears the screen from its own class and from the albums class,
  // where it had registered separately. A screen that is going away need not know where it was
  // listed.
  sorted->unregisterNotifiersForTarget(&screen);
  EXPECT_EQ(YVSortedAlbums::sortedAlbumsClass().masterNotifiers().maskFor(&screen), 0u);
  EXPECT_EQ(YVAlbums::albumsClass().masterNotifiers().maskFor(&screen), 0u);
  // The master's own target (its class) is forgotten only when asked for.
  sorted->unregisterNotifiersForTarget(&YVSortedAlbums::sortedAlbumsClass());
  // Even without its class as listener the master takes the page. The count is right at once,
  // before any sort has settled.
  loaders.last().page(Value{{"count", 1}, {"albums_loop", {Value{{"id", 1}, {"textkey", "A"}}}}});
  EXPECT_EQ(sorted->count(), 1u);
}

TEST_F(MasterFixture, ServerChangeStopsTheMastersLoad) {
  auto master = YVAlbums::albumsMaster();
  auto other = YVServer::initWithURLString("127.0.0.1:9001");
  // Switching servers takes effect within the call: the loader is cancelled and the running task
  // removed without the main loop having to run.
  YVServer::setCurrentServer(other);
  EXPECT_EQ(loaders.last().cancels, 1);
  EXPECT_FALSE(YVRunningTasks::isRunningTask(master.get()));
}

}  // namespace
}  // namespace yarvo
