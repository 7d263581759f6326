// The album screens: the prefetch of artwork ahead of the scrolling, the
// arrival of an image in its row, New Music's one page and its headers,
// the clean criterion, the root screen's master and a server change, and
// what a row opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BrowseUiTestSupport.h"
#include "browse/YVAlbumArtwork.h"
#include "browse/YVAlbums.h"
#include "browse/YVNewMusic.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/AVCellList.h"
#include "browse/ui/BVAlbums.h"
#include "browse/ui/BVAlbumsPrefetch.h"
#include "browse/ui/BVNewMusic.h"
#include "browse/ui/BrowseScreens.h"
#include "shell/ScreenRequest.h"
#include "platform/foundation/Paths.h"
#include "platform/net/Image.h"
#include "platform/ui/NavigationItem.h"
#include "settings/ui/YVImageControl.h"
#include "server/YVRunningTasks.h"
#include "support/TestHome.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// Rows come back in the order they are asked for, so going up the first is larger than the last:
// 20 down to 6 is fifteen rows. The frontier ends on the last row asked.
TEST(AlbumsPrefetch, AsksTheNextFifteenRowsInTheScrollingDirection) {
  struct Case {
    const char* what;
    int32_t previous;
    int32_t frontier;
    int32_t row;
    int32_t count;
    int32_t first;
    int32_t last;
    int32_t frontierAfter;
  };
  // The start is the frontier when that lies near and ahead, otherwise the row next to the
  // configured one. With row 11 after row 10, frontier 20 gives 20 to 34, while frontier 40 gives
  // 12 to 26. Both ends of the list cut the run short: row 990 of 1000 gives only 991 to 999.
  const Case cases[] = {
      {"down, frontier near", 10, 20, 11, 1000, 20, 34, 34},
      {"down, frontier far", 10, 40, 11, 1000, 12, 26, 26},
      {"up, frontier behind", 6, 20, 5, 1000, 4, 0, 0},
      {"up, frontier near", 30, 20, 29, 1000, 20, 6, 6},
      {"down near the end", 0, 0, 990, 1000, 991, 999, 999},
      {"three albums", 0, 0, 1, 3, 2, 2, 2},
      {"same row counts as up", 7, 50, 7, 100, 6, 0, 0},
      {"up, continuing from the frontier", 7, 0, 7, 100, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous row and the frontier are static state that outlives a call, so each case sets
    // both; otherwise it would go on from where the case before it ended.
    BVAlbumsPrefetch::reset(c.previous, c.frontier);
    const auto rows = BVAlbumsPrefetch::rowsAfterConfiguring(c.row, c.count);
    // Must stop the test here, because front() and back() on an empty vector are undefined.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), c.first);
    EXPECT_EQ(rows.back(), c.last);
    EXPECT_EQ(BVAlbumsPrefetch::frontier(), c.frontierAfter);
    EXPECT_EQ(BVAlbumsPrefetch::lastRow(), c.row);
    for (int32_t r : rows) {
      EXPECT_GE(r, 0);
      EXPECT_LT(r, c.count);
    }
  }
  // At the last row of a list nothing lies ahead.
  BVAlbumsPrefetch::reset(1, 0);
  // Row 2 after row 1 goes down, and the next row would be 3, which a list of three does not have.
  EXPECT_TRUE(BVAlbumsPrefetch::rowsAfterConfiguring(2, 3).empty());
}

struct AlbumsFixture : test::BrowseUiFixture {
  // Ids count up from the given start. Adding 1000 keeps the names at four digits for the sizes
  // used here, so alphabetic order is also id order: albums(4) gives "Album 1001" to "Album 1004"
  // with ids 1 to 4.
  static std::vector<Value> albums(int n, int from = 1) {
    std::vector<Value> out;
    for (int i = from; i < from + n; ++i) {
      out.push_back({{"id", i}, {"album", "Album " + std::to_string(1000 + i)}, {"artist", "A"},
                     {"artwork_track_id", std::to_string(5000 + i)}});
    }
    return out;
  }
};

TEST_F(AlbumsFixture, AnArrivedImageGoesToTheRowThatShowsItsAlbumOnly) {
  auto screen = BVAlbums::initWithTitle("Artist", Value{{"artist_id", 7}}, SortOrderAlbum);
  // Answers the request that making the screen has just caused. This has to come before another
  // screen is made, since last() would then mean a different loader.
  loaders.last().page(Value{{"count", 4}, {"albums_loop", albums(4)}});
  test::settle(*screen->myList());
  show(screen);
  auto* second = dynamic_cast<AVCellList*>(screen->tableView()->cellForRowAtIndexPath({1, 1}));
  auto* third = dynamic_cast<AVCellList*>(screen->tableView()->cellForRowAtIndexPath({1, 2}));
  ASSERT_TRUE(second && third);
  // The row's artwork goes by the album's id as text, not by its artwork_track_id, which is "5002"
  // here. Row 1 of section 1 is the second album, as section 0 holds the special row.
  EXPECT_EQ(second->currentArtworkString(), "2");
  EXPECT_EQ(second->textLines(), (std::vector<std::string>{"Album 1002", "A", ""}));
  // Taken before the announcement, so that the end of the test can tell an untouched neighbour
  // from one that was given the image too.
  const auto before = third->artwork()->image();
  const auto image = platform::Image::decode(platform::files::read(test::fixturePath("cover-4x3.png")).value_or(""));
  ASSERT_TRUE(image);
  // The last argument is the key that decides which row takes the image; it equals the second
  // row's artwork string and no other row's.
  screen->announceImageLoaded(image, 0, "2");
  EXPECT_EQ(second->artwork()->image().pixelWidth(), 4);
  EXPECT_TRUE(third->artwork()->image().isSameImage(before));
}

TEST_F(AlbumsFixture, NewMusicTakesOnePageThatCompletesItsList) {
  server->updateServerCallback(Value{{"browseagelimit", 700}});
  auto screen = BVNewMusic::initWithRootTitle(std::nullopt, Value());
  show(screen);
  EXPECT_EQ(screen->navigationItem()->title(), "New Music");
  auto& loader = loaders.last();
  // Although browseagelimit is 700, the request is expected to stop at 500, and the -1 below
  // stands where a further page size would be.
  EXPECT_EQ(loader.first, 500);
  EXPECT_EQ(loader.further, -1);
  EXPECT_EQ(loader.command["params"]["sort"], "new");
  auto page = albums(500);
  // The 501st entry has no id and must not be counted: the list still ends with 500.
  page.push_back({{"album", "No id"}});
  loader.page(Value{{"count", 701}, {"albums_loop", page}});
  const auto& list = screen->myList();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->count(), 500u);
  EXPECT_EQ(list->numentries(), 500);
  // The server reports 701 albums but the list holds 500. It must count as loaded all the same,
  // with no task left running, or it would wait for a page that is not asked for.
  EXPECT_EQ(list->state(), ListStateLoaded);
  EXPECT_FALSE(YVRunningTasks::isRunningTask(list.get()));
  // A repeated load bringing as many keeps them.
  list->refreshList(YVBaseList::RefreshMode::Keep);
  // The repeated load is answered through the same loader reference, so the refresh must go on
  // using that loader.
  loader.page(Value{{"count", 900}, {"albums_loop", albums(500, 2000)}});
  EXPECT_EQ(list->state(), ListStateComplete);
  // The second page's ids start at 2000, so id 1 in the first row shows that the old entries
  // stayed.
  EXPECT_EQ((*list->entryForRow(0))["id"], 1);
  EXPECT_FALSE(YVRunningTasks::isRunningTask(list.get()));
}

TEST_F(AlbumsFixture, NewMusicHeadsItsSectionsFromTheSecondOnAboveFiftyAlbums) {
  auto screen = BVNewMusic::initWithRootTitle(std::string("Latest"), Value());
  show(screen);
  loaders.last().page(Value{{"count", 60}, {"albums_loop", albums(60)}});
  TableView& table = *screen->tableView();
  // Section 0 begins at album 0 and has no header. Every 25 albums start a section, so 60 albums
  // make sections at 0, 25 and 50; a fourth would start at 75, past the end.
  EXPECT_EQ(screen->titleForHeaderInSection(table, 0), "");
  EXPECT_EQ(screen->titleForHeaderInSection(table, 1), "25");
  EXPECT_EQ(screen->titleForHeaderInSection(table, 2), "50");
  EXPECT_EQ(screen->titleForHeaderInSection(table, 3), "");
  EXPECT_FALSE(screen->offsetItem());
  // Fifty albums: no headers.
  auto fifty = BVNewMusic::initWithRootTitle(std::nullopt, Value());
  push(fifty);
  loaders.last().page(Value{{"count", 50}, {"albums_loop", albums(50)}});
  // The limit is exclusive: with exactly 50 albums, the section that starts at 25 stays without
  // its header.
  EXPECT_EQ(fifty->titleForHeaderInSection(*fifty->tableView(), 1), "");
  // The server flushed its caches: every New Music screen loads anew.
  const size_t made = loaders.made.size();
  // Calls this one screen's handler directly, so exactly one loader is added to the number taken
  // before.
  screen->notifyCacheInvalidated(platform::Notification{});
  EXPECT_EQ(loaders.made.size(), made + 1);
}

TEST_F(AlbumsFixture, ACleanCriterionAsksWithEverythingButPlaysWithItsOwnKeys) {
  const Value criterion = {{"artist_id", 3}, {"menu", "track"}};
  auto screen = BVAlbums::initWithTitle("Artist", criterion, SortOrderAlbum, true);
  // The request carries the whole criterion, "menu" included, while criterion() below keeps only
  // the part that is passed on when something is opened or played.
  EXPECT_EQ(loaders.last().command["params"]["artist_id"], 3);
  EXPECT_EQ(loaders.last().command["params"]["menu"], "track");
  EXPECT_EQ(screen->criterion(), (Value{{"artist_id", 3}}));
  // When no key survives, the result is a null value, not an empty object.
  EXPECT_EQ(BVAlbums::cleanCriterion(Value{{"menu", "x"}}), Value());
  // Here genre_id, year and compilation are kept and "x" is dropped.
  EXPECT_EQ(BVAlbums::cleanCriterion(Value{{"year", 1999}, {"compilation", 1}, {"genre_id", 2}, {"x", 1}}),
            (Value{{"genre_id", 2}, {"year", 1999}, {"compilation", 1}}));
  loaders.last().page(Value{{"count", 3}, {"albums_loop", albums(3)}});
  test::settle(*screen->myList());
  show(screen);
  // "All Songs": every track of the artist, by album, number and title.
  screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 0});
  settleUi();
  BVTracks* all = topTracks();
  ASSERT_TRUE(all);
  EXPECT_EQ(all->criterion(), (Value{{"artist_id", 3}}));
  EXPECT_EQ(all->sortOrder(), SortOrderAlbumTracknum);
  // The server is asked for "tracknum" although the screen's own order is by album first.
  EXPECT_EQ(loaders.last().command["params"]["sort"], "tracknum");
  // Goes back first, so that the next topTracks() can't find the "All Songs" screen still on top.
  nav->popViewControllerAnimated(false);
  settleUi();
  // A row: its album's tracks by number.
  screen->didSelectRowAtIndexPath(*screen->tableView(), {1, 2});
  settleUi();
  BVTracks* album = topTracks();
  ASSERT_TRUE(album);
  // The two 3s have different sources: album_id is the id of the third row, artist_id comes from
  // the cleaned criterion.
  EXPECT_EQ(album->criterion(), (Value{{"album_id", 3}, {"artist_id", 3}}));
  EXPECT_EQ(album->listTitle(), "Album 1003");
  EXPECT_EQ(album->sortOrder(), SortOrderTracknum);
  EXPECT_EQ(album->albumID(), Value(3));
}

TEST_F(AlbumsFixture, TheRootScreenTakesTheMasterAndAServerChangeMakesANewOne) {
  auto root = BVAlbums::initWithRootTitle(std::nullopt, Value());
  // Making the root screen does not make the master at once; it appears only after time has passed
  // on the virtual clock.
  EXPECT_FALSE(YVAlbums::masterList());
  advance(17.5);
  const auto master = YVAlbums::masterList();
  ASSERT_TRUE(master);
  // Adopts the finished master: the screen must hold the very same list object, not a copy.
  root->initMasterTable();
  EXPECT_EQ(root->myList(), master);
  show(root);
  EXPECT_EQ(root->navigationItem()->title(), "Albums");
  auto other = YVServer::initWithURLString("127.0.0.1:9001");
  YVServer::setCurrentServer(other);
  // The screen lets go of the old server's list immediately, before any timer has run.
  EXPECT_FALSE(root->myList());
  advance(0.2);
  // The old master is gone too, and the new one takes its time again: absent after 0.2 s, present
  // after 17.2 s.
  EXPECT_FALSE(YVAlbums::masterList());
  advance(17);
  ASSERT_TRUE(YVAlbums::masterList());
  // The test still holds the old master, so the new one can't be created at the same address and
  // the comparison means something.
  EXPECT_NE(YVAlbums::masterList(), master);
  // The screen picks up the new master when it appears again.
  root->viewWillAppear(false);
  EXPECT_EQ(root->myList(), YVAlbums::masterList());
}

TEST_F(AlbumsFixture, TheRegisteredTabsAreTheAlbumScreens) {
  // SetUp emptied the registry, so the screens have to be registered before any can be made by
  // name.
  registerBrowseScreens();
  ScreenRequest request;
  request.title = "My Albums";
  // This local name hides the fixture's albums() for the rest of the test. The cast yields null if
  // the registry made another kind of screen.
  auto albums = std::dynamic_pointer_cast<BVAlbums>(ScreenRegistry::makeScreen("BVAlbums", request));
  ASSERT_TRUE(albums);
  EXPECT_EQ(albums->listTitle(), "My Albums");
  EXPECT_EQ(albums->kind(), BVAlbums::Kind::Root);
  // A request without a title falls back to the screen's own.
  auto latest = std::dynamic_pointer_cast<BVNewMusic>(ScreenRegistry::makeScreen("BVNewMusic", ScreenRequest{}));
  ASSERT_TRUE(latest);
  EXPECT_EQ(latest->listTitle(), "New Music");
  EXPECT_EQ(YVAlbumArtwork::shared().thumbnailSize(), artworkThumbnailSize());
}

TEST_F(AlbumsFixture, AnAlbumRowWithYearZeroShowsNoYearAndReadsWithoutIt) {
  auto screen = BVAlbums::initWithTitle("Artist", Value{{"artist_id", 7}}, SortOrderAlbum);
  std::vector<Value> rows = albums(3);
  // The year comes once as text and once as a number, so both forms are covered; the third album
  // has none.
  rows[0]["year"] = "0";
  rows[1]["year"] = 1999;
  loaders.last().page(Value{{"count", 3}, {"albums_loop", rows}});
  test::settle(*screen->myList());
  show(screen);
  auto* zero = dynamic_cast<AVCellList*>(screen->tableView()->cellForRowAtIndexPath({1, 0}));
  auto* dated = dynamic_cast<AVCellList*>(screen->tableView()->cellForRowAtIndexPath({1, 1}));
  ASSERT_TRUE(zero && dated);
  // The year's line stays as an empty third line instead of being left out, so the index 2 used
  // below is the year in every such row.
  EXPECT_EQ(zero->textLines(), (std::vector<std::string>{"Album 1001", "A", ""}));
  // The spoken label, unlike the lines, loses the whole "from" part when there is no year.
  EXPECT_EQ(zero->accessibilityLabel(), "Album 1001, by A");
  EXPECT_EQ(dated->textLines()[2], "1999");
  EXPECT_EQ(dated->accessibilityLabel(), "Album 1002, by A, from 1999");
  EXPECT_TRUE(zero->flags().hasItems);
  EXPECT_EQ(zero->accessoryType(), platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
}

}  // namespace
}  // namespace yarvo
