// The artists, genres and playlists screens: what an artist row and "All
// Albums" open (a table of the server's genre preference, the genre in the
// criterion and the album order), the masters' timers and a server change,
// disclosures, the single artist opening by itself, the playlists reloaded
// on every return, and the playlist menu's delete entry.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BrowseUiTestSupport.h"
#include "browse/YVArtists.h"
#include "browse/YVGenres.h"
#include "browse/YVPlaylists.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVAlbums.h"
#include "browse/ui/BVArtists.h"
#include "browse/ui/BVGenres.h"
#include "browse/ui/BVPlaylists.h"
#include "browse/ui/BVPlaylistsTracks.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "server/config/YVCloudService.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// Makes n artist entries with ids from 100 and names led by a letter that runs from A to Z and
// then starts again: entry 27 is id 127, "B Artist 27". With textkeys each entry also carries that
// letter as its textkey. The tests below rely on entry 0 being id 100, "A Artist 0".
std::vector<Value> artistEntries(int n, bool textkeys = false) {
  std::vector<Value> out;
  for (int i = 0; i < n; ++i) {
    Value a{{"id", 100 + i}, {"artist", std::string(1, static_cast<char>('A' + i % 26)) + " Artist " + std::to_string(i)}};
    if (textkeys) a["textkey"] = std::string(1, static_cast<char>('A' + i % 26));
    out.push_back(a);
  }
  return out;
}

struct LibraryScreensFixture : test::BrowseUiFixture {
  void setGenreFilterOff(bool off) { server->updateServerCallback(Value{{"noGenreFilter", off ? 1 : 0}}); }

  // The root Artists screen on its loaded master.
  std::shared_ptr<BVArtists> rootArtists(int n, bool textkeys = false) {
    auto screen = BVArtists::initWithRootTitle(std::nullopt, Value());
    // Makes the master at once instead of waiting for its timer, 11 seconds in the timers' test
    // below. Its loader is then the newest, so last() answers the right one; a loader made in
    // between would take the page instead.
    screen->initMasterTable();
    loaders.last().page(Value{{"count", n}, {"artists_loop", artistEntries(n, textkeys)}});
    test::settle(*screen->myList());
    return screen;
  }
  // A screen with a criterion needs no initMasterTable: its loader is there as soon as it is made.
  // The genre_id 4 given here is the one the table below looks for in the criteria a tap passes
  // on.
  std::shared_ptr<BVArtists> genreArtists(int n) {
    auto screen = BVArtists::initWithTitle("Jazz", Value{{"genre_id", 4}}, SortOrderArtflow);
    loaders.last().page(Value{{"count", n}, {"artists_loop", artistEntries(n)}});
    test::settle(*screen->myList());
    return screen;
  }
  BVAlbums* topAlbums() const { return nav ? dynamic_cast<BVAlbums*>(nav->topViewController()) : nullptr; }
};

// Each case sets the preference and the stored album order, makes a fresh screen, taps one row and
// reads the albums screen that opens. The table holds two rules. The genre leaves an artist's
// criterion only when the server has noGenreFilter set, while All Albums keeps it either way. And
// albumsortAlbum turns both SortOrderYearAlbum for an artist and SortOrderArtflow for All Albums
// into SortOrderAlbum.
TEST_F(LibraryScreensFixture, AnArtistRowAndAllAlbumsOpenTheAlbumsTheGenreAndTheOrderAsk) {
  struct Case {
    const char* what;
    bool genreScreen;
    bool noGenreFilter;
    bool allAlbums;
    bool byName;
    Value criterion;
    int32_t sort;
  };
  const Value artist{{"artist_id", 100}};
  const Value artistInGenre{{"artist_id", 100}, {"genre_id", 4}};
  const Value genre{{"genre_id", 4}};
  const Case cases[] = {
      {"root, artist", false, false, false, false, artist, SortOrderYearAlbum},
      {"root, artist, by name", false, false, false, true, artist, SortOrderAlbum},
      {"root, all albums", false, false, true, false, Value(), SortOrderArtflow},
      {"root, all albums, by name", false, true, true, true, Value(), SortOrderAlbum},
      {"genre, artist", true, false, false, false, artistInGenre, SortOrderYearAlbum},
      {"genre, artist, server drops the genre", true, true, false, false, artist, SortOrderYearAlbum},
      {"genre, all albums", true, false, true, false, genre, SortOrderArtflow},
      {"genre, all albums, server drops the genre", true, true, true, true, genre, SortOrderAlbum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setGenreFilterOff(c.noGenreFilter);
    // The entry would carry over from the case before unless it is removed, so both branches act.
    // The value comes first and the key second.
    if (c.byName) {
      YVAppState::addAppState(Value("1"), Value("albumsortAlbum"));
    } else {
      YVAppState::removeAppStateForKey(Value("albumsortAlbum"));
    }
    // Drops the artists master of the case before, so that initMasterTable has a new one to make
    // and last() is that one's loader.
    YVArtists::releaseMaster();
    std::shared_ptr<BVArtists> screen = c.genreScreen ? genreArtists(3) : rootArtists(3);
    show(screen);
    screen->didSelectRowAtIndexPath(*screen->tableView(), c.allAlbums ? IndexPath{0, 0} : IndexPath{1, 0});
    settleUi();
    BVAlbums* albums = topAlbums();
    ASSERT_TRUE(albums);
    EXPECT_EQ(albums->criterion(), c.criterion);
    EXPECT_EQ(albums->sortOrder(), c.sort);
    EXPECT_EQ(albums->kind(), BVAlbums::Kind::Criterion);
    EXPECT_EQ(albums->listTitle(), c.allAlbums ? "All Albums" : "A Artist 0");
    // The offset item depends on the criterion: the root's All Albums, with a null criterion, has
    // none, while the other cases have one.
    EXPECT_EQ(albums->offsetItem(), c.criterion.is_object());
  }
  YVAppState::removeAppStateForKey(Value("albumsortAlbum"));
  setGenreFilterOff(false);
}

TEST_F(LibraryScreensFixture, AllAlbumsOfAMasterInTheServersOrderOpensTheSortedAlbums) {
  auto screen = rootArtists(30, true);
  EXPECT_EQ(screen->myList()->sort(), SortOrderTextkey);
  show(screen);
  screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 0});
  settleUi();
  ASSERT_TRUE(topAlbums());
  EXPECT_EQ(topAlbums()->kind(), BVAlbums::Kind::Sorted);
  EXPECT_EQ(topAlbums()->myList(), std::static_pointer_cast<YVBaseList>(YVSortedAlbums::masterList()));
}

TEST_F(LibraryScreensFixture, RowsDiscloseUpToTwentyFiveArtistsAndNoneFrom26) {
  for (int n : {25, 26}) {
    SCOPED_TRACE(n);
    YVArtists::releaseMaster();
    auto screen = rootArtists(n);
    show(screen);
    TableViewCell* row = screen->tableView()->cellForRowAtIndexPath({1, 0});
    // For 26 artists the first look-up is thrown away and the loop takes the first of sections 1
    // to 27 that has a cell in row 0. The check so holds however the list splits its artists into
    // sections; the same search serves 25 artists if section 1 gives no cell.
    if (n == 26) row = nullptr;
    for (int s = 1; s < 28 && !row; ++s) row = screen->tableView()->cellForRowAtIndexPath({s, 0});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->accessoryType(), n == 25 ? TableViewCellAccessoryType::DisclosureIndicator
                                            : TableViewCellAccessoryType::None);
    // "All Albums" on top, the title as its label.
    TableViewCell* special = screen->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(special);
    auto* label = dynamic_cast<Label*>(special->viewWithTag(BVBase::kSpecialLabelTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "All Albums");
    // The label's y is (46 - 1 - 30) / 2.0 = 7.5; the 2.0 matters, as whole-number division would
    // give 7.
    EXPECT_EQ(label->frame(), Rect(10, (46 - 1 - 30) / 2.0, 275, 30));
  }
}

TEST_F(LibraryScreensFixture, ASingleArtistOpensItsAlbumsByItself) {
  auto root = genreArtists(3);
  show(root);
  // The list is filled before the push, so the screen already knows that it holds one artist when
  // it appears.
  auto single = BVArtists::initWithTitle("Bebop", Value{{"genre_id", 5}}, SortOrderArtflow);
  loaders.last().page(Value{{"count", 1}, {"artists_loop", artistEntries(1)}});
  test::settle(*single->myList());
  push(single);
  advance(1);
  ASSERT_TRUE(topAlbums());
  EXPECT_EQ(topAlbums()->criterion(), (Value{{"artist_id", 100}, {"genre_id", 5}}));
  // Opening by itself asks for SortOrderAlbum, while a tapped artist row in the table above gets
  // SortOrderYearAlbum unless albumsortAlbum is stored.
  EXPECT_EQ(topAlbums()->sortOrder(), SortOrderAlbum);
  EXPECT_EQ(single->getElementForIndexPath({1, 0}), "artist_id:100");
  EXPECT_EQ(single->itemName4IndexPath({1, 0}), "A Artist 0");
}

TEST_F(LibraryScreensFixture, TheMastersComeByTheirTimersAndGoAfterAServerChange) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<BVBase>()> make;
    std::function<std::shared_ptr<YVBaseList>()> master;
    // Seconds from making the screen to its master. The loop looks half a second before and half a
    // second after: for artists no master at 10.5 s, one at 11.5 s.
    double delay;
  };
  const Case cases[] = {
      {"artists", [] { return BVArtists::initWithRootTitle(std::nullopt, Value()); },
       [] { return std::static_pointer_cast<YVBaseList>(YVArtists::masterList()); }, 11},
      {"genres", [] { return BVGenres::initWithRootTitle(std::nullopt, Value()); },
       [] { return std::static_pointer_cast<YVBaseList>(YVGenres::masterList()); }, 29},
      {"playlists", [] { return BVPlaylists::initWithRootTitle(std::nullopt, Value()); },
       [] { return std::static_pointer_cast<YVBaseList>(YVPlaylists::masterList()); }, 37},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before ended on the cloud service, so the fixture's server is put back first. The
    // second that passes takes a release asked for by that change out of the way before the new
    // screen's delay is measured.
    YVServer::setCurrentServer(server);
    advance(1);
    auto screen = c.make();
    advance(c.delay - 0.5);
    EXPECT_FALSE(c.master());
    advance(1);
    const auto made = c.master();
    ASSERT_TRUE(made);
    // The tab shown: the screen takes the master the timer made.
    show(screen);
    EXPECT_EQ(screen->myList(), made);
    EXPECT_TRUE(screen->isMaster());

    // Another local server: released after 0.1 s, made again later.
    auto other = YVServer::initWithURLString("127.0.0.1:9401");
    YVServer::setCurrentServer(other);
    // The screen lets go of its list at once, while the master itself stays until the delayed
    // release: still there after 0.05 s, gone at 0.15 s.
    EXPECT_FALSE(screen->myList());
    advance(0.05);
    EXPECT_EQ(c.master(), made);
    advance(0.1);
    EXPECT_FALSE(c.master());
    advance(c.delay);
    ASSERT_TRUE(c.master());
    // made still holds the old list, so the new one cannot get its address by chance and the
    // comparison is a true test of a new object.
    EXPECT_NE(c.master(), made);

    // A server without a library: released, nothing armed.
    setenv("YARVO_CLOUD_BASE_URL", "http://127.0.0.1:9455/", 1);
    auto cloud = YVCloudService::init();
    unsetenv("YARVO_CLOUD_BASE_URL");
    ASSERT_TRUE(cloud);
    EXPECT_FALSE(cloud->hasMyMusic());
    YVServer::setCurrentServer(cloud);
    advance(0.2);
    EXPECT_FALSE(c.master());
    // 40 seconds outlast the longest delay in the table, 37 for playlists, so a timer armed for
    // one of the three masters would have fired by now.
    advance(40);
    EXPECT_FALSE(c.master());
    window->setRootViewController(nullptr);
    nav.reset();
  }
  YVServer::setCurrentServer(server);
}

// A release that a server change asked for belongs to the model it was
// asked of: when that model has gone (a test's context, in a test program),
// it does not reach the model made next.
TEST_F(LibraryScreensFixture, AReleaseAskedBeforeTheModelWentLeavesTheNextModelsMaster) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<BVBase>()> make;
    std::function<std::shared_ptr<YVBaseList>()> makeMaster;
    std::function<std::shared_ptr<YVBaseList>()> master;
  };
  const Case cases[] = {
      {"artists", [] { return BVArtists::initWithRootTitle(std::nullopt, Value()); },
       [] { return std::static_pointer_cast<YVBaseList>(YVArtists::artistsMaster()); },
       [] { return std::static_pointer_cast<YVBaseList>(YVArtists::masterList()); }},
      {"genres", [] { return BVGenres::initWithRootTitle(std::nullopt, Value()); },
       [] { return std::static_pointer_cast<YVBaseList>(YVGenres::genresMaster()); },
       [] { return std::static_pointer_cast<YVBaseList>(YVGenres::masterList()); }},
      {"playlists", [] { return BVPlaylists::initWithRootTitle(std::nullopt, Value()); },
       [] { return std::static_pointer_cast<YVBaseList>(YVPlaylists::playlistsMaster()); },
       [] { return std::static_pointer_cast<YVBaseList>(YVPlaylists::masterList()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto screen = c.make();
    show(screen);
    YVServer::setCurrentServer(YVServer::initWithURLString("127.0.0.1:9402"));  // asks for the release
    // No time passes between the server change and this line, so the release, due after 0.1 s, is
    // still pending when the context goes. The empty function asks for no change to the options.
    test::remakeModelContext(std::function<void(ModelContext::Options&)>());
    const auto next = c.makeMaster();
    ASSERT_TRUE(next);
    // One second is well past the 0.1 s of the old release. If that still reached the new model,
    // masterList would no longer return next.
    advance(1);
    EXPECT_EQ(c.master(), next);
    window->setRootViewController(nullptr);
    nav.reset();
    screen.reset();
  }
}

TEST_F(LibraryScreensFixture, TheGenresTimerReturnsTheMasterMadeEarlierAndARowOpensItsArtists) {
  auto screen = BVGenres::initWithRootTitle(std::string("Styles"), Value());
  screen->initMasterTable();
  const auto early = YVGenres::masterList();
  ASSERT_TRUE(early);
  // 30 seconds take the genres timer past its 29. It must hand back the master made early by
  // initMasterTable; a second one would leave the screen with a list that masterList no longer
  // returns.
  advance(30);
  EXPECT_EQ(YVGenres::masterList(), early);
  loaders.last().page(Value{{"count", 2},
                            {"genres_loop", Value::array({Value{{"id", 4}, {"genre", "Jazz"}},
                                                          Value{{"id", 5}, {"genre", "Blues"}}})}});
  test::settle(*early);
  show(screen);
  EXPECT_EQ(screen->listTitle(), "Styles");
  TableViewCell* row = screen->tableView()->cellForRowAtIndexPath({0, 1});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->textLabel()->text(), "Jazz");
  EXPECT_EQ(row->accessoryType(), TableViewCellAccessoryType::DisclosureIndicator);
  EXPECT_EQ(screen->getElementForIndexPath({0, 1}), "genre_id:4");
  screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 1});
  settleUi();
  auto* artists = dynamic_cast<BVArtists*>(nav->topViewController());
  ASSERT_TRUE(artists);
  EXPECT_EQ(artists->criterion(), (Value{{"genre_id", 4}}));
  EXPECT_EQ(artists->sortOrder(), SortOrderArtflow);
  EXPECT_EQ(artists->listTitle(), "Jazz");
  EXPECT_TRUE(artists->offsetItem());
}

// Starts each test with the playlists master made and its two entries loaded, but the screen not
// shown yet, because the first showing and a later return behave differently.
struct PlaylistsFixture : LibraryScreensFixture {
  std::shared_ptr<BVPlaylists> screen;
  void SetUp() override {
    LibraryScreensFixture::SetUp();
    screen = BVPlaylists::initWithRootTitle(std::nullopt, Value());
    screen->initMasterTable();
    loaders.last().page(Value{{"count", 2},
                              {"playlists_loop", Value::array({Value{{"id", 7}, {"playlist", "Road Trip"}},
                                                               Value{{"id", 8}, {"playlist", "Sunday"}}})}});
    test::settle(*screen->myList());
  }
};

TEST_F(PlaylistsFixture, EveryReturnReloadsThePlaylists) {
  // A reload starts this same loader again instead of making another, so the reference stays good
  // and starts counts the reloads.
  auto& loader = loaders.last();
  const int starts = loader.starts;
  show(screen);
  // The first showing starts nothing, as the list has just been loaded; shownBefore is set after
  // it, and the return after the pop adds the one start.
  EXPECT_EQ(loader.starts, starts);
  EXPECT_TRUE(screen->shownBefore());
  screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 0});
  settleUi();
  auto* tracks = dynamic_cast<BVPlaylistsTracks*>(nav->topViewController());
  ASSERT_TRUE(tracks);
  EXPECT_EQ(tracks->criterion(), (Value{{"playlist_id", 7}}));
  EXPECT_EQ(tracks->sortOrder(), SortOrderServer);
  EXPECT_EQ(tracks->listTitle(), "Road Trip");
  nav->popViewControllerAnimated(false);
  settleUi();
  EXPECT_EQ(loader.starts, starts + 1);
  // One was deleted meanwhile: it goes.
  loader.page(Value{{"count", 1}, {"playlists_loop", Value::array({Value{{"id", 8}, {"playlist", "Sunday"}}})}});
  test::settle(*screen->myList());
  EXPECT_EQ(screen->myList()->count(), 1u);
  EXPECT_EQ(screen->itemName4IndexPath({0, 0}), "Sunday");
}

TEST_F(PlaylistsFixture, AHeldPlaylistOffersItsDeletionUnlessPartyModeBlocksPlay) {
  // This flag picks the kind of menu: Typed with it, Generated without it, as the last part of the
  // test shows.
  server->setCanContextMenu(true);
  show(screen);
  screen->directPlayWithIndexPath({0, 0});
  ASSERT_EQ(menus.size(), 1u);
  const auto& menu = menus[0]->menu;
  EXPECT_EQ(menu.kind, browse::ContextMenuRequest::Kind::Typed);
  EXPECT_EQ(menu.itemType, "playlist");
  EXPECT_EQ(menu.title, "Playlist Info");
  EXPECT_EQ(menu.itemTitle, "Road Trip");
  // The id goes out as the text "7" although the loaded entry holds the number 7; buildParent at
  // the end keeps the number.
  EXPECT_EQ(menu.item, (Value{{"playlist_id", "7"}}));
  ASSERT_EQ(menu.customItems.size(), 1u);
  EXPECT_EQ(menu.customItems[0]["text"], "Delete Playlist\nRoad Trip");
  EXPECT_EQ(menu.customItems[0]["actions"],
            (Value{{"go", {{"cmd", Value::array({"jiveplaylists", "delete"})},
                           {"params", {{"menu", "track"}, {"menu_all", "1"}, {"isContextMenu", "1"},
                                       {"playlist_id", "7"}}}}}}));
  // No look-up entry, and none to delete while party mode blocks play.
  YVAppState::addAppState(Value(true), Value("partyModeEnabled"));
  screen->directPlayWithIndexPath({0, 1});
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_TRUE(menus[1]->menu.customItems.empty());
  // An older server: its own menu, without our entry.
  YVAppState::removeAppStateForKey(Value("partyModeEnabled"));
  server->setCanContextMenu(false);
  screen->directPlayWithIndexPath({0, 0});
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(menus[2]->menu.kind, browse::ContextMenuRequest::Kind::Generated);
  EXPECT_TRUE(menus[2]->menu.customItems.empty());
  EXPECT_EQ(BVPlaylists::buildParent(Value{{"id", 7}, {"playlist", "Road Trip"}}),
            (Value{{"text", "Road Trip"}, {"object", "playlist"}, {"params", {{"playlist_id", 7}}}}));
}

}  // namespace
}  // namespace yarvo
