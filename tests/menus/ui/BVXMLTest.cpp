// The XML browser headless: the Podcasts tab, rows and their marks,
// descending and searching, playlist levels (headline row, play modes,
// whole-playlist play), party mode, menu-style heights, text pages and the
// generated context menu. Player commands are checked as JSON words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuUiTestSupport.h"
#include "menus/YVXML.h"
#include "menus/ui/BVXML.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "server/appstate/YVAppState.h"
#include "shell/ScreenRequest.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// The levels are fed page by page through loaders, and rows are touched through the table's
// delegate method. Tests compare the command words sent since a remembered count, so words from
// loading a level or from an earlier case do not matter.
struct XMLScreen : test::MenuUiFixture {
  std::shared_ptr<BVXML> podcasts() {
    ScreenRequest request;
    request.kind = ScreenRequest::Kind::BuiltinScreen;
    request.title = "Podcasts";
    // The command in the request becomes the first word of each request the tree makes, such as
    // podcast items.
    request.command = "podcast";
    auto screen = std::dynamic_pointer_cast<BVXML>(ScreenRegistry::makeScreen("BVXML", request));
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  // A level shown with its first page.
  std::shared_ptr<BVXML> levelWith(const Value& entries, bool playlist = false) {
    // A submenu has its loader as soon as it is made, so it can be answered before it is shown.
    // The root differs: it loads when first shown. The id 7 given here comes back as item_id:7 in
    // commands for the whole level.
    auto level = BVXML::initSubmenuWithTitle("Level", "podcast", Value{{"item_id", "7"}}, playlist, std::nullopt);
    answer(entries);
    show(level);
    return level;
  }
  void answer(const Value& entries) {
    // The reply goes to the newest loader and names no offset, so it serves as the first page of
    // the level made last.
    loaders.last().page(Value{{"count", entries.size()}, {"loop_loop", entries}});
    settleUi();
  }
  static Value audio(int n, const char* prefix = "Episode") {
    // Entry i has the id i, counted from 0, and is audio without children. A command for one row
    // can thus be told from one for the level, whose id is 7.
    Value out = Value::array();
    for (int i = 0; i < n; ++i) {
      out.push_back(Value{{"id", std::to_string(i)}, {"name", std::string(prefix) + " " + std::to_string(i)}, {"isaudio", 1}});
    }
    return out;
  }
  void tap(BVXML& screen, IndexPath ip) { screen.didSelectRowAtIndexPath(*screen.tableView(), ip); }
  // The table position of a list row (the sections are the list's).
  static IndexPath at(BVXML& screen, int row) {
    // List rows are spread over sections, and a playlist level has its headline row in front, so a
    // row number has to be translated with the level's own offset. A row that is not found fails
    // the check and gives the first position, so the empty optional is never read.
    const auto position = screen.myList()->indexPathForRow(row, screen.offsetItem());
    EXPECT_TRUE(position.has_value()) << row;
    return position ? IndexPath{position->section, position->row} : IndexPath{0, 0};
  }
  std::vector<Value> since(size_t before) const {
    const auto all = sentWords();
    // The lower of the two counts is used, so a log that has become shorter than the remembered
    // count gives an empty list and not a range that starts past the end.
    return std::vector<Value>(all.begin() + static_cast<long>(std::min(before, all.size())), all.end());
  }
};

TEST_F(XMLScreen, ThePodcastsTabLoadsItsTreeWhenFirstShown) {
  auto screen = podcasts();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isRoot());
  EXPECT_EQ(screen->cmd(), "podcast");
  const size_t before = loaders.made.size();
  // Before the screen is shown there is no list at all, and one loader is added by showing it.
  EXPECT_EQ(screen->myList(), nullptr);
  show(screen);
  ASSERT_EQ(loaders.made.size(), before + 1);
  // The root asks without an item_id, which is what sets it apart from the levels below.
  EXPECT_EQ(loaders.last().command, (Value{{"cmd", Value::array({"podcast", "items"})}, {"params", {{"want_url", 1}}}}));
  answer(Value::array({Value{{"id", "1"}, {"name", "News"}, {"hasitems", 1}}}));
  EXPECT_EQ(screen->titleForHeaderInSection(*screen->tableView(), 0), "") << "a root's first section has no header";
}

TEST_F(XMLScreen, DisclosuresOnlyOnShortLevels) {
  // The two sizes lie on either side of the limit: 25 entries still get the arrow, 26 do not.
  for (int n : {25, 26}) {
    Value entries = Value::array();
    // Counting from 100 gives names of equal length, so their text order is also their number
    // order.
    for (int i = 0; i < n; ++i) entries.push_back(Value{{"id", std::to_string(i)}, {"name", "Node " + std::to_string(100 + i)}, {"hasitems", 1}});
    auto level = levelWith(entries);
    TableViewCell* cell = level->tableView()->cellForRowAtIndexPath(at(*level, 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->accessoryType(), n <= 25 ? TableViewCellAccessoryType::DisclosureIndicator : TableViewCellAccessoryType::None) << n;
  }
}

TEST_F(XMLScreen, ALinkDescendsAndASearchRowPushesALevelWithItsText) {
  auto level = levelWith(Value::array({Value{{"id", "1"}, {"name", "Featured"}, {"type", "link"}},
                                       Value{{"id", "2"}, {"name", "Search podcasts"}, {"type", "search"}}}));
  tap(*level, at(*level, 0));
  auto* below = dynamic_cast<BVXML*>(top());
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(below->listTitle(), "Featured");
  // The request names the id of the touched entry, 1, and nothing of the level's own 7.
  EXPECT_EQ(loaders.last().command, (Value{{"cmd", Value::array({"podcast", "items"})},
                                           {"params", {{"want_url", 1}, {"item_id", "1"}}}}));
  // Back to the level, since the search row below belongs to it and top() has to show what the
  // second tap opens.
  nav->popViewControllerAnimated(false);
  settleUi();

  TableViewCell* row = level->tableView()->cellForRowAtIndexPath(at(*level, 1));
  auto* field = dynamic_cast<TextField*>(row->viewWithTag(BVXML::kFieldTag));
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(field->isHidden());
  EXPECT_EQ(field->placeholder(), "Search podcasts");
  // Both kinds of quotes have to arrive unchanged in the title and in the "search" parameter.
  field->setText("it's \"quoted\"");
  tap(*level, at(*level, 1));
  below = dynamic_cast<BVXML*>(top());
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(below->listTitle(), "it's \"quoted\" - Search podcasts");
  // A search sends the text together with the id of the search row, so the server knows which
  // search is meant.
  EXPECT_EQ(loaders.last().command,
            (Value{{"cmd", Value::array({"podcast", "items"})},
                   {"params", {{"want_url", 1}, {"search", "it's \"quoted\""}, {"item_id", "2"}}}}));
}

TEST_F(XMLScreen, ALevelOfOnePlaylistDescendsAtOnceUnlessInhibited) {
  const Value one = Value::array({Value{{"id", "5"}, {"name", "Morning Show"}, {"type", "playlist"}, {"image", "/m.png"}}});
  // The normal case has to come first: the inhibiting state is added in the second pass and is not
  // taken away within the loop.
  for (bool inhibited : {false, true}) {
    if (inhibited) YVAppState::addAppState(Value("1"), Value("inhibitPushout"));
    auto level = levelWith(one);
    settleUi();
    auto* below = dynamic_cast<BVXML*>(top());
    ASSERT_NE(below, nullptr);
    if (inhibited) {
      EXPECT_EQ(below, level.get());
    } else {
      // The level was left without a touch. The playlist's picture goes along as the headline
      // image, and the level left behind is marked with popout().
      EXPECT_NE(below, level.get());
      EXPECT_TRUE(below->isPlaylistLevel());
      EXPECT_EQ(below->headlineImage(), "/m.png");
      EXPECT_TRUE(level->popout());
    }
  }
}

TEST_F(XMLScreen, InLoadModeAPlaylistRowPlaysTheWholeLevelFromItsTrack) {
  player->setShuffle(1);
  Value entries = audio(4);
  // The rows are now Episode 0, Notes, Episode 1, Episode 2, Episode 3. A text entry takes up a
  // row but is no track, so row 3 has to become playlist index 2.
  entries.insert(entries.begin() + 1, Value{{"id", "t"}, {"name", "Notes"}, {"type", "text"}});
  auto level = levelWith(entries, true);
  ASSERT_EQ(level->playMode(), Value("load"));
  const size_t before = sentWords().size();
  tap(*level, at(*level, 3));  // Episode 2: two audio entries before it
  // All three commands are sent without a reply in between. Shuffle goes off first, because the
  // index counts in list order.
  EXPECT_EQ(since(before), (std::vector<Value>{Value::array({"playlist", "shuffle", 0}),
                                               Value::array({"podcast", "playlist", "load", "item_id:7"}),
                                               Value::array({"playlist", "index", 2})}));
}

TEST_F(XMLScreen, InAddModeAPlaylistRowAddsItself) {
  auto level = levelWith(audio(3), true);
  level->playModeButton()->setMode(Value("add"));
  const size_t before = sentWords().size();
  tap(*level, at(*level, 1));
  // The id is that of the row, 1, and not the level's 7, and no jump follows.
  EXPECT_EQ(since(before), (std::vector<Value>{Value::array({"podcast", "playlist", "add", "item_id:1"})}));
}

TEST_F(XMLScreen, ARowOfALevelWithoutPlayModesSendsNothing) {
  auto level = levelWith(Value::array({Value{{"id", "9"}, {"name", "Plain item"}}}));
  const size_t before = sentWords().size();
  // Calls the play method directly, as a tap on the row could take another path before it gets
  // there.
  level->playItemWithIndexPath(at(*level, 0));
  EXPECT_EQ(since(before), std::vector<Value>());
}

TEST_F(XMLScreen, TheHeadlineRowPlaysOrAddsTheWholePlaylist) {
  // Each case pairs a player setting and a mode with the words expected and with the shuffle mark
  // on the headline row.
  struct Case {
    bool otherTracks;
    const char* mode;
    std::vector<Value> sent;
    bool shuffleMark;
  };
  // Shuffling needs both the play-other-tracks setting and load mode. Taking away either one, as
  // the second and third cases do, removes the shuffle command and the mark together.
  const Case cases[] = {
      {true, "load",
       {Value::array({"playlist", "shuffle", 1}), Value::array({"podcast", "playlist", "load", "item_id:7"})}, true},
      {false, "load", {Value::array({"podcast", "playlist", "load", "item_id:7"})}, false},
      {true, "insert", {Value::array({"podcast", "playlist", "insert", "item_id:7"})}, false},
  };
  for (const Case& c : cases) {
    // Shuffle is turned off again for each case, since the first one asks the player to turn it
    // on.
    player->setShuffle(0);
    player->setPlayothertracks(c.otherTracks);
    auto level = levelWith(audio(2), true);
    level->playModeButton()->setMode(Value(c.mode));
    // The mode was changed after the level had been drawn, so the headline cell must be drawn
    // again before its mark is checked.
    level->redrawView();
    TableViewCell* headline = level->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->reuseIdentifier(), "SpecialCell");
    EXPECT_EQ(headline->accessoryView() != nullptr, c.shuffleMark) << c.mode;
    const size_t before = sentWords().size();
    tap(*level, {0, 0});
    EXPECT_EQ(since(before), c.sent) << c.mode << " " << c.otherTracks;
  }
}

TEST_F(XMLScreen, PartyModeLeavesOutPlayAndAnImageTapOpensTheMenu) {
  YVAppState::addAppState(Value(true), Value("partyModeEnabled"));
  auto playlist = levelWith(audio(2), true);
  // The mode is "add" from the start because party mode was set before the level was made.
  EXPECT_EQ(playlist->playMode(), Value("add"));
  playlist->contextMenu(at(*playlist, 0));
  ASSERT_FALSE(menus.empty());
  const Value& entries = menus.back()->menu.entries;
  // Two entries remain, play next before add. A third one for playing would show up in this count.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["menuIconID"], "insert");
  EXPECT_EQ(entries[1]["menuIconID"], "add");

  Value withImage = Value::array({Value{{"id", "3"}, {"name", "Pictured"}, {"isaudio", 1}, {"image", "/p.png"}}});
  auto level = levelWith(withImage);
  const size_t menusBefore = menus.size();
  const size_t before = sentWords().size();
  TableViewCell* cell = level->tableView()->cellForRowAtIndexPath(at(*level, 0));
  ASSERT_NE(cell, nullptr);
  // The method is given the tapped image view and not a row, so the view has to come from a cell
  // that is in the table.
  level->xmlArtworkPlay(cell->viewWithTag(BVXML::kImageTag));
  EXPECT_EQ(menus.size(), menusBefore + 1);
  // Nothing is sent: in party mode the image tap leads to the menu, while the same entry in the
  // next test plays at once.
  EXPECT_EQ(since(before), std::vector<Value>());
}

TEST_F(XMLScreen, AnImageTapPlaysTheRow) {
  auto level = levelWith(Value::array({Value{{"id", "3"}, {"name", "Pictured"}, {"isaudio", 1}, {"image", "/p.png"}}}));
  // A level with pictures has rows of 66 points, against 44 for the plain row of a menu-style
  // level further down.
  EXPECT_EQ(level->tableView()->rowHeight(), 66);
  const size_t before = sentWords().size();
  TableViewCell* cell = level->tableView()->cellForRowAtIndexPath(at(*level, 0));
  ASSERT_NE(cell, nullptr);
  level->xmlArtworkPlay(cell->viewWithTag(BVXML::kImageTag));
  // The row plays alone by its own id, with no shuffle command and no jump, as this level is not a
  // playlist.
  EXPECT_EQ(since(before), (std::vector<Value>{Value::array({"podcast", "playlist", "load", "item_id:3"})}));
}

TEST_F(XMLScreen, TheContextMenuOffersPlayPlayNextAndAddToEnd) {
  auto level = levelWith(audio(1));
  tap(*level, at(*level, 0));  // an audio item without children: its menu
  ASSERT_FALSE(menus.empty());
  // A reference into the newest menu, valid here because no other menu is opened before the test
  // ends.
  const auto& request = menus.back()->menu;
  EXPECT_EQ(request.kind, browse::ContextMenuRequest::Kind::Entries);
  EXPECT_EQ(request.itemTitle, "Episode 0");
  ASSERT_EQ(request.entries.size(), 3u);
  // Each entry keeps its command under "actions" and "do", the form that server menus use as well.
  const auto action = [&](size_t i) { return request.entries[i]["actions"]["do"]; };
  EXPECT_EQ(action(0), (Value{{"cmd", Value::array({"podcast", "playlist", "load"})}, {"params", {{"item_id", "0"}}},
                              {"nextWindow", "nowPlaying"}}));
  // The next window goes with the command: load leads to nowPlaying, insert to playNextParent and
  // add to parent.
  EXPECT_EQ(action(1)["nextWindow"], "playNextParent");
  EXPECT_EQ(action(1)["cmd"], Value::array({"podcast", "playlist", "insert"}));
  EXPECT_EQ(action(2)["nextWindow"], "parent");
  EXPECT_EQ(request.entries[0]["text"], "Play");
}

TEST_F(XMLScreen, MenuStyleTextRowsGrowToTheirTextAndOpenNothing) {
  // Forty times twenty characters make 800, far more than one line of a row can hold, so the
  // height has to grow.
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "A long line of text ";
  auto level = levelWith(Value::array({Value{{"id", "1"}, {"name", longText}, {"type", "text"}},
                                       Value{{"id", "2"}, {"name", "Short"}, {"hasitems", 1}}}));
  // A text entry on the first page makes the level menu style, and this is what the row heights
  // below rest on.
  ASSERT_TRUE(level->xmlList()->isMenuStyle());
  TableView& table = *level->tableView();
  const double textHeight = level->heightForRowAtIndexPath(table, at(*level, 0));
  // The text row must be clearly taller than a plain one, so more than 54 is asked for, while the
  // short row stays at exactly 44.
  EXPECT_GT(textHeight, 44 + 10);
  EXPECT_EQ(level->heightForRowAtIndexPath(table, at(*level, 1)), 44);
  ASSERT_NE(table.cellForRowAtIndexPath(at(*level, 0)), nullptr);
  EXPECT_EQ(table.cellForRowAtIndexPath(at(*level, 0))->accessoryType(), TableViewCellAccessoryType::None);
  const size_t before = sentWords().size();
  tap(*level, at(*level, 0));
  // The full text can be read in the row itself, so a tap neither opens a page nor sends a
  // command.
  EXPECT_EQ(top(), level.get());
  EXPECT_EQ(since(before), std::vector<Value>());
}

TEST_F(XMLScreen, ATextEntryOutsideMenuStyleOpensItsTextPage) {
  auto level = levelWith(Value::array({Value{{"id", "1"}, {"name", "About"}, {"hasitems", 1}}}));
  // A text entry on a later page: the level is not in menu style.
  Value more = Value::array({Value{{"id", "2"}, {"name", "The whole story."}, {"type", "text"}}});
  // The offset of 1 puts this entry behind the one already loaded, and the count grows to 2 to
  // make room for it. The text entry is thus at list row 1.
  loaders.last().page(Value{{"count", 2}, {"offset", 1}, {"loop_loop", more}});
  settleUi();
  ASSERT_FALSE(level->xmlList()->isMenuStyle());
  tap(*level, at(*level, 1));
  ViewController* page = top();
  ASSERT_NE(page, level.get());
  // The text view is the page's whole view and not a part of it, so it is cast directly.
  auto* text = dynamic_cast<TextView*>(page->view());
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->isEditable());
  // The text comes from the entry's "name", the same key that gives other rows their title.
  EXPECT_EQ(text->text(), "The whole story.");
}

}  // namespace
}  // namespace yarvo
