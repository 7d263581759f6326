// The context menu screens, headless: what each kind of request loads or
// shows, the header, the look, entries run on a tap with their next
// windows, party mode, the playlist entry's extra entries in order, and
// the factories the shell's registry holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuUiTestSupport.h"
#include "browse/YVSortCodes.h"
#include "menus/YVContextMenu.h"
#include "menus/ui/BVContextMenu.h"
#include "menus/ui/BVPlaylistItemContextMenu.h"
#include "nowplaying/NowPlayingLayouts.h"
#include "platform/ui/Label.h"
#include "server/appstate/YVAppState.h"
#include "shell/ScreenRegistry.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// Runs the context menu screens with a fake loader and a fake transport. A test makes a menu,
// either through the registry or directly, shows it, hands its loader a page and calls settleUi()
// before it looks at the screen. Taps are calls to didSelectRowAtIndexPath, and the commands they
// cause are read from the transport. Next windows follow only when a test answers the command, so
// the order of show, page, tap and reply matters.
struct ContextMenus : test::MenuUiFixture {
  // The base class must set up first, because registerMenuScreens() then replaces the context menu
  // screen it has registered.
  void SetUp() override {
    MenuUiFixture::SetUp();
    // The real screens, not the recording stand-in of the menu tests.
    registerMenuScreens();
  }
  void TearDown() override {
    // Party mode is kept in the application's state and not in the fixture, so a test that turns
    // it on would change the tests after it.
    YVAppState::removeAppStateForKey(Value("partyModeEnabled"));
    MenuUiFixture::TearDown();
  }

  // Gives null both for a null screen and for a screen of another class, so tests check the result
  // before they use it.
  static std::shared_ptr<BVContextMenu> asMenu(const std::shared_ptr<ViewController>& screen) {
    return std::dynamic_pointer_cast<BVContextMenu>(screen);
  }
  // Goes through the registry as the shell does, so the registered factory is tested along with
  // the screen. The result is null when the factory makes no screen.
  std::shared_ptr<BVContextMenu> make(const browse::ContextMenuRequest& request) {
    return asMenu(ScreenRegistry::loadLayout<ViewController, browse::ContextMenuRequest>(browse::kContextMenu, request));
  }
  static std::vector<std::string> texts(const YVBaseList& list) {
    std::vector<std::string> out;
    for (const Value& row : list.theList()) out.push_back(stringForKey(row, "text").value_or("-"));
    return out;
  }
  // An entry with its own "do" action, the one that a tap runs.
  static Value doEntry(const char* text, Value cmd, Value params) {
    return Value{{"text", text}, {"actions", {{"do", {{"cmd", std::move(cmd)}, {"params", std::move(params)}}}}}};
  }
};

TEST_F(ContextMenus, EachKindOfRequestLoadsItsMenu) {
  using Kind = browse::ContextMenuRequest::Kind;
  const Value idiom{{"useContextMenu", 1}, {"userInterfaceIdiom", "Yarvo"}};
  struct Case {
    Kind kind;
    Value expected;  // the loader's command; null: no request
  };
  // The kinds differ in where the command comes from and in what is added. Typed builds it from
  // the item and the item type, Legacy from the item with "menu" set to 1, and the two others with
  // a command use the one in the request. Typed and Command also get the two parameters that mark
  // a context menu. Generated and Entries load nothing.
  const Case cases[] = {
      {Kind::Typed, Value{{"cmd", Value::array({"contextmenu"})},
                          {"params", {{"album_id", "12"}, {"menu", "album"}, {"useContextMenu", 1},
                                      {"userInterfaceIdiom", "Yarvo"}}}}},
      {Kind::Legacy, Value{{"cmd", Value::array({"contextmenu"})}, {"params", {{"album_id", "12"}, {"menu", 1}}}}},
      {Kind::Command, Value{{"cmd", Value::array({"trackinfo", "items"})},
                            {"params", {{"menu", "nowhere"}, {"useContextMenu", 1}, {"userInterfaceIdiom", "Yarvo"}}}}},
      {Kind::LegacyAction, Value{{"cmd", Value::array({"trackinfo", "items"})}, {"params", {{"menu", "nowhere"}}}}},
      {Kind::Generated, Value()},
      {Kind::Entries, Value()},
  };
  for (const Case& c : cases) {
    // The same fields are filled for every kind, so the command that results shows which of them a
    // kind reads and which it ignores.
    browse::ContextMenuRequest request;
    request.kind = c.kind;
    request.title = "Album Info";
    request.itemType = "album";
    request.itemTitle = "Kind of Blue";
    request.item = Value{{"album_id", "12"}};
    request.command = Value{{"cmd", Value::array({"trackinfo", "items"})}, {"params", {{"menu", "nowhere"}}}};
    request.entries = Value::array({doEntry("Only", Value::array({"x"}), Value::object())});
    // Taken before the menu is made, so that a kind that loads nothing can be told from one that
    // creates a loader.
    const size_t before = loaders.made.size();
    auto menu = make(request);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isContextMenu());
    EXPECT_EQ(menu->title(), "Album Info");
    if (c.expected.is_null()) {
      EXPECT_EQ(loaders.made.size(), before) << static_cast<int>(c.kind);
    } else {
      ASSERT_EQ(loaders.made.size(), before + 1) << static_cast<int>(c.kind);
      EXPECT_EQ(loaders.last().command, c.expected) << static_cast<int>(c.kind);
    }
  }
}

TEST_F(ContextMenus, AMenuOfAnItemsOwnRowsNeedsThemAsAnArray) {
  browse::ContextMenuRequest request;
  request.kind = browse::ContextMenuRequest::Kind::Data;
  request.title = "Save to Favorites";
  request.item = Value{{"item_loop", Value::array({Value{{"text", "Title"}}})}, {"window", {{"setupWindow", 1}}}};
  auto menu = make(request);
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->isModal()) << "a set-up window";
  show(menu);
  // No page was handed over: the rows come straight from the item in the request.
  EXPECT_EQ(texts(*menu->myList()), (std::vector<std::string>{"Title"}));
  EXPECT_EQ(menu->tableTitle()->text(), "Save to Favorites");

  // Only the rows change here. Text in place of an array makes the factory return no screen at
  // all, rather than an empty menu.
  request.item = Value{{"item_loop", "not rows"}};
  EXPECT_FALSE(make(request));
}

TEST_F(ContextMenus, TheHeaderShowsTheItemTitleWhenItIsNotTheScreensTitle) {
  auto menu = BVContextMenu::initLegacyMenuWithTitle("Album Info", "Kind of Blue", Value{{"album_id", "12"}});
  show(menu);
  loaders.last().page(Value{{"count", 0}, {"item_loop", Value::array()}});
  settleUi();
  EXPECT_EQ(menu->tableTitle()->text(), "Kind of Blue");
  // Kept as the measure for a title on one line; the wrapped title further down must give a higher
  // header.
  const double oneLine = menu->tableTitleView()->frame().height();
  EXPECT_EQ(menu->title(), "Album Info") << "the screen keeps the caller's title";

  auto longer = BVContextMenu::initLegacyMenuWithTitle(
      "Album Info", "A title that is much too long to be shown on one line of the header, so it wraps", Value{{"album_id", "1"}});
  show(longer);
  loaders.last().page(Value{{"count", 0}});
  settleUi();
  EXPECT_GT(longer->tableTitleView()->frame().height(), oneLine);

  auto same = BVContextMenu::initLegacyMenuWithTitle("Same", "Same", Value{{"album_id", "1"}});
  show(same);
  loaders.last().page(Value{{"count", 0}});
  settleUi();
  // With both titles equal the header text stays empty, so the same words do not appear twice.
  EXPECT_EQ(same->tableTitle()->text(), "");
}

TEST_F(ContextMenus, TheLookIsItsOwn) {
  auto menu = BVContextMenu::initWithTitle("Info", "Song", command(), Value());
  show(menu);
  // The row has an "icon-id" so that the cell check below covers a row with artwork and not just
  // plain text.
  loaders.last().page(Value{{"count", 1}, {"item_loop", Value::array({Value{{"text", "Art"}, {"icon-id", "3"}}})}});
  settleUi();
  EXPECT_EQ(menu->bvBackgroundColor(), Color::whiteColor());
  EXPECT_EQ(menu->tableView()->backgroundColor(), Color::rgb255(36, 93, 160));
  EXPECT_EQ(menu->tableView()->style(), TableViewStyle::Grouped);
  EXPECT_EQ(menu->findCellIdentifierForIndexPath(row(0)), "SBCellBase") << "an artwork row draws as a plain row";
  // The grouped style has room for section headers, but the menu gives an empty one.
  EXPECT_EQ(menu->titleForHeaderInSection(*menu->tableView(), 0), "");
  EXPECT_TRUE(menu->didShowSplashHelp(false));
}

TEST_F(ContextMenus, EntriesRunOnATapAndGoWhereTheirCommandSays) {
  // The "cmd" parameter of the command decides the next window: "load" leads to Now Playing, while
  // "add" returns to the screen below. "insert" returns there as well because the player is
  // playing; with a stopped player it leads to Now Playing. The field "next" only labels failures
  // and is not sent.
  const struct {
    Value params;
    const char* next;
    bool playing;            // the player plays already
    bool backAtParent;       // afterwards the screen below is on top
  } cases[] = {
      {Value{{"cmd", "load"}}, "nowPlaying", false, false},
      {Value{{"cmd", "add"}}, "parent", false, true},
      {Value{{"cmd", "insert"}}, "playNextParent", true, true},
  };
  for (const auto& c : cases) {
    // A screen has to lie below the menu, otherwise going back to the parent would have no target
    // to check.
    auto below = menuWith(Value::array({Value{{"text", "Album"}}}));
    show(below);
    auto menu = BVContextMenu::initWithTitle("Info", "Album", command("contextmenu"), Value());
    push(menu);
    Value params = c.params;
    params["album_id"] = 3;
    loaders.last().page(Value{{"count", 1}, {"item_loop", Value::array({doEntry("Do", Value::array({"playlistcontrol"}), params)})}});
    settleUi();
    // Set before the tap, because the result of "insert" depends on whether the player is playing.
    player->setMode(c.playing ? "play" : "stop");
    // Drops what was sent while the screens were built, so that the tap's command is the only one
    // counted.
    transport->clear();
    menu->didSelectRowAtIndexPath(*menu->tableView(), row(0));
    const auto words = sentWords();
    ASSERT_EQ(words.size(), 1u) << c.next;
    EXPECT_EQ(words[0][0], "playlistcontrol");
    // Parameters are sent as single words of the form "name:value", so the search is for the whole
    // word.
    EXPECT_NE(std::find(words[0].begin(), words[0].end(), Value("useContextMenu:1")), words[0].end())
        << "a command that waits for its next window";
    // The screen changes only after this reply, and the answer must carry the id of the command
    // the tap has just sent.
    transport->reply(lastId(), Value::object());
    settleUi();
    if (c.backAtParent) {
      EXPECT_EQ(top(), below.get()) << c.next;
    } else {
      EXPECT_EQ(top(), nowPlaying.get()) << c.next;
    }
  }
}

TEST_F(ContextMenus, APlayEntryUnderPartyModeOpensNoFurtherMenu) {
  auto menu = BVContextMenu::initWithTitle("Info", "Track", command("contextmenu"), Value());
  show(menu);
  // The entry has actions for "more" and "go" but none for "play" or "do", so its style alone
  // marks it as something to play.
  const Value entry{{"text", "Tracks"},
                    {"style", "itemplay"},
                    {"actions", {{"more", {{"cmd", Value::array({"more"})}}},
                                 {"go", {{"cmd", Value::array({"browse"})}, {"nextWindow", "nowPlaying"}}}}}};
  loaders.last().page(Value{{"count", 1}, {"item_loop", Value::array({entry})}});
  settleUi();
  EXPECT_FALSE(menu->cancelItemplay(menu->myList()->theList()[0])) << "a tap runs the entry";
  YVAppState::addAppState(Value(true), Value("partyModeEnabled"));
  // The menu and the row are the same as before and only the state has changed, so party mode is
  // looked up on each call and not remembered from when the menu was built.
  EXPECT_TRUE(menu->cancelItemplay(menu->myList()->theList()[0]));
}

TEST_F(ContextMenus, APlaylistEntryGetsItsExtrasInOrder) {
  // Needed for the search entries, which appear only for a server that offers the global search.
  server->setCanGlobalsearch(true);
  // The share and look-up entries are replaced by fixed ones, so that the list of texts below does
  // not depend on what their real factories return.
  ScreenRegistry::registerLayout(menus::kShareCommandDict, menus::ValueFunction([](Value) {
                                   return std::make_shared<Value>(Value{{"text", "Share this..."}, {"weight", 0}});
                                 }));
  ScreenRegistry::registerLayout(browse::kWikiCommand, browse::WikiCommandFactory([](Value) {
                                   return std::make_shared<Value>(Value{{"text", "Lookup..."}, {"weight", 0}});
                                 }));
  // A table text is never a format: "%s" stays, "%@" takes the key.
  YVAppState::addGlobalDict(Value{{"SEARCHFOR_SONGTITLE", "Find %s and %@"},
                                  {"SEARCHFOR_ALBUM", ""},
                                  {"PLUGIN_ALBUMREVIEW", "Album Review"},
                                  {"PLUGIN_BIOGRAPHY", "Biography"}});
  // Title, artist and album are all present, so each of them gets a search entry, and the review
  // and biography entries appear as well.
  const Value track{{"title", "So What"}, {"artist", "Miles"}, {"album", "Kind of Blue"}};
  layouts::PlaylistItemContextMenuRequest request;
  request.title = "Song Info";
  request.command = Value{{"cmd", Value::array({"contextmenu"})}, {"params", {{"playlist_index", 2}, {"menu", "track"}}}};
  request.context = Value{{"context", "playlist"}};
  request.item = track;
  // Loaded under the playlist entry's own layout key with its own request type; the cast below
  // confirms that this key gives the special screen and not the general context menu.
  auto screen = ScreenRegistry::loadLayout<ViewController, layouts::PlaylistItemContextMenuRequest>(
      layouts::kPlaylistItemContextMenu, request);
  auto menu = std::dynamic_pointer_cast<BVPlaylistItemContextMenu>(screen);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->menuContext(), request.context);
  show(menu);
  // The server's single row ends up between the extras: look-up and share come before it, the
  // searches, the review and the biography after it. The first search reads "Find %s and title",
  // since "%@" is replaced by the name of the field and not by "So What".
  loaders.last().page(Value{{"count", 1}, {"item_loop", Value::array({doEntry("Server's", Value::array({"x"}), Value::object())})}});
  settleUi();
  // "Search for album" default text for the empty table text.
  EXPECT_EQ(texts(*menu->myList()),
            (std::vector<std::string>{"Lookup...", "Share this...", "Server's", "Find %s and title", "Search for artist",
                                      "Search for album", "Album Review", "Biography"}));
  // Row 4 is "Search for artist", after look-up, share, the server's row and the title search.
  // What it searches for is the track's artist, "Miles".
  const Value& search = menu->myList()->theList()[4];
  EXPECT_EQ(search["actions"]["go"],
            (Value{{"cmd", Value::array({"globalsearch", "items"})}, {"params", {{"search", "Miles"}, {"menu", "globalsearch"}}}}));
  // Row 6 is the album review. Its parameters name the artist along with the album.
  const Value& review = menu->myList()->theList()[6];
  EXPECT_EQ(review["actions"]["go"]["params"], (Value{{"album", "Kind of Blue"}, {"menu", "1"}, {"artist", "Miles"}}));
  // The texts live in the application's state and would otherwise show up in the menus of later
  // tests.
  YVAppState::removeGlobalDictStrings({"SEARCHFOR_SONGTITLE", "SEARCHFOR_ALBUM", "PLUGIN_ALBUMREVIEW", "PLUGIN_BIOGRAPHY"});
}

TEST_F(ContextMenus, ATrackWithoutAlbumOrGlobalSearchGetsFewerExtras) {
  YVAppState::addGlobalDict(Value{{"PLUGIN_ALBUMREVIEW", "Album Review"}});
  // The entries are built without a screen or a loader. The text for the review is defined above,
  // so it is the missing album that keeps the review out, not a missing text.
  const Value entries = BVPlaylistItemContextMenu::entriesForTrack(Value{{"title", "Intro"}});
  std::vector<std::string> shown;
  for (const Value& e : entries) shown.push_back(stringForKey(e, "text").value_or("-"));
  // The fixture's look-up entry only: no search, no review without album.
  EXPECT_EQ(shown, (std::vector<std::string>{"Lookup..."}));
  YVAppState::removeGlobalDictStrings({"PLUGIN_ALBUMREVIEW"});
}

TEST_F(ContextMenus, TheRegistryHoldsThePlayAllEntryAndFavorites) {
  const Value action{{"cmd", Value::array({"a"})}};
  auto playAll = ScreenRegistry::loadLayout<Value, Value>(menus::kPlayAllCommand, action);
  ASSERT_TRUE(playAll);
  // The entry comes back through a pointer, so that the factory can also answer with none at all,
  // as it does below.
  EXPECT_EQ((*playAll)["weight"], 0);
  YVAppState::addAppState(Value(true), Value("partyModeEnabled"));
  // Under party mode the factory gives a null pointer. The extra parentheses keep the comma
  // between the template arguments from splitting the macro's argument.
  EXPECT_FALSE((ScreenRegistry::loadLayout<Value, Value>(menus::kPlayAllCommand, action)));
  EXPECT_TRUE(ScreenRegistry::hasScreen("BVFavorites"));
}

}  // namespace
}  // namespace yarvo
