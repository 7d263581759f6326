// The browse list base through album screens: headers of short and long
// lists (letters and numbers), the play modes with party mode, what
// switchOnPlay and the artwork send (as JSON), which context menu a hold
// opens, Now Playing in the navigation stack, push-out and pop-out, and the
// error banner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BrowseUiTestSupport.h"
#include "browse/YVAlbums.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/AVCellList.h"
#include "browse/ui/BVAlbums.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "platform/ui/NavigationItem.h"
#include "settings/ui/YVError.h"
#include "settings/ui/YVImageControl.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// Album entries whose names begin with the letters given, one per letter
// and then as many again, ids from 1.
std::vector<Value> lettered(int n) {
  std::vector<Value> out;
  for (int i = 0; i < n; ++i) {
    // Takes every second letter: 0 gives A, 1 gives C, 12 gives Y, and 13 starts again at A. B, D
    // and the other letters between never occur, which gives the header tests their empty
    // sections.
    const char letter = static_cast<char>('A' + (i * 2) % 26);
    // The id is one more than the number in the name, so row 0 is id 1 and "Album 0". The letter
    // replaces the first one of "Album", so entry 2 is "Elbum 2".
    out.push_back({{"id", i + 1},
                   {"album", std::string(1, letter) + "lbum " + std::to_string(i)},
                   {"artist", "Artist " + std::to_string(i)},
                   {"year", 2000 + i}});
  }
  return out;
}

struct BaseFixture : test::BrowseUiFixture {
  // The albums of an artist, loaded with the entries.
  std::shared_ptr<BVAlbums> artistAlbums(const std::vector<Value>& entries, int32_t sort = SortOrderAlbum,
                                         const Value& criterion = Value{{"artist_id", 7}}) {
    auto screen = BVAlbums::initWithTitle("Artist", criterion, sort);
    // The count equals the number of entries, so this single page completes the list. It must
    // answer the loader that the line above caused, before any other screen is made.
    loaders.last().page(Value{{"count", entries.size()}, {"albums_loop", entries}});
    // Callers get a screen whose list has finished, and can show it and ask for sections or cells
    // at once.
    test::settle(*screen->myList());
    return screen;
  }
  TableView& table(BVBase& screen) { return *screen.tableView(); }
};

TEST_F(BaseFixture, AShortListIsHeadedByItsTitleALongOneByTheLettersItHas) {
  auto shortList = artistAlbums(lettered(20));
  show(shortList);
  // The special section, "#" and 26 letters make 28, also for a short list, where all 20 rows sit
  // in section 1.
  EXPECT_EQ(shortList->numberOfSectionsInTableView(table(*shortList)), 28);
  EXPECT_EQ(shortList->titleForHeaderInSection(table(*shortList), 0), "");
  EXPECT_EQ(shortList->titleForHeaderInSection(table(*shortList), 1), "Artist");
  EXPECT_EQ(shortList->titleForHeaderInSection(table(*shortList), 2), "");
  // The title already heads the rows, so the navigation bar stays empty; the long list below does
  // it the other way round.
  EXPECT_EQ(shortList->navigationItem()->title(), "");
  EXPECT_EQ(shortList->numberOfRowsInSection(table(*shortList), 1), 20);

  auto longList = artistAlbums(lettered(30));
  push(longList);
  EXPECT_EQ(longList->navigationItem()->title(), "Artist");
  std::vector<std::string> headers;
  // Collects all 28 headers, empty ones included, so that an index here is also a section number:
  // A is 2, B is 3, C is 4.
  for (int s = 0; s < 28; ++s) headers.push_back(longList->titleForHeaderInSection(table(*longList), s));
  EXPECT_EQ(headers[0], "");  // the special section
  EXPECT_EQ(headers[1], "");  // "#": no rows
  EXPECT_EQ(headers[2], "A");
  EXPECT_EQ(headers[3], "");  // "B": no album begins with B
  EXPECT_EQ(headers[4], "C");
  int rows = 0;
  // Starts at 1 to leave out the special section, whose rows are not albums. The sum shows that no
  // album is lost or listed twice.
  for (int s = 1; s < 28; ++s) rows += longList->numberOfRowsInSection(table(*longList), s);
  EXPECT_EQ(rows, 30);
  // "A" is at position 1 of the index but in section 2, because the special section has no index
  // title and shifts the rest by one.
  EXPECT_EQ(longList->sectionForSectionIndexTitle(table(*longList), "A", 1), 2);
}

TEST_F(BaseFixture, NumberedListsAreHeadedByTheirFirstPositions) {
  // Sorting by year replaces the letters with groups of 25 rows, so 60 entries fill sections 1 to
  // 3 and leave 10 in the last.
  auto screen = artistAlbums(lettered(60), SortOrderYearAlbum);
  show(screen);
  EXPECT_EQ(screen->titleForHeaderInSection(table(*screen), 1), "0");
  EXPECT_EQ(screen->titleForHeaderInSection(table(*screen), 2), "25");
  EXPECT_EQ(screen->titleForHeaderInSection(table(*screen), 3), "50");
  EXPECT_EQ(screen->titleForHeaderInSection(table(*screen), 4), "");
  EXPECT_EQ(screen->numberOfRowsInSection(table(*screen), 3), 10);
  // Only the first group shows its number in the index; the others are dots. There is one title
  // for each group and none for the special section.
  EXPECT_EQ(screen->sectionIndexTitlesForTableView(table(*screen)), (std::vector<std::string>{"0", " .", " ."}));
}

// An album screen that shows the play-mode button.
struct ModeScreen : BVAlbums {
  ModeScreen() : BVAlbums(Kind::Criterion) {}
  void createRightBarButton() override { createPlayModeBarButton(); }
  // The standard modes are load, add and insert, in the order in which the button goes through
  // them.
  void addPlayModes() override { addStandardPlayModes(); }
};

TEST_F(BaseFixture, ThePlayModeCyclesAndPartyModeLeavesPlayOut) {
  auto screen = std::make_shared<ModeScreen>();
  show(screen);
  auto* button = screen->playModeButton();
  ASSERT_TRUE(button);
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    // Reads before it toggles, so four rounds show the starting mode and the return to it. The
    // fourth toggle then leaves "add", which is the value expected in the app state.
    seen.push_back(screen->playMode().get<std::string>());
    screen->togglePlayMode(button);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"load", "add", "insert", "load"}));
  EXPECT_EQ(YVAppState::getAppStateForKey(Value("playmode")), Value("add"));
  // Set while the button already exists, so the running screen has to respect it at the next
  // toggle.
  YVAppState::addAppState(Value(true), Value("partyModeEnabled"));
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    // Toggles before it reads, unlike the loop above. From "add" the next is "insert"; then "load"
    // is passed over and "add" follows.
    screen->togglePlayMode(button);
    seen.push_back(screen->playMode().get<std::string>());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"insert", "add", "insert"}));
  // Another screen with a button comes up in the stored mode.
  auto next = std::make_shared<ModeScreen>();
  push(next);
  EXPECT_EQ(next->playMode(), Value("insert"));
  // In party mode a new button does not even contain "load", so it can't be reached by toggling.
  EXPECT_FALSE(next->playModeButton()->findState(Value("load")));
}

TEST_F(BaseFixture, AfterPlayingPlayNextStartsAStoppedPlayerAndPlayShowsNowPlaying) {
  struct Case {
    const char* what;
    const char* mode;
    const char* playerMode;
    int32_t tracks;
    bool force;
    std::vector<std::string> commands;
    bool nowPlaying;
  };
  // The fixture has stored "1" for autoNowPlaying and playNext, and all cases run with that. An
  // empty command list means that nothing at all may be sent, not that it is left unchecked.
  const Case cases[] = {
      {"Play shows Now Playing", "load", "stop", 0, false, {}, true},
      {"Add to End stays", "add", "stop", 3, false, {}, false},
      {"Add to End forced shows it", "add", "stop", 3, true, {}, true},
      {"Play next, stopped, empty: track 0", "insert", "stop", 0, false, {R"(["playlist","index",0])"}, true},
      {"Play next, paused: skips once", "insert", "pause", 5, false, {R"(["button","jump_fwd"])"}, true},
      {"Play next, playing: left alone", "insert", "play", 5, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto screen = std::make_shared<ModeScreen>();
    show(screen);
    // Sets the mode on the button directly instead of toggling to it, so a case doesn't depend on
    // the mode that the previous one stored.
    screen->playModeButton()->setMode(Value(c.mode));
    player->setMode(c.playerMode);
    player->setPlaylist_tracks(c.tracks);
    // Drops what was sent while the screen and player were set up; only the commands of
    // switchOnPlay are to be compared.
    transport->clear();
    screen->switchOnPlay(c.force);
    // Lets delayed work run before the commands and the top screen are looked at.
    advance(1);
    EXPECT_EQ(sent(), c.commands);
    EXPECT_EQ(nav->topViewController() == nowPlaying.get(), c.nowPlaying);
  }
}

TEST_F(BaseFixture, TheArtworkOfARowPlaysItsAlbumUnlessPartyModeBlocksPlay) {
  auto screen = artistAlbums(lettered(3));
  show(screen);
  auto* cell = dynamic_cast<AVCellList*>(table(*screen).cellForRowAtIndexPath({1, 1}));
  ASSERT_TRUE(cell);
  transport->clear();
  screen->artworkPlay(cell->artwork());
  // Row 1 is the second entry, hence album_id 2. The whole list is compared, so one tap must send
  // one command and nothing else.
  EXPECT_EQ(sent(), (std::vector<std::string>{R"(["playlistcontrol","cmd:load","album_id:2"])"}));
  advance(1);
  EXPECT_EQ(nav->topViewController(), nowPlaying.get());

  auto again = artistAlbums(lettered(3));
  show(again);
  // Set before the artwork is touched: the same call that played above must now send nothing and
  // open the album's tracks instead.
  YVAppState::addAppState(Value(true), Value("partyModeEnabled"));
  transport->clear();
  auto* blocked = dynamic_cast<AVCellList*>(table(*again).cellForRowAtIndexPath({1, 0}));
  ASSERT_TRUE(blocked);
  again->artworkPlay(blocked->artwork());
  EXPECT_TRUE(sent().empty());
  settleUi();
  ASSERT_TRUE(topTracks());
  // The row's album_id is joined with the artist_id of the screen's own criterion.
  EXPECT_EQ(topTracks()->criterion(), (Value{{"album_id", 1}, {"artist_id", 7}}));
}

TEST_F(BaseFixture, AHeldRowOpensTheMenuOfItsKindForTheServer) {
  auto screen = artistAlbums(lettered(3));
  show(screen);
  // This server setting decides between the typed menu and the legacy one, and is read at each
  // hold: switching it off further down changes the same screen's next menu.
  server->setCanContextMenu(true);
  screen->directPlayWithIndexPath({1, 2});
  // Stops the test if no menu was recorded, since the next line indexes the vector.
  ASSERT_EQ(menus.size(), 1u);
  const auto& typed = menus[0]->menu;
  EXPECT_EQ(typed.kind, browse::ContextMenuRequest::Kind::Typed);
  EXPECT_EQ(typed.itemType, "album");
  EXPECT_EQ(typed.title, "Album Info");
  // The menu's item carries the id as text, while the criteria of opened screens keep it as a
  // number.
  EXPECT_EQ(typed.item, (Value{{"album_id", "3"}}));
  // The one custom item comes from the look-up factory registered by the fixture, which copies the
  // entry's album name into "for".
  EXPECT_EQ(typed.customItems.size(), 1u);
  EXPECT_EQ(typed.customItems[0]["for"], "Elbum 2");
  EXPECT_EQ(nav->topViewController(), menus[0].get());

  server->setCanContextMenu(false);
  screen->directPlayWithIndexPath({1, 0});
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[1]->menu.kind, browse::ContextMenuRequest::Kind::Legacy);
  // The legacy menu has no item type to go by here; its title is put together from album and
  // artist.
  EXPECT_EQ(menus[1]->menu.itemTitle, "Album 0 by Artist 0");

  // The special row: the screen's criterion, titled by the artist.
  screen->directPlayWithIndexPath({0, 0});
  ASSERT_EQ(menus.size(), 3u);
  // The special row stands for no album, so the item is the criterion itself, with its number
  // unchanged.
  EXPECT_EQ(menus[2]->menu.item, (Value{{"artist_id", 7}}));
  EXPECT_EQ(menus[2]->menu.title, "Artist Info");
  EXPECT_EQ(menus[2]->menu.itemTitle, "Artist");

  // Without a current player no menu opens.
  YVPlayer::setCurrentPlayer(nullptr);
  screen->directPlayWithIndexPath({1, 1});
  EXPECT_EQ(menus.size(), 3u);
}

TEST_F(BaseFixture, NowPlayingIsPushedOnceOrPoppedBackTo) {
  auto a = artistAlbums(lettered(3));
  show(a);
  a->showNowPlaying();
  advance(1);
  // The list and Now Playing above it. The same count after the second call shows that it was not
  // pushed again.
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  EXPECT_EQ(nav->topViewController(), nowPlaying.get());
  // Now Playing on top: nothing more.
  a->showNowPlaying();
  advance(1);
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(BaseFixture, NowPlayingAtTheBottomEndsAloneNeverTwice) {
  // Now Playing is the root here, with two lists above it. Showing it must remove both lists; a
  // push would leave four screens with Now Playing in the stack twice.
  show(nowPlaying);
  auto b = artistAlbums(lettered(3));
  auto c = artistAlbums(lettered(3));
  push(b);
  push(c);
  c->showNowPlaying();
  advance(1);
  ASSERT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(nav->topViewController(), nowPlaying.get());
}

TEST_F(BaseFixture, ASingleAlbumOpensByItselfAndTheListStepsBackOverIt) {
  // A screen is needed below the single album's list, so that there is somewhere to step back to.
  auto root = artistAlbums(lettered(3));
  show(root);
  auto single = artistAlbums(lettered(1));
  push(single);
  // The tracks open by themselves only as the clock moves on; until then the list with one album
  // is on top.
  advance(1);
  BVTracks* opened = topTracks();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->listTitle(), "Album 0");
  EXPECT_EQ(opened->criterion(), (Value{{"album_id", 1}, {"artist_id", 7}}));
  EXPECT_EQ(opened->sortOrder(), SortOrderTracknum);
  // Back from the tracks: the single album's list goes back too.
  nav->popViewControllerAnimated(false);
  advance(1);
  EXPECT_EQ(nav->topViewController(), root.get());

  // Stays set to the end of the test; the fixture's SetUp removes it again for the next one.
  YVAppState::addAppState(Value("1"), Value("inhibitPushout"));
  auto inhibited = artistAlbums(lettered(1));
  push(inhibited);
  advance(1);
  EXPECT_FALSE(topTracks());
  EXPECT_EQ(nav->topViewController(), inhibited.get());
}

TEST_F(BaseFixture, AFailedLoadShowsOneBannerWithItsText) {
  auto screen = BVAlbums::initWithTitle("Artist", Value{{"artist_id", 7}}, SortOrderAlbum);
  show(screen);
  // The list's last error is in place before the load fails, so it is there when the failure is
  // reported to the screen.
  screen->myList()->setLastError("[CONN] Cannot connect to server.");
  loaders.last().fail("[CONN] Connect error.");
  // A second failure must not add a second banner next to the first.
  loaders.last().fail("[CONN] Connect error.");
  auto* banner = screen->view()->viewWithTag(YVError::kViewTag);
  ASSERT_TRUE(banner);
  size_t banners = 0;
  // Adds 1 for each direct subview with the tag and 0 for the others. viewWithTag alone gives one
  // view and could not show a duplicate.
  for (const auto& sub : screen->view()->subviews()) banners += sub->tag() == YVError::kViewTag;
  // Announcing the list anew while the banner shows must neither remove it nor add another.
  screen->announceListNew(*screen->myList());
  size_t after = 0;
  for (const auto& sub : screen->view()->subviews()) after += sub->tag() == YVError::kViewTag;
  EXPECT_EQ(banners, 1u);
  EXPECT_EQ(after, 1u);
}

TEST_F(BaseFixture, TheLoadingViewShowsUntilTheServerReportsACount) {
  auto spinner = std::make_shared<View>(Rect(0, 0, 40, 40));
  spinner->setTag(BVTableView::kSpinnerTag);
  // Hands the screen a view that the test also holds, so the test can still ask for its superview
  // after it has been taken out.
  struct SpinnerShell : test::FakeShell {
    std::shared_ptr<View> view;
    std::shared_ptr<View> spinner() override { return view; }
  };
  // Destroys the old shell before the next is constructed; plain assignment would have both alive
  // for a moment.
  shell.reset();
  auto own = std::make_unique<SpinnerShell>();
  own->view = spinner;
  shell = std::move(own);
  auto screen = BVAlbums::initWithTitle("Artist", Value{{"artist_id", 7}}, SortOrderAlbum);
  show(screen);
  // Shown before any page has arrived, so the loading view must be somewhere in the screen's view
  // tree by now.
  EXPECT_TRUE(spinner->isDescendantOf(screen->view()));
  loaders.last().page(Value{{"count", 2}, {"albums_loop", lettered(2)}});
  test::settle(*screen->myList());
  EXPECT_FALSE(spinner->superview());
}

}  // namespace
}  // namespace yarvo
