// The artists, genres, playlists, playlist-tracks and music-folder models:
// the library digest of the artists' first page and the caches it flushes,
// which stored lists the masters take, the playlist tracks that leave out
// what carries no id, and the folder's analysis and index.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "browse/YVArtists.h"
#include "browse/YVGenres.h"
#include "browse/YVMusicFolder.h"
#include "browse/YVPlaylistTracks.h"
#include "browse/YVPlaylists.h"
#include "browse/YVSortCodes.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Trackable.h"
#include "platform/foundation/ValueAccess.h"
#include "server/appstate/YVAppState.h"
#include "server/YVRunningTasks.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {
namespace {

using test::FakeLoaders;
using test::ListOwner;

std::vector<Value> artists(int from, int n) {
  std::vector<Value> out;
  for (int i = from; i < from + n; ++i) out.push_back({{"id", i}, {"artist", "Artist " + std::to_string(i)}});
  return out;
}

// count is the total the server claims and n what this page carries: (150, 1, 100) promises 150
// artists and brings ids 1 to 100, so the list still waits for 50.
Value artistsPage(int count, int from, int n) { return {{"count", count}, {"artists_loop", artists(from, n)}}; }

// The masters, the app state and the current server outlive a test, so SetUp clears what an
// earlier one may have left. Pages arrive only when a test hands them to a fake loader, which lets
// it look at a list before and after each page.
struct LibraryFixture : testing::Test {
  FakeLoaders loaders;
  std::shared_ptr<YVServer> server = YVServer::initWithURLString("127.0.0.1:9310");
  int invalidations = 0;
  platform::Trackable watcher;

  void SetUp() override {
    YVServer::setCurrentServer(server);
    server->setCacheInfo(0);
    // A digest, switch or stored-list owner left here would decide which lists the masters take
    // and whether the first artists page flushes.
    for (const char* key : {"ArtistCacheHash", "cachePlaylists", "YVCacheArtists", "YVCacheGenres", "YVCachePlaylists"}) {
      YVAppState::removeAppStateForKey(Value(key));
    }
    YVArtists::releaseMaster();
    // Kept by the class, not by the master, so releasing the master is not enough to start without
    // a digest.
    YVArtists::artistsClass().forgetDigest();
    YVGenres::releaseMaster();
    YVPlaylists::releaseMaster();
    // Registered after the resets, so the counter holds just what the test itself sets off.
    platform::NotificationCenter::defaultCenter().addObserver(
        &watcher, YVServerEvents::kServerInvalidCache, nullptr, [this](const platform::Notification&) { ++invalidations; });
  }
  void TearDown() override {
    // The callback holds a pointer to this fixture, so it is taken out before the fixture goes.
    platform::NotificationCenter::defaultCenter().removeObserver(&watcher);
    YVArtists::releaseMaster();
    YVGenres::releaseMaster();
    YVPlaylists::releaseMaster();
  }

  // A stored master file of the current server, as a previous run left it.
  void store(const std::string& file, const std::vector<Value>& entries) {
    // A stored list has two parts: the entries as JSON text in the file, and an app state of the
    // same name that says which server they belong to. A failed ASSERT here ends this helper only,
    // and the calling test goes on.
    Value stored = Value::array();
    for (const Value& e : entries) stored.push_back(e);
    ASSERT_TRUE(YVAppState::writeApplicationData(toJsonText(stored), file));
    YVAppState::addAppState(Value(server->urlIdentity()), Value(file));
  }
};

TEST_F(LibraryFixture, TheFirstArtistsPageFlushesEveryOtherCacheOnceAndAnUnchangedRunNothing) {
  auto master = YVArtists::artistsMaster();
  auto& loader = loaders.last();
  EXPECT_EQ(loader.command, (Value{{"cmd", Value::array({"artists"})}, {"params", {{"tags", "s"}}}}));
  EXPECT_EQ(loader.first, 100);
  EXPECT_EQ(loader.further, 500);
  EXPECT_EQ(loader.loopKey, "artists_loop");
  EXPECT_EQ(master->sort(), SortOrderArtist);
  EXPECT_EQ(master->cacheInfo(), 1u);

  // No digest is known yet, so this page counts as changed: the notification is posted and the
  // flags are raised on the server.
  loader.page(artistsPage(150, 1, 100));
  EXPECT_EQ(invalidations, 1);
  EXPECT_EQ(server->cacheInfo(), YVArtists::kFlushAllButArtists);
  // Later pages are not the first: nothing more.
  loader.page(artistsPage(150, 101, 50));
  EXPECT_EQ(invalidations, 1);
  ASSERT_TRUE(test::settle(*master));
  EXPECT_EQ(master->state(), ListStateLoaded);

  // The digest covers the first page's ids, one after another.
  std::string ids;
  // The text runs "1234567891011" and so on up to "99100"; ids 101 to 150 came with the second
  // page and are not in it.
  for (int i = 1; i <= 100; ++i) ids += std::to_string(i);
  ASSERT_TRUE(YVArtists::storeList());
  EXPECT_EQ(YVAppState::getAppStateForKey(Value("ArtistCacheHash")), Value(getSHA1Hash(ids)));

  // The next run: the same first page flushes nothing, and the stored list
  // of the same count stands.
  YVArtists::releaseMaster();
  // With the digest gone from memory, the page below can match only through the stored
  // ArtistCacheHash, as after a restart.
  YVArtists::artistsClass().forgetDigest();
  // Clears the bits the first flush raised; left set, they would hide whether the next page raises
  // them again.
  server->setCacheInfo(0);
  auto next = YVArtists::artistsMaster();
  // No page has arrived yet, so the 150 rows come from the file.
  EXPECT_EQ(next->count(), 150u);
  loaders.last().page(artistsPage(150, 1, 100));
  EXPECT_EQ(invalidations, 1);
  EXPECT_EQ(server->cacheInfo(), 0u);
  // Complete, where the freshly loaded list ended as Loaded: the first page confirmed the stored
  // rows, and the remaining 50 need not be fetched.
  EXPECT_EQ(next->state(), ListStateComplete);

  // A changed first page: the caches go again, and the stored list of the
  // same count is replaced rather than kept.
  next->refreshList(YVBaseList::RefreshMode::Keep);
  // Ids 2 to 101 with the count still 150: the count alone would show no change, only the digest
  // does. The 150 stored rows give way to these 100, and the state goes back to More for the 50
  // still to come.
  loaders.last().page(artistsPage(150, 2, 100));
  EXPECT_EQ(invalidations, 2);
  EXPECT_EQ(next->count(), 100u);
  EXPECT_EQ(next->state(), ListStateMore);
}

TEST_F(LibraryFixture, TheDigestJoinsTheIdsWithoutSeparators) {
  // Ids 1 and 23 join to "123", and so do "12" and 3: numbers and texts join alike, and different
  // pages can share a digest.
  const Value a{{"artists_loop", Value::array({Value{{"id", 1}}, Value{{"id", 23}}})}};
  const Value b{{"artists_loop", Value::array({Value{{"id", "12"}}, Value{{"id", 3}}})}};
  EXPECT_EQ(YVArtists::digestOfPage(a), getSHA1Hash("123"));
  EXPECT_EQ(YVArtists::digestOfPage(a), YVArtists::digestOfPage(b));
  // A view of the master checks nothing: only the master's first page.
  auto master = YVArtists::artistsMaster();
  ListOwner owner;
  // The view has a criterion and gets its own loader, which is now the last one made; the page
  // below therefore reaches the view and not the master.
  auto genreArtists = YVArtists::initWithMaster(*master, Value{{"genre_id", 4}}, SortOrderArtflow, owner.action(), 10);
  loaders.last().page(artistsPage(3, 1, 3));
  EXPECT_EQ(invalidations, 0);
  EXPECT_EQ(genreArtists->cacheInfo(), 0u);
  EXPECT_EQ(loaders.last().command["params"]["genre_id"], 4);
}

TEST_F(LibraryFixture, AWakingRefreshReplacesTheHeadOfAnUnchangedMaster) {
  YVArtists::refreshMaster(YVBaseList::RefreshMode::ReplaceHead);  // no master: nothing
  auto master = YVArtists::artistsMaster();
  auto& loader = loaders.last();
  loader.page(artistsPage(3, 1, 3));
  ASSERT_TRUE(test::settle(*master));
  // Starts are compared as a difference, since the first load has already started this loader. The
  // refresh uses the same loader again, once.
  const int startsBefore = loader.starts;
  YVArtists::refreshMaster(YVBaseList::RefreshMode::ReplaceHead);
  EXPECT_EQ(loader.starts, startsBefore + 1);
  // The same artists, one renamed: the head is replaced in place.
  Value renamed = artistsPage(3, 1, 3);
  // The ids stay the same and so does the digest; the flush counted below is the one from the
  // first load.
  renamed["artists_loop"][0]["artist"] = "Renamed";
  loader.page(renamed);
  ASSERT_TRUE(test::settle(*master));
  EXPECT_EQ(master->count(), 3u);
  EXPECT_EQ(master->state(), ListStateComplete);
  EXPECT_EQ(invalidations, 1);
  // The list is sorted by artist, so the renamed entry may have left the first row; the whole list
  // is searched.
  bool found = false;
  for (const Value& a : master->theList()) found = found || a["artist"] == "Renamed";
  EXPECT_TRUE(found);
}

TEST_F(LibraryFixture, TheMastersTakeTheirStoredListsAsTheSwitchAndTheCacheBitsSay) {
  struct Case {
    const char* what;
    bool playlists;
    bool cachePlaylists;
    uint32_t cacheBits;
    bool storedTaken;
  };
  // A set bit means that the stored list is out of date: 4 for genres, 8 for playlists. 8 | 2
  // leaves bit 4 clear, so the genres are still taken. Playlists need the "cachePlaylists" switch
  // as well.
  const Case cases[] = {
      {"genres, bit clear", false, false, 0, true},
      {"genres, bit 4 set", false, false, 4, false},
      {"genres, only other bits", false, false, 8 | 2, true},
      {"playlists, switch unset", true, false, 0, false},
      {"playlists, switch on, bit clear", true, true, 0, true},
      {"playlists, switch on, bit 8 set", true, true, 8, false},
      {"playlists, switch on, bit 4 set", true, true, 4, true},
  };
  const std::vector<Value> genres = {{{"id", 1}, {"genre", "Jazz"}}, {{"id", 2}, {"genre", "Blues"}}};
  const std::vector<Value> playlists = {{{"id", 7}, {"playlist", "Road Trip"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the release the class would return the master of the case before, and the new bits
    // and switch would have no effect on it.
    YVGenres::releaseMaster();
    YVPlaylists::releaseMaster();
    store("YVCacheGenres", genres);
    store("YVCachePlaylists", playlists);
    if (c.cachePlaylists) {
      YVAppState::addAppState(Value("1"), Value("cachePlaylists"));
    } else {
      YVAppState::removeAppStateForKey(Value("cachePlaylists"));
    }
    // Set before the master is made, because that is when the stored list is taken or left.
    server->setCacheInfo(c.cacheBits);
    std::shared_ptr<YVBaseList> master;
    if (c.playlists) {
      master = YVPlaylists::playlistsMaster();
      EXPECT_EQ(loaders.last().command, (Value{{"cmd", Value::array({"playlists"})}, {"params", {{"tags", "us"}}}}));
      EXPECT_EQ(loaders.last().further, 300);
      EXPECT_EQ(master->sort(), SortOrderPlaylist);
    } else {
      master = YVGenres::genresMaster();
      EXPECT_EQ(loaders.last().command, (Value{{"cmd", Value::array({"genres"})}, {"params", {{"tags", "s"}}}}));
      EXPECT_EQ(loaders.last().further, 500);
      EXPECT_EQ(master->sort(), SortOrderGenre);
    }
    EXPECT_EQ(loaders.last().first, 100);
    // No page has been delivered in this case, so any rows can only be the stored ones.
    EXPECT_EQ(master->count() > 0, c.storedTaken);
    // The master is the class's until released.
    EXPECT_EQ(c.playlists ? YVPlaylists::playlistsMaster() : std::static_pointer_cast<YVBaseList>(YVGenres::genresMaster()),
              master);
  }
  // "cachePlaylists" is read, never written.
  YVAppState::removeAppStateForKey(Value("cachePlaylists"));
  // The last case left a master built with the switch on; a new one is needed to load and store
  // with the switch unset.
  YVPlaylists::releaseMaster();
  auto master = YVPlaylists::playlistsMaster();
  loaders.last().page(Value{{"count", 1}, {"playlists_loop", Value::array({playlists[0]})}});
  YVPlaylists::storeList();
  EXPECT_TRUE(YVAppState::getAppStateForKey(Value("cachePlaylists")).is_null());
}

TEST_F(LibraryFixture, PlaylistTracksLeaveOutElementsWithoutIdsAndStillComplete) {
  ListOwner owner;
  auto tracks = YVPlaylistTracks::initWithCriterion(Value{{"playlist_id", 5}}, SortOrderServer, owner.action(), 50);
  auto& loader = loaders.last();
  // The criterion joins the list's own tags in the parameters, and the command is made of two
  // words.
  EXPECT_EQ(loader.command, (Value{{"cmd", Value::array({"playlists", "tracks"})},
                                   {"params", {{"tags", "altesdK"}, {"playlist_id", 5}}}}));
  EXPECT_EQ(loader.loopKey, "playlisttracks_loop");
  EXPECT_EQ(loader.first, 100);
  EXPECT_EQ(loader.further, 300);

  // from and n count the server's elements, before any are dropped. An odd number in withoutId
  // yields a plain string and an even one an object without "id", so {3, 50} covers both kinds.
  auto page = [](int from, int n, std::vector<int> withoutId) {
    Value items = Value::array();
    for (int i = from; i < from + n; ++i) {
      if (std::find(withoutId.begin(), withoutId.end(), i) != withoutId.end()) {
        items.push_back(i % 2 ? Value("not a track") : Value{{"title", "No id"}});
      } else {
        items.push_back({{"id", i}, {"title", "Track " + std::to_string(i)}});
      }
    }
    return items;
  };
  // Three pages of 250 elements; the first two drop some.
  loader.page(Value{{"count", 250}, {"playlisttracks_loop", page(0, 100, {3, 50})}});
  // Two of the 250 promised elements are dropped, so the expected total falls to 248. Left at 250,
  // it would never be reached by the rows and the list would not complete.
  EXPECT_EQ(tracks->numentries(), 248);
  EXPECT_EQ(tracks->state(), ListStateMore);
  // The page starts at element 100 although the list holds 98 rows: positions follow the server's
  // numbering, drops included. The three pages give 98 + 99 + 50 = 247 rows.
  loader.page(Value{{"count", 250}, {"playlisttracks_loop", page(100, 100, {150})}});
  EXPECT_EQ(tracks->numentries(), 247);
  loader.page(Value{{"count", 250}, {"playlisttracks_loop", page(200, 50, {})}});
  EXPECT_EQ(tracks->count(), 247u);
  EXPECT_EQ(tracks->numentries(), 247);
  EXPECT_EQ(tracks->state(), ListStateLoaded);
  EXPECT_FALSE(YVRunningTasks::isRunningTask(tracks.get()));
  // Numbered blocks: 247 entries in blocks of 25.
  ASSERT_EQ(tracks->indexes().size(), 10u);
  // Nine full blocks cover rows 0 to 224, and the tenth holds the remaining 22.
  EXPECT_EQ(tracks->indexes()[9], (YVIndexElement{225, 22, "225"}));
  EXPECT_FALSE(tracks->metaIndex());

  // A new load counts its own drops from its first page on.
  tracks->refreshList(YVBaseList::RefreshMode::Keep);
  // Had the three earlier drops been carried over, the total would read 245. The 98 rows of this
  // page also replace the 247 old ones.
  loader.page(Value{{"count", 250}, {"playlisttracks_loop", page(0, 100, {3, 50})}});
  EXPECT_EQ(tracks->numentries(), 248);
  EXPECT_EQ(tracks->count(), 98u);

  // One page of 20 with two without "id": 18 rows, 18 expected, complete.
  auto short20 = YVPlaylistTracks::initWithCriterion(Value{{"playlist_id", 6}}, SortOrderServer, owner.action(), 50);
  loaders.last().page(Value{{"count", 20}, {"playlisttracks_loop", page(0, 20, {4, 9})}});
  EXPECT_EQ(short20->count(), 18u);
  EXPECT_EQ(short20->numentries(), 18);
  EXPECT_EQ(short20->state(), ListStateLoaded);
  // Its refresh with the count unchanged keeps the rows.
  short20->refreshList(YVBaseList::RefreshMode::ReplaceHead);
  // The server says 20 again while the list holds 18 rows; the two drops have to be taken off here
  // too, or the unchanged list would seem to have a new count.
  loaders.last().page(Value{{"count", 20}, {"playlisttracks_loop", page(0, 20, {4, 9})}});
  ASSERT_TRUE(test::settle(*short20));
  EXPECT_EQ(short20->count(), 18u);
  EXPECT_EQ(short20->state(), ListStateComplete);
}

struct FolderFixture : LibraryFixture {
  static Value entry(int id, const char* type, const std::string& name) {
    return {{"id", id}, {"type", type}, {"filename", name}};
  }
};

TEST_F(FolderFixture, PagesAreAnalysedAndTheirTracksNumberedAcrossPages) {
  ListOwner owner;
  auto folder = YVMusicFolder::initWithCriterion(Value{{"folder_id", 3}}, SortOrderFilename, owner.action(), 100);
  auto& loader = loaders.last();
  EXPECT_EQ(loader.command, (Value{{"cmd", Value::array({"musicfolder"})}, {"params", {{"tags", "s"}, {"folder_id", 3}}}}));
  EXPECT_EQ(loader.loopKey, "folder_loop");
  EXPECT_EQ(loader.first, 100);
  EXPECT_EQ(loader.further, 500);
  // The junk string is one of the 8 promised elements: five come here and three with the next
  // page. The flags and the track count are already right after this first page, before the list
  // is complete.
  loader.page(Value{{"count", 8},
                    {"folder_loop", Value::array({entry(1, "track", "a.mp3"), entry(2, "folder", "Sub"),
                                                  entry(3, "track", "b.mp3"), Value("junk"),
                                                  entry(4, "text", "Note")})}});
  EXPECT_TRUE(folder->hasImages());
  EXPECT_TRUE(folder->hasSubfolders());
  EXPECT_EQ(folder->playableTracks(), 2u);
  EXPECT_EQ(folder->sort(), SortOrderFilename);
  // The two tracks here go on from 2 to 3 and 4; the playlist between them takes no number.
  loader.page(Value{{"count", 8},
                    {"folder_loop", Value::array({entry(5, "track", "c.mp3"), entry(6, "playlist", "p.m3u"),
                                                  entry(7, "track", "d.mp3")})}});
  ASSERT_TRUE(test::settle(*folder));
  EXPECT_EQ(folder->playableTracks(), 4u);
  std::vector<int> numbers;
  for (const Value& e : folder->theList()) {
    // The type is asked of objects only, since the list may hold the junk string too.
    if (e.is_object() && e.value("type", "") == "track") numbers.push_back(intForKey(e, "playlistIndex"));
  }
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
  // With a subfolder present the folder is sorted by file name and has the letter index; the
  // tracks-only folder below gets another one.
  EXPECT_EQ(folder->indexArray(), YVBaseList::letterIndexArray());

  // A new load starts over: a folder of tracks only keeps the server's
  // order in blocks of 25, one "." each.
  folder->refreshList(YVBaseList::RefreshMode::Reload);
  Value tracks = Value::array();
  for (int i = 0; i < 30; ++i) tracks.push_back(entry(100 + i, "track", "t" + std::to_string(i)));
  // The subfolder flag and the track count start again, 30 and not 34. Without subfolders the sort
  // changes from the requested file name to the server's order, and 30 rows make a block of 25 and
  // one of 5.
  loader.page(Value{{"count", 30}, {"folder_loop", tracks}});
  EXPECT_FALSE(folder->hasSubfolders());
  EXPECT_EQ(folder->playableTracks(), 30u);
  EXPECT_EQ(folder->sort(), SortOrderServer);
  EXPECT_EQ(folder->indexes(), (std::vector<YVIndexElement>{{0, 25, "0"}, {25, 5, "25"}}));
  EXPECT_EQ(folder->indexArray(), (std::vector<std::string>{".", "."}));
  // Row 26 is the 27th track: rows count from 0 and track numbers from 1, begun anew by the
  // reload.
  EXPECT_EQ(intForKey(*folder->entryForRow(26), "playlistIndex"), 27);

  // An empty folder has no sections.
  auto empty = YVMusicFolder::initWithCriterion(Value{{"folder_id", 4}}, SortOrderFilename, owner.action(), 100);
  loaders.last().page(Value{{"count", 0}, {"folder_loop", Value::array()}});
  EXPECT_EQ(empty->playableTracks(), 0u);
  // Either form of empty will do, no section at all or a first one with no rows; the emptiness
  // check comes first so that element 0 is read only if it exists.
  EXPECT_TRUE(empty->indexes().empty() || empty->indexes()[0].count == 0);
}

TEST_F(FolderFixture, FileNamesKeepTheirLeadingWords) {
  // Makes "The" a word that sorting by name may skip; without it the test could not tell file
  // names from other names.
  server->updateServerCallback(Value{{"ignoredarticles", "The"}});
  ListOwner owner;
  auto folder = YVMusicFolder::initWithCriterion(Value(), SortOrderFilename, owner.action(), 100);
  Value items = Value::array();
  // A subfolder is needed for the letter index, as a folder of tracks alone stays in the server's
  // order. With 28 tracks and two folders the page brings the 30 entries it promises.
  items.push_back(entry(1, "folder", "Sub"));
  for (int i = 0; i < 28; ++i) items.push_back(entry(10 + i, "track", "Alpha " + std::to_string(i)));
  items.push_back(entry(50, "folder", "The Zoo"));
  loaders.last().page(Value{{"count", 30}, {"folder_loop", items}});
  ASSERT_TRUE(test::settle(*folder));
  // "The Zoo" is filed under its first letter; with the article skipped it would stand under Z,
  // where nothing else in this folder belongs.
  EXPECT_TRUE(folder->hasSectionForKey("T"));
  EXPECT_FALSE(folder->hasSectionForKey("Z"));
}

}  // namespace
}  // namespace yarvo
