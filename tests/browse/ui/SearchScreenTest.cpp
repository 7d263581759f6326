// The search screen: what typing and Search ask, the results' sections with
// their "Play All Songs" rows, the index, what a row opens and what plays
// every match of a category (and its menu, under party mode too).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BrowseUiTestSupport.h"
#include "browse/YVSearch.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVAlbums.h"
#include "browse/ui/BVArtists.h"
#include "browse/ui/BVSearch.h"
#include "browse/ui/BVTracks.h"
#include "browse/ui/BrowseCellParts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableViewCell.h"
#include "settings/ui/YVImageControl.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// Makes a reply with the given number of matches in each category; count is their sum. Ids start
// at 1, 60, 30 and 900, and the album_id of a track follows its place, so the second track is id
// 901 on album 61.
Value results(int artists, int albums, int genres, int tracks) {
  auto loop = [](const char* key, int n, int from) {
    Value items = Value::array();
    for (int i = 0; i < n; ++i) {
      Value e{{key, std::string(key) + " " + std::to_string(i)}, {std::string(key) + "_id", from + i}};
      if (std::string(key) == "album" || std::string(key) == "track") {
        e["artist"] = "Artist " + std::to_string(i);
        e["album_id"] = 60 + i;
        e[std::string(key) == "album" ? "year" : "album"] = std::string(key) == "album" ? Value(2001) : Value("On Album");
      }
      items.push_back(e);
    }
    return items;
  };
  return Value{{"count", artists + albums + genres + tracks},
               {"contributors_loop", loop("contributor", artists, 1)},
               {"albums_loop", loop("album", albums, 60)},
               {"genres_loop", loop("genre", genres, 30)},
               {"tracks_loop", loop("track", tracks, 900)}};
}

struct SearchScreenFixture : test::BrowseUiFixture {
  std::shared_ptr<BVSearch> screen;
  void SetUp() override {
    test::BrowseUiFixture::SetUp();
    // Removed before the screen is made, because the order expected below for an artist's albums,
    // SortOrderYearAlbum, is the one that goes without this entry.
    YVAppState::removeAppStateForKey(Value("albumsortAlbum"));
    screen = BVSearch::initWithRootTitle(std::nullopt, Value());
    show(screen);
  }
  // Sets the bar's text and then calls the screen's delegate method itself, since the screen is
  // told of typing through that call.
  void type(const std::string& text) {
    screen->searchBar()->setText(text);
    screen->searchBarTextDidChange(*screen->searchBar(), text);
  }
  // Counts the starts of the newest loader and gives 0 before there is one, so last() is not asked
  // of an empty list.
  int starts() { return loaders.made.empty() ? 0 : loaders.last().starts; }
  int rows(int section) { return screen->numberOfRowsInSection(*screen->tableView(), section); }
};

TEST_F(SearchScreenFixture, TypingSearchesFromTheSecondCharacterAndClearingEmpties) {
  EXPECT_TRUE(screen->searchBar()->isEditing());  // an empty screen opens the keyboard
  EXPECT_EQ(screen->navigationItem()->titleView(), screen->searchBar());
  EXPECT_EQ(screen->searchBar()->frame().size, BVSearch::kPortraitBarSize);
  EXPECT_FALSE(screen->searchBar()->autocorrection());
  EXPECT_EQ(screen->searchBar()->keyboardAppearance(), KeyboardAppearance::Alert);
  type("b");
  EXPECT_EQ(starts(), 0);
  type("be");
  ASSERT_EQ(starts(), 1);
  EXPECT_EQ(loaders.last().command["params"]["term"], "be");
  // Typing asks for only 8 matches, while Search asks for 50, as the next test shows.
  EXPECT_EQ(loaders.last().first, 8);
  loaders.last().page(results(2, 1, 0, 3));
  EXPECT_EQ(rows(0), 3);
  type("bea");
  EXPECT_EQ(starts(), 2);
  EXPECT_EQ(loaders.last().command["params"]["term"], "bea");
  EXPECT_GE(loaders.last().cancels, 1);
  // The same text again (blanks around it) asks nothing more.
  type(" bea ");
  EXPECT_EQ(starts(), 2);
  // One character: the results stay.
  type("b");
  EXPECT_EQ(starts(), 2);
  // These are still the results of "be", 2 artists and their play row: "bea" was asked but has had
  // no reply.
  EXPECT_EQ(rows(0), 3);
  // searchString follows the bar even when the results do not.
  EXPECT_EQ(screen->searchString(), "b");
  // Nothing: the table empties.
  type("");
  EXPECT_EQ(rows(0), 0);
  EXPECT_EQ(rows(3), 0);
  // Blanks never search; blanks around a word search for the word.
  type("    ");
  // Four characters are enough in number, but blanks are cut off before the length counts, and
  // nothing is left.
  EXPECT_EQ(starts(), 2);
  type("  blue  ");
  EXPECT_EQ(loaders.last().command["params"]["term"], "blue");
}

TEST_F(SearchScreenFixture, SearchAsksForMoreAndATouchOnTheResultsWhileTypingPressesIt) {
  type("blue");
  EXPECT_TRUE(screen->searchBar()->isEditing());
  // A touch on the table while typing: Search.
  const Touches touches;
  platform::ui::Event event;
  // An empty set of touches is enough: the call itself, while the bar is editing, ends the editing
  // and asks for 50 matches.
  screen->hitNotification(touches, event);
  EXPECT_FALSE(screen->searchBar()->isEditing());
  EXPECT_EQ(loaders.last().first, 50);
  EXPECT_EQ(loaders.last().command["params"]["term"], "blue");
  loaders.last().page(results(1, 2, 1, 2));
  // Once the results are in, a further request follows within 0.2 s, and the newest loader then
  // carries the titles command.
  advance(0.2);
  EXPECT_EQ(loaders.last().command["cmd"], Value::array({"titles"}));
  // Search on one character empties the results instead.
  screen->searchBar()->setText("x");
  screen->searchBarSearchButtonClicked(*screen->searchBar());
  EXPECT_EQ(rows(1), 0);
}

TEST_F(SearchScreenFixture, SectionsIndexCellsAndWhatARowOpens) {
  type("zz");
  loaders.last().page(results(2, 2, 1, 2));
  TableView& table = *screen->tableView();
  EXPECT_EQ(screen->numberOfSectionsInTableView(table), 4);
  // Two matches: "Play All Songs" and the two; one match: just it.
  EXPECT_EQ(rows(0), 3);
  EXPECT_EQ(rows(2), 1);
  EXPECT_EQ(screen->titleForHeaderInSection(table, 0), "Artists");
  EXPECT_EQ(screen->titleForHeaderInSection(table, 3), "Tracks");
  EXPECT_EQ(screen->sectionIndexTitlesForTableView(table),
            (std::vector<std::string>{" ", "Art", "Alb", "Gen", "Tra", " "}));
  // Six index titles meet four sections: a title leads to the section one less than its place,
  // held between 0 and 3, so place 0 gives 0 and place 5 gives 3.
  EXPECT_EQ(screen->sectionForSectionIndexTitle(table, " ", 0), 0);
  EXPECT_EQ(screen->sectionForSectionIndexTitle(table, "Art", 1), 0);
  EXPECT_EQ(screen->sectionForSectionIndexTitle(table, " ", 5), 3);

  TableViewCell* playAll = table.cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(playAll);
  EXPECT_EQ(BrowseCellParts::label(*playAll, BVBase::kSpecialLabelTag)->text(), "Play All Songs");
  // Row 1, because the play row takes row 0 when a section has more than one match; the single
  // genre further down is at row 0.
  TableViewCell* album = table.cellForRowAtIndexPath({1, 1});
  ASSERT_TRUE(album);
  EXPECT_EQ(BrowseCellParts::label(*album, BVSearch::kTitleTag)->text(), "album 0");
  EXPECT_EQ(BrowseCellParts::label(*album, BVSearch::kSecondTag)->text(), "Artist 0");
  EXPECT_EQ(BrowseCellParts::label(*album, BVSearch::kThirdTag)->text(), "2001");
  EXPECT_FALSE(BrowseCellParts::cover(*album)->isHidden());
  EXPECT_EQ(album->tag(), 60);
  // The genre's row may lie below the visible part, and the table gives cells only for rows it has
  // laid out, so it scrolls there and lays out first.
  table.scrollToRowAtIndexPath({2, 0}, TableViewScrollPosition::Top, false);
  window->layoutIfNeeded();
  TableViewCell* genre = table.cellForRowAtIndexPath({2, 0});
  ASSERT_TRUE(genre);
  EXPECT_EQ(genre->textLabel()->text(), "genre 0");
  EXPECT_TRUE(BrowseCellParts::cover(*genre)->isHidden());
  EXPECT_EQ(screen->getElementForIndexPath({0, 1}), "artist_id:1");
  EXPECT_EQ(screen->getElementForIndexPath({3, 2}), "track_id:901");
  EXPECT_EQ(screen->getAlbumElementForIndexPath({3, 2}), "album_id:61");
  // An artist has no album and the play row has no element, so both come back empty.
  EXPECT_FALSE(screen->getAlbumElementForIndexPath({0, 1}));
  EXPECT_FALSE(screen->getElementForIndexPath({0, 0}));

  struct Case {
    IndexPath row;
    Value criterion;
    int32_t sort;
  };
  const Case cases[] = {{{0, 2}, Value{{"artist_id", 2}}, SortOrderYearAlbum},
                        {{1, 1}, Value{{"album_id", 60}}, SortOrderTracknum},
                        {{2, 0}, Value{{"genre_id", 30}}, SortOrderArtist}};
  for (const Case& c : cases) {
    screen->didSelectRowAtIndexPath(table, c.row);
    settleUi();
    auto* base = dynamic_cast<BVBase*>(nav->topViewController());
    // The cast to BVBase accepts a screen of any browse type, so it is the comparison with screen
    // that proves something opened; criterion and order then tell the three rows apart.
    ASSERT_TRUE(base && base != screen.get());
    EXPECT_EQ(base->criterion(), c.criterion);
    EXPECT_EQ(base->sortOrder(), c.sort);
    nav->popViewControllerAnimated(false);
    settleUi();
  }
  // A track opens its menu (the server's menu of the track).
  server->setCanContextMenu(true);
  // The play row is {3, 0}, so {3, 1} is the first track, id 900.
  screen->didSelectRowAtIndexPath(table, {3, 1});
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0]->menu.kind, browse::ContextMenuRequest::Kind::Typed);
  EXPECT_EQ(menus[0]->menu.itemType, "track");
  EXPECT_EQ(menus[0]->menu.item, (Value{{"track_id", "900"}}));
  EXPECT_EQ(menus[0]->menu.title, "Song Info");
}

TEST_F(SearchScreenFixture, PlayAllSongsPlaysTheShownResultsTextAndItsMenuFollowsPartyMode) {
  type("blue");
  loaders.last().page(results(2, 0, 0, 0));
  // Typing on to one character keeps the results of "blue".
  type("q");
  transport->clear();
  screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 0});
  // The command takes the text of the results on show, "blue", not the "q" now in the bar; for
  // artists the key is contributor.namesearch.
  EXPECT_EQ(sent(), (std::vector<std::string>{R"(["playlist","playtracks","contributor.namesearch=blue"])"}));
  // No Now Playing after it: the screen has no play-mode button.
  EXPECT_EQ(nav->topViewController(), screen.get());

  screen->directPlayWithIndexPath({0, 0});
  ASSERT_EQ(menus.size(), 1u);
  const auto& menu = menus[0]->menu;
  EXPECT_EQ(menu.kind, browse::ContextMenuRequest::Kind::Entries);
  EXPECT_EQ(menu.title, "Search Results");
  EXPECT_EQ(menu.itemTitle, "blue:\nAll Artists");
  // Three entries here; under party mode below the first goes, and "Play next" moves up to be
  // entry 0.
  ASSERT_EQ(menu.entries.size(), 3u);
  EXPECT_EQ(menu.entries[0],
            (Value{{"text", "Play"},
                   {"menuIconID", "play"},
                   {"actions", {{"do", {{"nextWindow", "nowPlaying"},
                                        {"cmd", Value::array({"playlist", "loadtracks"})},
                                        {"params", {{"contributor.namesearch", "blue"}}}}}}}}));
  EXPECT_EQ(menu.entries[2]["actions"]["do"]["cmd"], Value::array({"playlist", "addtracks"}));

  // Party mode: the tap opens the menu, which has no Play.
  YVAppState::addAppState(Value(true), Value("partyModeEnabled"));
  transport->clear();
  screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 0});
  EXPECT_TRUE(sent().empty());
  ASSERT_EQ(menus.size(), 2u);
  ASSERT_EQ(menus[1]->menu.entries.size(), 2u);
  EXPECT_EQ(menus[1]->menu.entries[0]["text"], "Play next");
  YVAppState::removeAppStateForKey(Value("partyModeEnabled"));
}

TEST_F(SearchScreenFixture, AServerChangeMakesANewModelAndKeepsTheText) {
  type("blue");
  loaders.last().page(results(2, 0, 0, 0));
  // The weak pointer does not keep the old model alive, so expired() proves that the screen gave
  // it up.
  std::weak_ptr<YVBaseList> before = screen->myList();
  const size_t made = loaders.made.size();
  auto other = YVServer::initWithURLString("127.0.0.1:9402");
  YVServer::setCurrentServer(other);
  ASSERT_TRUE(screen->search());
  EXPECT_TRUE(before.expired());
  // The text stays in the bar, yet the new model is empty and no loader is made: the change by
  // itself asks the new server nothing.
  EXPECT_EQ(screen->search()->count(), 0u);
  EXPECT_EQ(screen->searchBar()->text(), "blue");
  EXPECT_EQ(loaders.made.size(), made);
  YVServer::setCurrentServer(server);
}

}  // namespace
}  // namespace yarvo
