// The actions of menu rows, headless: which command a row sends for a key
// (its own actions, aliases, base actions with "itemsParams", "itemplay",
// context menus), entered text, choices, next windows on a real navigation
// stack, the library screens that replace server menus, and names nobody
// knows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuUiTestSupport.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVAlbums.h"
#include "browse/ui/BVTracks.h"
#include "menus/ui/MenuSeams.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "server/appstate/YVAppState.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRequest.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// Taps rows or runs them by key and compares the words that reach the fake transport. menuWith()
// builds a menu from given rows and an optional base, show() or push() puts it on the navigation
// stack, and clear() on the transport separates the tap's command from earlier ones. Commands with
// a next window stay in activeCmds() until they are answered, so the window tests reply first and
// then look at the top screen. NextWindows adds a stack of several menus for them.
struct MenuActions : test::MenuUiFixture {};

TEST_F(MenuActions, ARowSendsTheCommandItsKeyFinds) {
  // Both base actions take their row parameters from "commonParams"; they differ in the "cmd"
  // value, which shows below which of the two was used.
  const Value base = {{"actions",
                       {{"do", {{"cmd", Value::array({"playlistcontrol"})},
                                {"params", {{"cmd", "load"}, {"menu", "track"}}},
                                {"itemsParams", "commonParams"}}},
                        {"add", {{"cmd", Value::array({"playlistcontrol"})},
                                 {"params", {{"cmd", "add"}}},
                                 {"itemsParams", "commonParams"}}}}}};
  // For row "b" the base gives "cmd:load" and "menu:track" and the row gives "menu:mine" and
  // "track_id:7", so "menu:mine" is sent and "cmd:load" stays. Row "f" runs the same way through
  // the base's "add". Row "c" sends nothing at all, not even the base's own words, because the
  // parameters the action asks for are missing.
  const struct {
    Value row;
    const char* key;
    Value words;  // null: nothing is sent
  } cases[] = {
      // The row's own action.
      {Value{{"text", "a"}, {"actions", {{"do", {{"cmd", Value::array({"power", 1})}}}}}}, "do",
       Value::array({"power", 1})},
      // The base action with the row's parameters: the base's words and
      // parameters, the row's overwriting.
      {Value{{"text", "b"}, {"commonParams", {{"track_id", 7}, {"menu", "mine"}}}}, "do",
       Value::array({"playlistcontrol", "cmd:load", "menu:mine", "track_id:7"})},
      // A row without the parameters the base action names has none.
      {Value{{"text", "c"}}, "do", Value()},
      // An alias: "add" is the row's "more".
      {Value{{"text", "d"}, {"addAction", "more"}, {"actions", {{"more", {{"cmd", Value::array({"info"})}}}}}}, "add",
       Value::array({"info"})},
      // "itemplay": with no play action the row plays its "go".
      {Value{{"text", "e"}, {"style", "itemplay"}, {"actions", {{"go", {{"cmd", Value::array({"stream", "x"})}}}}}},
       "play", Value::array({"stream", "x"})},
      {Value{{"text", "f"}, {"commonParams", {{"album_id", 3}}}}, "add",
       Value::array({"playlistcontrol", "cmd:add", "album_id:3"})},
  };
  for (const auto& c : cases) {
    // A new menu for each row, so that every case runs as row 0 under the same base.
    auto menu = menuWith(Value::array({c.row}), base);
    show(menu);
    transport->clear();
    menu->itemPlayWithIndexPath(row(0), c.key);
    const auto sent = sentWords();
    if (c.words.is_null()) {
      EXPECT_TRUE(sent.empty()) << toJsonText(c.row);
    } else {
      ASSERT_EQ(sent.size(), 1u) << toJsonText(c.row);
      EXPECT_EQ(sent[0], c.words) << toJsonText(c.row);
    }
  }

  // A base action whose window says so opens a context menu.
  const Value contextBase = {{"actions", {{"go", {{"cmd", Value::array({"trackinfo", "items"})},
                                                  {"itemsParams", "params"},
                                                  {"window", {{"isContextMenu", 1}}}}}}}};
  // The row has no action itself, only the parameters that the base's "go" asks for.
  auto menu = menuWith(Value::array({Value{{"text", "Song"}, {"params", {{"track_id", 9}}}}}), contextBase);
  show(menu);
  // The action found is already complete: the window's flag has moved to the top level, and
  // "itemsParams" is gone.
  const Value found = menu->findAction("go", *menu->myList()->entryForRow(0), row(0));
  EXPECT_EQ(found["isContextMenu"], true);
  EXPECT_FALSE(found.contains("itemsParams"));
  menu->didSelectRowAtContentIndexPath(row(0));
  // The fixture records the request in place of a real context menu, so its fields can be read
  // directly. The title is the row's text, and the command holds the row's track_id along with the
  // base's words.
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0]->menu.kind, browse::ContextMenuRequest::Kind::Command);
  EXPECT_EQ(menus[0]->menu.itemTitle, "Song");
  EXPECT_EQ(menus[0]->menu.command["params"]["track_id"], 9);
}

TEST_F(MenuActions, EnteredTextIsOneWordOrValueAndMustBeLongEnough) {
  // The typed text is given as "initialText", so no text field has to be filled in. "len" is the
  // smallest number of characters that counts as an entry.
  auto searchRow = [](const char* typed, const char* placeholder) {
    return Value{{"text", "Search"},
                 {"input", {{"len", 3}, {"initialText", typed}}},
                 {"actions", {{"do", {{"cmd", Value::array({"search", "items"})},
                                      {"params", {{"search", placeholder}, {"menu", "search"}}}}}}}};
  };
  auto menu = menuWith(Value::array({searchRow("ab", "__TAGGEDINPUT__")}));
  show(menu);
  // "ab" has 2 characters where 3 are asked for, so the row has no action for now, although its
  // "do" is there.
  EXPECT_TRUE(menu->findAction("do", *menu->myList()->entryForRow(0), row(0)).is_null());
  menu->didSelectRowAtContentIndexPath(row(0));
  EXPECT_TRUE(sentWords().empty()) << "two characters of three: nothing is sent";

  // The text has a space, a semicolon and a quote and must still arrive as one word, without being
  // split or escaped. The tagged placeholder keeps the parameter's name in front, giving "search:"
  // and the text, while the other one sends the text alone.
  const struct {
    const char* placeholder;
    Value words;
  } cases[] = {
      {"__TAGGEDINPUT__", Value::array({"search", "items", "search:a; b\"c", "menu:search",
                                        "useContextMenu:1", "userInterfaceIdiom:Yarvo"})},
      {"__INPUT__", Value::array({"search", "items", "a; b\"c", "menu:search", "useContextMenu:1",
                                  "userInterfaceIdiom:Yarvo"})},
  };
  for (const auto& c : cases) {
    auto entered = menuWith(Value::array({searchRow("a; b\"c", c.placeholder)}));
    show(entered);
    transport->clear();
    entered->didSelectRowAtContentIndexPath(row(0));
    const auto sent = sentWords();
    ASSERT_EQ(sent.size(), 1u) << c.placeholder;
    EXPECT_EQ(sent[0], c.words) << c.placeholder;
    // A row with text entry waits for its next window: a refresh here.
    ASSERT_EQ(entered->activeCmds().size(), 1u);
    // The map holds the next window for each command that is still waiting for its reply.
    EXPECT_EQ(entered->activeCmds().begin()->second, "refresh");
  }
}

TEST_F(MenuActions, AChoiceRowSendsTheChoiceAfterTheOneShown) {
  const Value choices = Value::array({Value{{"cmd", Value::array({"A"})}}, Value{{"cmd", Value::array({"B"})}},
                                      Value{{"cmd", Value::array({"C"})}}});
  // "selectedIndex" counts from 1, so the same number read as an index from 0 already points to
  // the next choice. With three choices it is taken modulo 3: 3 gives 0 and sends "A", 7 gives 1
  // and sends "B", and -1 wraps round to 2 and sends "C". The text "2" counts as the number 2, and
  // a missing index as 0.
  const struct {
    Value selected;
    const char* sent;
  } cases[] = {{3, "A"}, {1, "B"}, {2, "C"}, {-1, "C"}, {7, "B"}, {"2", "C"}, {Value(), "A"}};
  for (const auto& c : cases) {
    Value r = {{"text", "Repeat"}, {"actions", {{"do", {{"choices", choices}}}}}};
    // For a null case the key is left out, so the row has no index at all rather than an empty
    // one.
    if (!c.selected.is_null()) r["selectedIndex"] = c.selected;
    auto menu = menuWith(Value::array({r}));
    show(menu);
    transport->clear();
    menu->didSelectRowAtContentIndexPath(row(0));
    const auto sent = sentWords();
    ASSERT_EQ(sent.size(), 1u) << toJsonText(c.selected);
    EXPECT_EQ(sent[0], Value::array({c.sent})) << toJsonText(c.selected);
  }
  auto menu = menuWith(Value::array({Value{{"text", "x"}}}));
  // The result -1 means that no command was sent. It covers an empty list of choices, choices that
  // are no array, and an action that is no dictionary.
  EXPECT_EQ(menu->doAction(Value{{"choices", Value::array()}}, Value::object(), false), -1);
  EXPECT_EQ(menu->doAction(Value{{"choices", "A"}}, Value::object(), false), -1);
  EXPECT_EQ(menu->doAction("not an action", Value::object(), false), -1);
}

// The position in stack is the depth on screen: 0 is the root, and the menu pushed last has the
// highest index. Tests compare top() with these entries.
struct NextWindows : test::MenuUiFixture {
  std::vector<std::shared_ptr<BVMenu>> stack;

  // Four menus deep: the root shows window "w1".
  void buildStack() {
    // The root is built directly and not with menuWith(), because it needs a window id that a
    // later command can name.
    auto root = BVMenu::initWithTitle("Root", command(), Value{{"windowId", "w1"}}, Value(), SortOrderText);
    loaders.last().page(Value{{"count", 1}, {"item_loop", Value::array({Value{{"text", "r"}}})}});
    show(root);
    // Assigned and not appended, so a test can call buildStack() again for each of its cases and
    // start from a fresh stack.
    stack = {root};
    for (const char* title : {"Two", "Three"}) {
      auto menu = menuWith(Value::array({Value{{"text", title}}}), Value(), title);
      push(menu);
      stack.push_back(menu);
    }
  }
  // The fourth menu with one row whose command goes to the next window.
  std::shared_ptr<BVMenu> pushRowGoingTo(const std::string& next) {
    auto menu = menuWith(Value::array({Value{{"text", "Go"}, {"nextWindow", next},
                                            {"actions", {{"do", {{"cmd", Value::array({"x"})}, {"params", {{"a", 1}}}}}}}}}),
                         Value(), "Four");
    push(menu);
    stack.push_back(menu);
    return menu;
  }
  // Taps the row and answers its command.
  void tapAndReply(BVMenu& menu) {
    // The reply belongs to the command sent last, so lastId() must be read after the tap.
    menu.didSelectRowAtContentIndexPath(row(0));
    transport->reply(lastId(), Value::object());
    settleUi();
  }
};

TEST_F(NextWindows, CommandsGoWhereTheServerSaysWhenTheirReplyArrives) {
  // The row is in the fourth menu, index 3. Its parent is index 2 and its grandparent index 1,
  // while "home" and "w1" both lead to the root, one by its position and the other by its window
  // id. A name that no window has leaves the fourth menu on top.
  const struct {
    const char* next;
    int topIndex;  // the screen of the stack on top afterwards (-1: Now Playing)
  } cases[] = {{"parent", 2}, {"grandparent", 1}, {"home", 0}, {"w1", 0}, {"nowPlaying", -1}, {"nowhere", 3}};
  for (const auto& c : cases) {
    buildStack();
    auto menu = pushRowGoingTo(c.next);
    // Starts just before the tap, so that a mention of the name can come only from handling this
    // command.
    test::LogCapture log;
    tapAndReply(*menu);
    if (c.topIndex < 0) {
      EXPECT_EQ(top(), nowPlaying.get()) << c.next;
      ASSERT_FALSE(nowPlaying->pages.empty());
      EXPECT_EQ(nowPlaying->pages.back(), "Now Playing");
    } else {
      EXPECT_EQ(top(), stack[static_cast<size_t>(c.topIndex)].get()) << c.next;
    }
    if (std::string(c.next) == "nowhere") {
      EXPECT_TRUE(log.mentions("nowhere"));
    }
    // An answered command is no longer waiting, even when its next window was not found.
    EXPECT_TRUE(menu->activeCmds().empty()) << c.next;
  }
}

TEST_F(NextWindows, ARefreshReloadsAndAnErrorGoesNowhere) {
  buildStack();
  auto menu = pushRowGoingTo("refresh");
  // Taken after the push, so that last() is the loader of the menu that will be refreshed.
  auto& loader = loaders.last();
  const int starts = loader.starts;
  tapAndReply(*menu);
  // The refresh starts the same loader once more and does not create a second menu.
  EXPECT_EQ(loader.starts, starts + 1);
  EXPECT_EQ(top(), menu.get());

  // A failing command for "parent" would be seen to move if errors were treated like replies; the
  // menu must stay on top.
  auto failing = pushRowGoingTo("parent");
  failing->didSelectRowAtContentIndexPath(row(0));
  transport->fail(lastId(), "[SERVER] gone");
  settleUi();
  EXPECT_EQ(top(), failing.get());
  // A command the connection refused records no next window.
  transport->unsubscribed.insert(server.get());
  failing->didSelectRowAtContentIndexPath(row(0));
  EXPECT_EQ(failing->activeCmds().size(), 1u) << "only the failed command's entry, until new data";
  // New data ends the wait for all commands of the menu, which also removes the entry that the
  // failed command left behind.
  failing->announceListNew(*failing->myList());
  EXPECT_TRUE(failing->activeCmds().empty());
}

TEST_F(NextWindows, PlayNextStartsAStoppedPlayerAndShowsNowPlaying) {
  buildStack();
  // The "insert" value makes this a play-next command, whose next window depends on the player
  // when the reply arrives.
  auto menu = menuWith(Value::array({Value{{"text", "Song"},
                                           {"actions", {{"add-hold", {{"cmd", Value::array({"playlistcontrol"})},
                                                                      {"params", {{"cmd", "insert"}}}}}}}}}));
  push(menu);
  transport->clear();
  menu->itemPlayWithIndexPath(row(0), "add-hold");
  ASSERT_EQ(sentWords().size(), 1u);
  // The row names no next window, so this one was worked out from the command.
  EXPECT_EQ(menu->activeCmds().begin()->second, "playNext");
  transport->reply(lastId(), Value::object());
  settleUi();
  // The first command is the insert. The second is sent only after its reply, since the track must
  // be in the playlist before the player can start at index 0.
  const auto sent = sentWords();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], Value::array({"playlist", "index", 0})) << "an empty playlist starts at its first track";
  EXPECT_EQ(top(), nowPlaying.get());
}

TEST_F(MenuActions, LibraryScreensReplaceServerMenusByTheirWord) {
  // A sort named by the row is used as it is, except that "artflow" gives way to the album sort
  // when that setting is on. Without a sort, the setting again leads to the album sort. With the
  // setting off, the filter decides: a year gives the artwork view, and a genre gives year and
  // album.
  const struct {
    Value params;
    bool albumSort;
    int32_t sort;
  } cases[] = {
      {Value{{"menu", "album"}, {"artist_id", 3}, {"sort", "new"}}, false, SortOrderNew},
      {Value{{"menu", "album"}, {"sort", "artflow"}}, true, SortOrderAlbum},
      {Value{{"menu", "album"}, {"sort", "artflow"}}, false, SortOrderArtflow},
      {Value{{"menu", "album"}}, true, SortOrderAlbum},
      {Value{{"menu", "album"}, {"year", 1999}}, false, SortOrderArtflow},
      {Value{{"menu", "album"}, {"genre_id", 4}}, false, SortOrderYearAlbum},
  };
  for (const auto& c : cases) {
    // The setting is written or removed for every case, because it would otherwise stay on from
    // the case before.
    if (c.albumSort) {
      YVAppState::addAppState(Value("1"), Value("albumsortAlbum"));
    } else {
      YVAppState::removeAppStateForKey(Value("albumsortAlbum"));
    }
    auto menu = menuWith(Value::array({Value{{"text", "Albums"}, {"actions", {{"go", {{"cmd", Value::array({"albums"})},
                                                                                       {"params", c.params}}}}}}}));
    show(menu);
    menu->didSelectRowAtContentIndexPath(row(0));
    auto* albums = dynamic_cast<BVAlbums*>(top());
    ASSERT_NE(albums, nullptr) << toJsonText(c.params);
    EXPECT_EQ(albums->sortOrder(), c.sort) << toJsonText(c.params);
    EXPECT_EQ(albums->listTitle(), "Albums");
    // Only "menu" is dropped. The sort stays in the criterion, even where the screen's own order
    // differs from it.
    Value criterion = c.params;
    criterion.erase("menu");
    EXPECT_EQ(albums->myList()->criterion(), criterion) << "the parameters without \"menu\"";
  }
  YVAppState::removeAppStateForKey(Value("albumsortAlbum"));

  // Tracks by their own sort, the server's order as album and track number.
  auto tracksMenu = menuWith(Value::array({Value{{"text", "Songs"}, {"actions", {{"go", {{"cmd", Value::array({"tracks"})},
                                                                                        {"params", {{"genre_id", 2}}}}}}}}}));
  std::vector<ScreenRequest> trackRequests;
  // Records the request and still returns a real track list, so both the request and the screen
  // that ends up on top can be checked.
  ScreenRegistry::registerScreen(menus::kTracks, [&trackRequests](const ScreenRequest& request) {
    trackRequests.push_back(request);
    return BVTracks::initWithTitle(request.title, request.command, static_cast<int32_t>(request.sortOrder));
  });
  show(tracksMenu);
  tracksMenu->didSelectRowAtContentIndexPath(row(0));
  ASSERT_EQ(trackRequests.size(), 1u);
  EXPECT_EQ(trackRequests[0].title, "Songs");
  // The row names no sort, so the screen gets the order by album and track number.
  EXPECT_EQ(trackRequests[0].sortOrder, static_cast<uint32_t>(SortOrderAlbumTracknum));
  EXPECT_EQ(trackRequests[0].command, (Value{{"genre_id", 2}}));
  EXPECT_NE(dynamic_cast<BVTracks*>(top()), nullptr) << "the track list is shown";

  // Without the artists' screen, and for words nobody knows, the server's
  // menu opens.
  for (const char* word : {"artists", "frobnicate"}) {
    auto menu = menuWith(Value::array({Value{{"text", word}, {"actions", {{"go", {{"cmd", Value::array({word})},
                                                                                  {"params", {{"x", 1}}}}}}}}}));
    show(menu);
    const size_t made = loaders.made.size();
    menu->didSelectRowAtContentIndexPath(row(0));
    auto* opened = dynamic_cast<BVMenu*>(top());
    ASSERT_NE(opened, nullptr) << word;
    // The screen on top has to be a further menu, since the tapped one is of the same class and
    // would pass the cast as well.
    EXPECT_NE(opened, menu.get()) << word;
    // Exactly one new loader, whose command begins with the row's word, shows that the menu was
    // requested from the server.
    EXPECT_EQ(loaders.made.size(), made + 1) << word;
    EXPECT_EQ(loaders.last().command["cmd"][0], word);
  }
}

TEST_F(MenuActions, OnlyTheApplicationsOwnMenusClearTheClipboard) {
  Pasteboard::general().setString("http://example.invalid/song.mp3");
  // Both menus get the same rows, so the only difference between them is the flag set below.
  const Value rows = Value::array({Value{{"text", "Clear Clipboard"},
                                         {"actions", {{"go", {{"cmd", Value::array({"yvclearclipboard"})},
                                                              {"params", {{"x", 1}}}}}}}}});
  auto serverMenu = menuWith(rows);
  show(serverMenu);
  serverMenu->didSelectRowAtContentIndexPath(row(0));
  // The server can send a row with this command word, but the clipboard must keep its text: a menu
  // does not count as the application's own until it is marked so.
  EXPECT_EQ(Pasteboard::general().string(), "http://example.invalid/song.mp3");

  auto own = menuWith(rows);
  // Set before the tap, because the flag is what allows the command to run here.
  own->setBuiltByApplication(true);
  show(own);
  own->didSelectRowAtContentIndexPath(row(0));
  EXPECT_EQ(Pasteboard::general().string(), "");
}

}  // namespace
}  // namespace yarvo
