// The track lists: the play-all row (its height, text, count and shuffle
// mark), what a tap sends in each mode (the whole album from the track,
// the track alone), the rows' times, the index, and the playlist tracks'
// absolute rows and the count that leaves out what has no id.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BrowseUiTestSupport.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVPlaylistsTracks.h"
#include "browse/ui/BVTracks.h"
#include "browse/ui/BrowseCellParts.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "platform/foundation/Paths.h"
#include "platform/net/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "settings/ui/YVImageControl.h"
#include "support/TestHome.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// n tracks of albums of `perAlbum` tracks each, album ids from 50.
std::vector<Value> trackEntries(int n, int perAlbum, bool withAlbumIds = true) {
  std::vector<Value> out;
  for (int i = 0; i < n; ++i) {
    // Tracks come in album runs: with 9 tracks of 3, i = 5 gives album 1, so "Album B", id 1005,
    // tracknum 3 and album id 51. The title letter counts up from 'A', so 26 albums reach 'Z' and
    // more would leave the alphabet.
    const int album = i / perAlbum;
    Value t{{"id", 1000 + i},
            {"title", "Track " + std::to_string(i)},
            {"artist", "Artist"},
            {"album", "Album " + std::string(1, static_cast<char>('A' + album))},
            {"tracknum", i % perAlbum + 1},
            {"duration", 185 + i}};
    // Without the flag the key is missing altogether, not null or zero; the "no album id" case
    // rests on that.
    if (withAlbumIds) t["album_id"] = 50 + album;
    out.push_back(t);
  }
  return out;
}

// Builds a track list on a canned server reply, so a test can tap a row and compare the commands
// sent. The player is shared state: its settings are made before transport->clear(), so that only
// what the tap sends is compared.
struct TracksFixture : test::BrowseUiFixture {
  void SetUp() override {
    test::BrowseUiFixture::SetUp();
    // The player and the server live across tests: each starts from a
    // player that prefers single tracks and a server that cannot play from
    // an index.
    olderServer();
    // Set after olderServer(), since serverVersion() carries the old preference over and would
    // keep one left by an earlier test.
    player->setPlayothertracks(false);
    player->setShuffle(0);
  }
  // The server's status names its version (and the player, which stays).
  void serverVersion(const char* version) {
    // Read before the status arrives and put back on the player looked up afterwards, so a test
    // may call newerServer() halfway and keep the preference it set.
    const bool others = player->playothertracks();
    server->updateServerCallback(
        Value{{"version", version}, {"players_loop", Value::array({Value{{"playerid", player->playerID()}}})}});
    player = YVPlayer::YVPlayerWithID("00:04:20:12:34:56", server);
    YVPlayer::setCurrentPlayer(player);
    player->setPlayothertracks(others);
  }
  void olderServer() { serverVersion("7.5"); }
  void newerServer() {
    serverVersion("7.9");
    // The format has no comma before %@, so the criterion's text brings its own. With artist 7,
    // album 51 and row 2 it becomes "playtrackalbum","artist_id:7","album_id:51","list_index:2".
    server->setPlaytrackalbumFormatString(R"(["playlist","playtrackalbum"%@,"list_index:%d"])");
  }
  std::shared_ptr<BVTracks> tracks(const Value& criterion, int32_t sort, const std::vector<Value>& entries) {
    auto screen = BVTracks::initWithTitle("Tracks", criterion, sort);
    Value items = Value::array();
    for (const Value& e : entries) items.push_back(e);
    // The reply goes to the newest loader, so the screen has to be made just before. Its count
    // equals the entries given, so this one page is the whole list.
    loaders.last().page(Value{{"count", entries.size()}, {"titles_loop", items}});
    test::settle(*screen->myList());
    return screen;
  }
  std::string specialText(BVBase& screen) {
    TableViewCell* cell = screen.tableView()->cellForRowAtIndexPath({0, 0});
    auto* label = cell ? BrowseCellParts::label(*cell, BVBase::kSpecialLabelTag) : nullptr;
    return label ? label->text() : "<none>";
  }
  void setMode(BVBase& screen, const char* mode) {
    // The redraw comes after the mode change, so that the cells read next are those of the new
    // mode. A preference of the player that should show in the row has to be set before this call.
    screen.playModeButton()->setMode(Value(mode));
    screen.redrawView();
  }
};

TEST_F(TracksFixture, AnAlbumsPlayAllRowShowsItsCoverCountModeAndShuffleMark) {
  auto screen = tracks(Value{{"album_id", 50}}, SortOrderTracknum, trackEntries(12, 12));
  show(screen);
  TableView& table = *screen->tableView();
  EXPECT_EQ(screen->heightForRowAtIndexPath(table, {0, 0}), 75.0);
  EXPECT_EQ(screen->heightForRowAtIndexPath(table, {1, 0}), 54.0);
  EXPECT_EQ(screen->albumID(), Value(50));
  TableViewCell* special = table.cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(special);
  auto* cover = dynamic_cast<YVImageControl*>(special->viewWithTag(BVBase::kSpecialImageTag));
  ASSERT_TRUE(cover);
  EXPECT_FALSE(cover->isHidden());
  EXPECT_EQ(BrowseCellParts::label(*special, BVBase::kSpecialLabelTag)->frame(), Rect(85, 22, 200, 30));

  struct Case {
    const char* mode;
    bool playothertracks;
    std::string text;
    bool mark;
  };
  // The player's preference counts in load mode alone: it turns "Play all" into "Play shuffled"
  // and brings the mark. The add case has it on as well, to show that no mark appears there. The
  // space at the end belongs to the text.
  const Case cases[] = {
      {"load", false, "Play all (12) ", false},
      {"load", true, "Play shuffled (12) ", true},
      {"add", true, "Add All (12) ", false},
      {"insert", false, "Add All (12) ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    player->setPlayothertracks(c.playothertracks);
    setMode(*screen, c.mode);
    EXPECT_EQ(specialText(*screen), c.text);
    // The cell is asked for again each round, as the one fetched before the loop may not be the
    // one shown after a redraw.
    View* accessory = table.cellForRowAtIndexPath({0, 0})->accessoryView();
    // No accessory and an accessory with another tag both count as no mark.
    EXPECT_EQ(accessory && accessory->tag() == BVTracks::kShuffleMarkTag, c.mark);
  }
  // The mode button's labels for the reader.
  player->setPlayothertracks(false);
  // The loop ended in "insert", so this toggle also shows that the modes wrap round to "load".
  screen->togglePlayMode(screen->playModeButton());
  EXPECT_EQ(screen->playModeButton()->mode(), "load");
  EXPECT_EQ(specialText(*screen), "Play all (12) ");
}

TEST_F(TracksFixture, AllTracksOfAnArtistHaveASmallPlayAllRowAndLoadTheTappedAlbumFromTheTrack) {
  auto screen = tracks(Value{{"artist_id", 7}}, SortOrderAlbumTracknum, trackEntries(9, 3));
  show(screen);
  TableView& table = *screen->tableView();
  EXPECT_EQ(screen->heightForRowAtIndexPath(table, {0, 0}), 47.0);
  TableViewCell* special = table.cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(special);
  // The cover view is still in the cell and merely hidden; a lookup by tag finds it here too.
  EXPECT_TRUE(special->viewWithTag(BVBase::kSpecialImageTag)->isHidden());
  // One section per album, headed by the album.
  EXPECT_EQ(screen->numberOfSectionsInTableView(table), 4);
  EXPECT_EQ(screen->titleForHeaderInSection(table, 2), "Album B");
  EXPECT_EQ(screen->titleForHeaderInSection(table, 0), "");

  player->setPlayothertracks(true);
  // Shuffle is on so that the tap has to turn it off first; otherwise the index sent last would
  // not point into the album's own order.
  player->setShuffle(1);
  transport->clear();
  // The third track of the second album.
  screen->didSelectRowAtIndexPath(table, {2, 2});
  // The index is the row within the album, 2, and not the track's place in the whole list, 5. The
  // album id comes from the tapped track and is added to the screen's artist criterion.
  EXPECT_EQ(sent(), (std::vector<std::string>{R"(["playlist","shuffle",0])", R"(["playlist","clear"])",
                                              R"(["playlistcontrol","cmd:add","artist_id:7","album_id:51"])",
                                              R"(["playlist","index",2])"}));
  // On a server that plays from an index: one command.
  newerServer();
  // With shuffle off there is nothing to turn off, so a single command is the whole expectation.
  player->setShuffle(0);
  transport->clear();
  screen->didSelectRowAtIndexPath(table, {2, 2});
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        R"(["playlist","playtrackalbum","artist_id:7","album_id:51","list_index:2"])"}));
}

TEST_F(TracksFixture, WhatATapSendsByModeOrderAndCriterion) {
  struct Case {
    const char* what;
    Value criterion;
    int32_t sort;
    bool albumIds;
    const char* mode;
    bool playothertracks;
    std::vector<std::string> sent;
  };
  const std::string single = R"(["playlistcontrol","cmd:%s","track_id:1004"])";
  // Puts the mode's name into the command unchanged: "insert" gives cmd:insert for track 1004.
  auto alone = [&](const char* mode) {
    std::string s = single;
    s.replace(s.find("%s"), 2, mode);
    return std::vector<std::string>{s};
  };
  // Only the first case sends the whole album, with index 4 for its fifth track. Each of the
  // others has something that leads to the track alone: the preference, the mode, a track search,
  // a missing album id or an order by title.
  const Case cases[] = {
      {"one album, load", Value{{"album_id", 50}}, SortOrderTracknum, true, "load", true,
       {R"(["playlist","clear"])", R"(["playlistcontrol","cmd:add","album_id:50"])", R"(["playlist","index",4])"}},
      {"player prefers single tracks", Value{{"album_id", 50}}, SortOrderTracknum, true, "load", false, alone("load")},
      {"add", Value{{"album_id", 50}}, SortOrderTracknum, true, "add", true, alone("add")},
      {"insert", Value{{"artist_id", 7}}, SortOrderAlbumTracknum, true, "insert", true, alone("insert")},
      {"a search of tracks", Value{{"artist_id", 7}, {"_searchType", "tracks"}}, SortOrderAlbumTracknum, true,
       "load", true, alone("load")},
      {"no album id", Value{{"artist_id", 7}}, SortOrderAlbumTracknum, false, "load", true, alone("load")},
      {"sorted by title", Value{{"genre_id", 3}}, SortOrderTitle, true, "load", true, alone("load")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto screen = tracks(c.criterion, c.sort, trackEntries(6, 6, c.albumIds));
    show(screen);
    setMode(*screen, c.mode);
    player->setPlayothertracks(c.playothertracks);
    // The player outlives each round, so its mode is set anew before the record is cleared and the
    // row tapped.
    player->setMode("play");
    transport->clear();
    // The fifth track ("Track 4") in its section: find it by its id.
    IndexPath fifth{1, 4};
    // Starts at section 1 to pass over the play-all row. The search goes by id because the sort
    // order may divide the same six tracks into other sections.
    for (int s = 1; s < screen->numberOfSectionsInTableView(*screen->tableView()); ++s) {
      for (int r = 0; r < screen->numberOfRowsInSection(*screen->tableView(), s); ++r) {
        if (screen->getElementForIndexPath({s, r}) == "track_id:1004") fifth = {s, r};
      }
    }
    screen->didSelectRowAtIndexPath(*screen->tableView(), fifth);
    EXPECT_EQ(sent(), c.sent);
  }
}

TEST_F(TracksFixture, RowsShowTitleArtistAndTimeWhichMovesLeftAbove50Tracks) {
  // Fifty is the last count with the time in its usual place; the list of 51 below is the first
  // where it moves.
  auto fifty = tracks(Value{{"album_id", 50}}, SortOrderTracknum, trackEntries(50, 50));
  show(fifty);
  TableViewCell* row = fifty->tableView()->cellForRowAtIndexPath({1, 0});
  ASSERT_TRUE(row);
  EXPECT_EQ(BrowseCellParts::label(*row, BVTracks::kTitleTag)->text(), "Track 0");
  EXPECT_EQ(BrowseCellParts::label(*row, BVTracks::kArtistTag)->text(), "Artist");
  Label* time = BrowseCellParts::label(*row, BVTracks::kDurationTag);
  // The first track lasts 185 seconds: 3 times 60 and 5 left over.
  EXPECT_EQ(time->text(), "3:05");
  // Kept so that the second list is checked by its distance, 10 to the left, and not by a fixed
  // position.
  const double fiftyX = time->frame().x();
  EXPECT_EQ(row->tag(), 1000);
  EXPECT_EQ(fifty->getElementForIndexPath({1, 0}), "track_id:1000");
  EXPECT_EQ(fifty->itemName4IndexPath({1, 0}), "Track 0 by Artist");

  auto fiftyOne = tracks(Value{{"album_id", 50}}, SortOrderTracknum, trackEntries(51, 51));
  show(fiftyOne);
  row = fiftyOne->tableView()->cellForRowAtIndexPath({1, 0});
  ASSERT_TRUE(row);
  EXPECT_EQ(BrowseCellParts::label(*row, BVTracks::kDurationTag)->frame().x(), fiftyX - 10);

  // Times: whole minutes and two-digit seconds; nothing without one.
  EXPECT_EQ(BrowseCellParts::durationText(Value{{"duration", 185.7}}), "3:05");
  // A number given as text is read as one, and a fraction of a second is dropped. Zero still shows
  // "0:00"; only a missing or unreadable duration leaves the text empty.
  EXPECT_EQ(BrowseCellParts::durationText(Value{{"duration", "61"}}), "1:01");
  EXPECT_EQ(BrowseCellParts::durationText(Value{{"duration", 0}}), "0:00");
  EXPECT_EQ(BrowseCellParts::durationText(Value{{"duration", "long"}}), "");
  EXPECT_EQ(BrowseCellParts::durationText(Value::object()), "");
}

TEST_F(TracksFixture, WithoutACriterionThereIsNoPlayAllRowAndTheIndexMapsWithoutOffset) {
  // Many albums: a letter meta index over the album runs.
  auto entries = trackEntries(26 * 2, 2);
  // A null criterion means no play-all row, so the 26 albums of two tracks are sections 0 to 25.
  auto screen = tracks(Value(), SortOrderAlbumTracknum, entries);
  show(screen);
  TableView& table = *screen->tableView();
  EXPECT_FALSE(screen->offsetItem());
  EXPECT_EQ(screen->numberOfSectionsInTableView(table), 26);
  // Asserted because the check of the last section below reads through this pointer.
  ASSERT_TRUE(screen->myList()->metaIndex());
  EXPECT_EQ(screen->sectionIndexTitlesForTableView(table), YVBaseList::letterIndexArray());
  // "A": the first album; "#" has no albums and leads to the next that has.
  EXPECT_EQ(screen->sectionForSectionIndexTitle(table, "A", 1), 0);
  EXPECT_EQ(screen->sectionForSectionIndexTitle(table, "#", 0), 0);
  // Far past the end: the last element's first section.
  const int last = screen->sectionForSectionIndexTitle(table, "?", 99);
  EXPECT_EQ(last, screen->myList()->metaIndex()->back().first);
  // With a criterion the same list shifts by the play-all row.
  auto withRow = tracks(Value{{"genre_id", 2}}, SortOrderAlbumTracknum, entries);
  show(withRow);
  // The same "A" that led to section 0 now leads to 1, since section 0 is the play-all row.
  EXPECT_EQ(withRow->sectionForSectionIndexTitle(*withRow->tableView(), "A", 1), 1);
}

TEST_F(TracksFixture, ThePlayModesHelpShowsOnceForAllTrackLists) {
  // Forgets that the help was ever shown, so the count does not depend on tests run earlier.
  YVAppState::removeAppStateForKey(Value(browse::kModeHelpKey));
  int modeHelp = 0;
  // Stands in for the real help screen and counts how often one is made.
  ScreenRegistry::registerLayout(browse::kModeHelp, layouts::ScreenFactory([&modeHelp] {
                                   ++modeHelp;
                                   return std::make_shared<ViewController>();
                                 }));
  auto first = tracks(Value{{"album_id", 50}}, SortOrderTracknum, trackEntries(3, 3));
  show(first);
  advance(1.5);
  EXPECT_EQ(modeHelp, 1);
  EXPECT_EQ(helpShown, 0);  // not the context menus' overlay
  // Closed without animation, so that no modal screen covers the second list when it appears.
  window->rootViewController()->dismissModalViewControllerAnimated(false);
  // Another album's criterion, to show that the help is remembered for track lists together and
  // not per album.
  auto second = tracks(Value{{"album_id", 51}}, SortOrderTracknum, trackEntries(3, 3));
  show(second);
  advance(1.5);
  EXPECT_EQ(modeHelp, 1);
}

struct PlaylistTracksFixture : TracksFixture {
  // The count is the total the reply claims and is given apart from the items, so a test can set
  // it against the elements the list keeps.
  std::shared_ptr<BVPlaylistsTracks> playlist(const Value& items, int count) {
    auto screen = BVPlaylistsTracks::initWithTitle("Road Trip", Value{{"playlist_id", 9}}, SortOrderServer);
    loaders.last().page(Value{{"count", count}, {"playlisttracks_loop", items}});
    test::settle(*screen->myList());
    return screen;
  }
};

TEST_F(PlaylistTracksFixture, ATapLoadsThePlaylistFromTheTracksRowAmongAllItsRows) {
  Value items = Value::array();
  for (const Value& t : trackEntries(60, 10)) items.push_back(t);
  auto screen = playlist(items, 60);
  show(screen);
  TableView& table = *screen->tableView();
  EXPECT_EQ(screen->heightForRowAtIndexPath(table, {1, 0}), 66.0);
  EXPECT_EQ(screen->heightForRowAtIndexPath(table, {0, 0}), 47.0);
  // Blocks of 25, headed by their first row above 50 tracks; the title over
  // the first.
  EXPECT_EQ(screen->numberOfSectionsInTableView(table), 4);
  EXPECT_EQ(screen->titleForHeaderInSection(table, 1), "Road Trip");
  EXPECT_EQ(screen->titleForHeaderInSection(table, 2), "25");
  player->setPlayothertracks(true);
  transport->clear();
  // The third row of the second block.
  screen->didSelectRowAtIndexPath(table, {2, 2});
  // The index counts through the whole playlist: 25 rows of the first block plus row 2 give 27.
  EXPECT_EQ(sent(), (std::vector<std::string>{R"(["playlist","clear"])",
                                              R"(["playlistcontrol","cmd:add","playlist_id:9"])",
                                              R"(["playlist","index",27])"}));
  // The cover plays the track's album; the row's texts.
  table.scrollToRowAtIndexPath({2, 2}, TableViewScrollPosition::Top, false);
  // Laid out before the cell is fetched, so that the row just scrolled to has one.
  window->layoutIfNeeded();
  TableViewCell* row = table.cellForRowAtIndexPath({2, 2});
  ASSERT_TRUE(row);
  EXPECT_EQ(BrowseCellParts::label(*row, BVPlaylistsTracks::kAlbumTag)->text(), "Album C");
  // Track 27 is in the third run of ten, hence "Album C" and 50 + 2. The tag here holds the album
  // id, where the plain track list holds the track id.
  EXPECT_EQ(row->tag(), 52);
  transport->clear();
  // The cover loads the album alone, without the playlist, although the player still prefers to
  // play the other tracks.
  screen->artworkPlay(BrowseCellParts::cover(*row));
  EXPECT_EQ(sent(), (std::vector<std::string>{R"(["playlistcontrol","cmd:load","album_id:52"])"}));
  // Single play when the player prefers tracks.
  player->setPlayothertracks(false);
  transport->clear();
  screen->didSelectRowAtIndexPath(table, {2, 2});
  EXPECT_EQ(sent(), (std::vector<std::string>{R"(["playlistcontrol","cmd:load","track_id:1027"])"}));
}

TEST_F(PlaylistTracksFixture, ElementsWithoutIdsAreNotCountedAndOnlyTheirAlbumsCoversArrive) {
  Value items = Value::array();
  for (Value t : trackEntries(20, 20)) items.push_back(t);
  // The element without an id and the one that is no object are both left out, so 18 of the 20
  // remain. Element 5 keeps its track id and stays, though it has no album.
  items[3].erase("id");
  items[11] = "junk";
  items[5].erase("album_id");
  items[5]["artwork_url"] = "/imageproxy/station.png";
  auto screen = playlist(items, 20);
  show(screen);
  EXPECT_EQ(screen->myList()->count(), 18u);
  EXPECT_EQ(specialText(*screen), "Play all (18) ");
  TableView& table = *screen->tableView();
  EXPECT_EQ(screen->numberOfRowsInSection(table, 1), 18);
  // An outside image goes to the row whose artwork address ends it.
  TableViewCell* byUrl = table.cellForRowAtIndexPath({1, 4});
  TableViewCell* byAlbum = table.cellForRowAtIndexPath({1, 0});
  ASSERT_TRUE(byUrl && byAlbum);
  // Element 5 sits in row 4 because element 3 before it was dropped. Without an album id its tag
  // is 0.
  EXPECT_EQ(byUrl->tag(), 0);
  // Kept to show that the outside image leaves the other rows as they were.
  const auto before = BrowseCellParts::cover(*byAlbum)->image();
  const auto image = platform::Image::decode(platform::files::read(test::fixturePath("cover-4x3.png")).value_or(""));
  ASSERT_TRUE(image);
  // The address ends with the row's "/imageproxy/station.png", which is how the row is found; the
  // image's width of 4 tells that it arrived.
  screen->announceImageLoaded(image, -1, "http://127.0.0.1:9000/imageproxy/station.png");
  EXPECT_EQ(BrowseCellParts::cover(*byUrl)->image().pixelWidth(), 4);
  EXPECT_TRUE(BrowseCellParts::cover(*byAlbum)->image().isSameImage(before));
  // An album's image goes to its rows.
  screen->announceImageLoaded(image, 0, "50");
  EXPECT_EQ(BrowseCellParts::cover(*byAlbum)->image().pixelWidth(), 4);
}

}  // namespace
}  // namespace yarvo
