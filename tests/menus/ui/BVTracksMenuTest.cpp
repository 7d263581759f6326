// Track menus and the favourites, headless: the play-all row, a touched
// track in each mode with and without the server's context menus and the
// player's preference, party mode, the favourites' commands, the play
// modes' help, and the next window of the play-all row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuUiTestSupport.h"
#include "menus/YVMenu.h"
#include "menus/ui/BVTracksMenu.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "server/appstate/YVAppState.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRequest.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// Tests here follow one pattern: show a menu with a page of rows, clear the transport, touch a
// row, and compare the command words sent. The player's shuffle and play-other-tracks settings,
// the server's context menus and the mode of the play button decide which words these are.
struct TrackMenus : test::MenuUiFixture {
  void SetUp() override {
    MenuUiFixture::SetUp();
    registerMenuScreens();
    // The record that the help was shown is static and outlives a menu, so without the reset one
    // test's help would suppress the next one's.
    BVTracksMenu::resetModeHelpShownForTesting();
    // Both settings start on, which is why a touched track in load mode first sends shuffle 0: the
    // tracks have to follow in list order for the later jump to hit the right one.
    player->setPlayothertracks(true);
    player->setShuffle(1);
  }
  void TearDown() override {
    // The app state is static too. Party mode left behind would make the menus of later tests
    // start in "add" instead of "load".
    YVAppState::removeAppStateForKey(Value("partyModeEnabled"));
    MenuUiFixture::TearDown();
  }

  // Parameters go out as "key:value" words, so playlistcontrol("load") is sent as playlistcontrol,
  // cmd:load, album_id:8.
  static Value playlistcontrol(const char* mode) {
    return Value{{"cmd", Value::array({"playlistcontrol"})}, {"params", {{"cmd", mode}, {"album_id", 8}}}};
  }
  // The actions of the whole list, used by the play-all row and by a touched track that plays the
  // list. "add-hold" holds the insert command, which is what the "insert" mode sends.
  static Value parent() {
    return Value{{"text", "Blue Train"},
                 {"actions",
                  {{"play", playlistcontrol("load")}, {"add", playlistcontrol("add")}, {"add-hold", playlistcontrol("insert")}}}};
  }
  // Ten tracks with play parameters and a "do" action each, after a
  // header row.
  static Value rows() {
    // The header has neither parameters nor actions, so it takes up a row but is not playable:
    // eleven rows, ten tracks. Track n is at row n and has the id 100 + n, so Track 4 is 104.
    Value out = Value::array({Value{{"text", "Side A"}}});
    for (int i = 1; i <= 10; ++i) {
      out.push_back(Value{{"text", "Track " + std::to_string(i)},
                          {"params", {{"track_id", 100 + i}}},
                          {"actions",
                           {{"do", {{"cmd", Value::array({"playlistcontrol"})}, {"params", {{"cmd", "load"}, {"track_id", 100 + i}}}}},
                            {"play", {{"cmd", Value::array({"playlistcontrol"})}, {"params", {{"cmd", "load"}, {"track_id", 100 + i}}}}},
                            {"add", {{"cmd", Value::array({"playlistcontrol"})}, {"params", {{"cmd", "add"}, {"track_id", 100 + i}}}}}}}});
    }
    return out;
  }
  // The page is delivered after show(), to the newest loader. Its count is the number of rows
  // given, so the list is complete with one page.
  std::shared_ptr<BVTracksMenu> tracksMenu(const Value& parentItem = parent(), const Value& listRows = rows()) {
    auto menu = BVTracksMenu::initWithTitle(
        "Blue Train", Value{{"cmd", Value::array({"browselibrary", "items"})}, {"params", {{"album_id", 8}}}}, Value(),
        parentItem);
    show(menu);
    loaders.last().page(Value{{"count", listRows.size()}, {"item_loop", listRows}});
    settleUi();
    return menu;
  }
  // The index path of the track numbered n (after the play-all section
  // and the header row).
  static IndexPath trackRow(int n) { return {1, n}; }
  void touch(BVTracksMenu& menu, IndexPath ip) { menu.didSelectRowAtIndexPath(*menu.tableView(), ip); }
  // Sets the mode on the button itself, without stepping through the modes as togglePlayMode()
  // does.
  void setMode(BVTracksMenu& menu, const char* mode) { menu.playModeButton()->setMode(Value(mode)); }
  // Answers every command sent, in order, until none is left unanswered.
  std::vector<Value> answerAll() {
    std::vector<Value> words;
    size_t seen = 0;
    // Each round takes the words that are new since the last one and answers the newest command,
    // which may release the next. With three chained commands, rounds one to three collect one
    // each and the fourth finds nothing new and stops. Only lastId() is answered per round, so
    // this fits commands sent one by one. The limit of ten ends a sequence that never runs dry.
    for (int guard = 0; guard < 10; ++guard) {
      const auto sent = sentWords();
      if (sent.size() == seen) break;
      for (size_t i = seen; i < sent.size(); ++i) words.push_back(sent[i]);
      seen = sent.size();
      transport->reply(lastId(), Value::object());
      settleUi();
    }
    return words;
  }
};

TEST_F(TrackMenus, ThePlayAllRowIsThereForPlayableTracks) {
  auto menu = tracksMenu();
  EXPECT_EQ(menu->numberOfRowsInSpecialSection(), 1);
  EXPECT_EQ(menu->numberOfSectionsInTableView(*menu->tableView()), 2);
  // Ten of the eleven rows count, as the header is left out.
  EXPECT_EQ(menu->menuList()->playableTracks(), 10);
  EXPECT_FALSE(menu->titleInTitle());
  EXPECT_TRUE(menu->useTouchToPlay());
  ASSERT_TRUE(menu->playModeButton());
  EXPECT_EQ(menu->playModeButton()->mode(), "load");

  // The parent still has its play actions here, so it is the lack of playable tracks that takes
  // the row away.
  auto none = tracksMenu(parent(), Value::array({Value{{"text", "Nothing to play"}}}));
  EXPECT_EQ(none->numberOfRowsInSpecialSection(), 0);
}

TEST_F(TrackMenus, ATouchedTrackPlaysTheListFromItOrItsOwnAction) {
  // Without the server's context menus: shuffle off, the parent's play
  // command, then the jump to position 3, one after the other.
  server->setCanContextMenu(false);
  auto menu = tracksMenu();
  // Drops what loading the menu has sent, so that the words compared below come from the touch
  // alone.
  transport->clear();
  // Track 4 is at row 4 because of the header, but its place in the playlist counts from 0 and
  // leaves the header out, hence index 3.
  touch(*menu, trackRow(4));
  EXPECT_EQ(answerAll(), (std::vector<Value>{Value::array({"playlist", "shuffle", 0}),
                                             Value::array({"playlistcontrol", "cmd:load", "album_id:8"}),
                                             Value::array({"playlist", "index", 3})}));

  // With them, the track's own "do" action, no jump.
  server->setCanContextMenu(true);
  // Turns shuffle on again, so that the shuffle command expected next does not depend on what the
  // first touch has left in the player.
  player->setShuffle(1);
  transport->clear();
  touch(*menu, trackRow(4));
  EXPECT_EQ(answerAll(), (std::vector<Value>{Value::array({"playlist", "shuffle", 0}),
                                             Value::array({"playlistcontrol", "cmd:load", "track_id:104"})}));

  // Without the player's preference the track alone plays.
  player->setPlayothertracks(false);
  transport->clear();
  touch(*menu, trackRow(4));
  EXPECT_EQ(answerAll(), (std::vector<Value>{Value::array({"playlistcontrol", "cmd:load", "track_id:104"})}));
}

TEST_F(TrackMenus, InAddModeATouchAddsTheTrackAlone) {
  auto menu = tracksMenu();
  setMode(*menu, "add");
  transport->clear();
  touch(*menu, trackRow(2));
  // Shuffle is on from SetUp, yet no shuffle command comes first, since adding a track starts no
  // list that would need an order.
  EXPECT_EQ(answerAll(), (std::vector<Value>{Value::array({"playlistcontrol", "cmd:add", "track_id:102"})}));
}

TEST_F(TrackMenus, PartyModeOffersOnlyAddAndPlayNext) {
  // The state has to be set before the menu is made, because the button is expected to start in
  // "add" without being touched.
  YVAppState::addAppState(Value(true), Value("partyModeEnabled"));
  auto menu = tracksMenu();
  EXPECT_EQ(menu->playModeButton()->mode(), "add");
  // Two steps lead from add to insert and back to add, which shows that the cycle has no place for
  // "load".
  menu->togglePlayMode(menu->playModeButton());
  EXPECT_EQ(menu->playModeButton()->mode(), "insert");
  menu->togglePlayMode(menu->playModeButton());
  EXPECT_EQ(menu->playModeButton()->mode(), "add");
}

TEST_F(TrackMenus, ThePlayAllRowPlaysShuffledAndFollowsItsNextWindow) {
  Value shuffledParent = parent();
  // The next window is part of the parent's play action, so it is the reply to that command which
  // takes the menu away.
  shuffledParent["actions"]["play"]["nextWindow"] = "parent";
  // A screen underneath is needed for "parent" to lead somewhere. The track menu is therefore
  // pushed by hand and not made with tracksMenu().
  auto below = menuWith(Value::array({Value{{"text", "Albums"}}}));
  show(below);
  auto menu = BVTracksMenu::initWithTitle("Blue Train", Value{{"cmd", Value::array({"browselibrary", "items"})}},
                                          Value(), shuffledParent);
  push(menu);
  loaders.last().page(Value{{"count", 11}, {"item_loop", rows()}});
  settleUi();
  // Shuffle starts off so that the row has to turn it on, the reverse of a touched track, which
  // turns it off.
  player->setShuffle(0);
  transport->clear();
  touch(*menu, IndexPath{0, 0});
  const auto groups = transport->postedGroups();
  ASSERT_FALSE(groups.empty());
  // Both commands are there before any reply has been given.
  EXPECT_EQ(sentWords(), (std::vector<Value>{Value::array({"playlist", "shuffle", 1}),
                                             Value::array({"playlistcontrol", "cmd:load", "album_id:8"})}));
  // The screen is the sequence's target: the reply of the command takes
  // it to its next window.
  transport->reply(lastId(), Value::object());
  settleUi();
  EXPECT_EQ(top(), below.get());
}

TEST_F(TrackMenus, ThePlayAllRowInPlayNextModeInsertsAndWaits) {
  auto menu = tracksMenu();
  setMode(*menu, "insert");
  transport->clear();
  touch(*menu, IndexPath{0, 0});
  EXPECT_EQ(sentWords(), (std::vector<Value>{Value::array({"playlistcontrol", "cmd:insert", "album_id:8"})}));
  // No reply has been given, so the command is still listed in activeCmds, with "playNext" as its
  // value.
  EXPECT_EQ(menu->activeCmds().begin()->second, "playNext");
}

TEST_F(TrackMenus, TheFavoritesPlayTheirPlaylistWithoutShuffling) {
  auto screen = ScreenRegistry::makeScreen("BVFavorites", ScreenRequest{});
  auto favorites = std::dynamic_pointer_cast<BVFavorites>(screen);
  ASSERT_TRUE(favorites);
  // The request already exists when the registry hands out the screen, before it is shown.
  EXPECT_EQ(loaders.last().command["cmd"], Value::array({"favorites", "items"}));
  EXPECT_EQ(loaders.last().command["params"]["menu"], "favorites");
  show(favorites);
  // These rows have an item id but no actions. The play-all row does not need any, as the
  // favourites build their own command.
  loaders.last().page(Value{{"count", 2},
                           {"item_loop", Value::array({Value{{"text", "Fav 1"}, {"params", {{"item_id", "0.0"}}}},
                                                       Value{{"text", "Fav 2"}, {"params", {{"item_id", "0.1"}}}}})}});
  settleUi();
  transport->clear();
  touch(*favorites, IndexPath{0, 0});
  EXPECT_EQ(sentWords(), (std::vector<Value>{Value::array({"favorites", "playlist", "play"})}));
  // The last word follows the mode: "play" in load mode and "insert" in insert mode. No item id is
  // sent, since the command means all favourites.
  setMode(*favorites, "insert");
  transport->clear();
  touch(*favorites, IndexPath{0, 0});
  EXPECT_EQ(sentWords(), (std::vector<Value>{Value::array({"favorites", "playlist", "insert"})}));
  EXPECT_TRUE(favorites->_isPlaylist(Value(), Value()));
  EXPECT_FALSE(favorites->usePlayShuffled());
}

TEST_F(TrackMenus, ThePlayModesHelpShowsOnce) {
  // Clears the stored mark, so that the first menu counts as the first ever.
  YVAppState::removeAppStateForKey(Value(browse::kModeHelpKey));
  int shown = 0;
  // The factory refers to the local counter, so it must not be called once this test has returned.
  ScreenRegistry::registerLayout(browse::kModeHelp, layouts::ScreenFactory([&shown] {
                                   ++shown;
                                   return std::make_shared<ViewController>();
                                 }));
  auto first = tracksMenu();
  advance(1.5);
  EXPECT_EQ(shown, 1);
  // Taking the help down leaves room for another one. The count staying at 1 is then due to the
  // mark and not to a screen that is still up.
  window->rootViewController()->dismissModalViewControllerAnimated(false);
  auto second = tracksMenu();
  advance(1.5);
  EXPECT_EQ(shown, 1);

  // Seen in an earlier run: never.
  BVTracksMenu::resetModeHelpShownForTesting();
  // The static record was just reset, so the stored state is the one thing left that can hold the
  // help back.
  YVAppState::addAppState(Value("1.2"), Value(browse::kModeHelpKey));
  auto third = tracksMenu();
  advance(1.5);
  EXPECT_EQ(shown, 1);
}

TEST_F(TrackMenus, AServerRowLeadingToAnAlbumOpensATrackMenu) {
  // The real track menus, not the fixture's recording ones.
  registerMenuScreens();
  auto menu = menuWith(Value::array({Value{{"text", "Blue Train"},
                                           {"type", "album"},
                                           {"actions",
                                            {{"go", {{"cmd", Value::array({"browselibrary", "items"})}, {"params", {{"album_id", 8}}}}},
                                             {"play", playlistcontrol("load")}}}}}));
  show(menu);
  menu->didSelectRowAtContentIndexPath(row(0));
  settleUi();
  auto* opened = dynamic_cast<BVTracksMenu*>(top());
  ASSERT_TRUE(opened);
  // The touched row becomes the parent item of the new menu, so its "play" action is at hand for
  // the play-all row there.
  EXPECT_EQ(opened->parentItem()["actions"]["play"]["params"]["cmd"], "load");
}

}  // namespace
}  // namespace yarvo
