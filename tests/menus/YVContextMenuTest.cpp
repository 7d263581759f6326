// The context menu models: what server, legacy and generated menus ask
// for, the icons and next windows per command form, the application's
// playback entries (never a second one of a kind), the party-mode filter,
// a reply without data or without entries, and the play-all entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browse/ListTestSupport.h"
#include "browse/YVSortCodes.h"
#include "menus/YVContextMenu.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {
namespace {

// Each test creates a menu, reads the command its loader recorded, hands that loader a reply and
// checks the rows, marks and counts that follow. Loading goes through fake loaders and time
// through the main scheduler's virtual clock, so a generated menu stays empty until the test
// advances the clock. Party mode is a flag in the application state that all tests share, which is
// why it is removed both before and after each test. The static helpers build rows and replies in
// the server's shape and read the shown labels back.
struct ContextMenuModel : ::testing::Test {
  test::FakeLoaders loaders;
  test::ListOwner owner;

  void SetUp() override {
    // Must come before a test creates a menu: with the virtual clock, queued work waits for
    // advance(), so a test can look at a list before and after its turn.
    platform::Scheduler::main().useVirtualClock(true);
    YVAppState::removeAppStateForKey(Value("partyModeEnabled"));
    YVAppState::removeAppStateForKey(Value("PartyModeKidsMode"));
  }
  void TearDown() override {
    YVAppState::removeAppStateForKey(Value("partyModeEnabled"));
    // Gives work still queued its turn while the loaders and the owner exist; both are destroyed
    // with the fixture after TearDown().
    platform::Scheduler::main().advance(1);
  }
  static void blockPlay() { YVAppState::addAppState(Value(true), Value("partyModeEnabled")); }

  static std::vector<std::string> texts(const YVBaseList& list) {
    std::vector<std::string> out;
    // A row without a text shows up as "-", so it still holds its place when the order of rows is
    // compared.
    for (const Value& row : list.theList()) out.push_back(stringForKey(row, "text").value_or("-"));
    return out;
  }
  // Builds a row in the "actions"/"go" form. With null params the key is left out altogether,
  // which is how the table below gets commands that carry everything in their words.
  static Value entry(const char* text, Value cmd, Value params = Value()) {
    Value action{{"cmd", std::move(cmd)}};
    if (!params.is_null()) action["params"] = std::move(params);
    return Value{{"text", text}, {"actions", {{"go", std::move(action)}}}};
  }
  // Braces are evaluated from left to right, so the size is read before the rows are moved out.
  // With the two keys swapped, the count would be taken from a moved-from value.
  static Value page(Value rows) { return Value{{"count", rows.size()}, {"item_loop", std::move(rows)}}; }
};

TEST_F(ContextMenuModel, ServerAndLegacyMenusAskForTheirCommands) {
  auto server = YVContextMenu::initWithCommand(
      Value{{"cmd", Value::array({"contextmenu"})}, {"params", {{"album_id", "12"}, {"menu", "album"}}}},
      SortOrderServer, owner.action(), 100);
  // The whole command is compared, so a lost parameter fails as surely as an extra one. The
  // caller's album_id and menu stay, and the two parameters of the application join them.
  EXPECT_EQ(loaders.last().command,
            (Value{{"cmd", Value::array({"contextmenu"})},
                   {"params", {{"album_id", "12"}, {"menu", "album"}, {"useContextMenu", 1}, {"userInterfaceIdiom", "Yarvo"}}}}));
  EXPECT_FALSE(server->isLegacyMenu());

  auto legacy = YVContextMenu::legacyMenuWithTitle("Kind of Blue", Value{{"album_id", "12"}}, SortOrderServer,
                                                   owner.action());
  // The criterion itself becomes the parameters, with "menu" set to 1. The two parameters added to
  // a server menu's command are not sent here.
  EXPECT_EQ(loaders.last().command,
            (Value{{"cmd", Value::array({"contextmenu"})}, {"params", {{"album_id", "12"}, {"menu", 1}}}}));
  EXPECT_TRUE(legacy->isLegacyMenu());
  EXPECT_EQ(legacy->title(), "Kind of Blue");
  EXPECT_EQ(legacy->menuItem(), (Value{{"album_id", "12"}}));

  // An action of a row goes as it is.
  const Value more{{"cmd", Value::array({"trackinfo", "items"})}, {"params", {{"track_id", 5}}}};
  // The returned menu is not kept; the check needs only the command that the fake loader recorded.
  YVContextMenu::init4LegacyMenuWithCommand(more, SortOrderServer, owner.action());
  EXPECT_EQ(loaders.last().command, more);
}

TEST_F(ContextMenuModel, EntriesAreMarkedByWhatTheirCommandsDo) {
  // Each case is one entry with the icon, the next window and the itemsFound() bit it must
  // produce. The bits are 1 for play, 2 for add and 4 for insert; an unmarked entry gives 0.
  const struct {
    Value entry;
    const char* icon;  // null: unmarked
    const char* next;
    int32_t bit;
  } cases[] = {
      {entry("Load", Value::array({"playlistcontrol"}), Value{{"cmd", "load"}}), "play", "nowPlaying", 1},
      {entry("Load word", Value::array({"playlistcontrol", "load"})), "play", "nowPlaying", 1},
      {entry("Add", Value::array({"playlistcontrol"}), Value{{"cmd", "add"}}), "add", "parent", 2},
      {entry("Insert", Value::array({"playlistcontrol"}), Value{{"cmd", "insert"}}), "insert", "playNextParent", 4},
      {entry("Play", Value::array({"playlist", "play", "x"})), "play", "nowPlaying", 1},
      {entry("Play param", Value::array({"playlist"}), Value{{"cmd", "play"}}), "play", "nowPlaying", 1},
      {entry("Add url", Value::array({"playlist", "add", "x"})), "add", "parent", 2},
      {entry("Insert url", Value::array({"playlist", "insert", "x"})), "insert", "playNextParent", 4},
      // "playlistcontrol" plays by "load", not "play".
      {entry("Play word", Value::array({"playlistcontrol", "play"})), nullptr, nullptr, 0},
      {entry("Other", Value::array({"artistinfo", "items"})), nullptr, nullptr, 0},
      {Value{{"text", "No action"}}, nullptr, nullptr, 0},
      // The older "action" form, and "do" before "go".
      {Value{{"text", "Old form"},
             {"action", {{"do", {{"cmd", Value::array({"playlist", "add"})}}},
                         {"go", {{"cmd", Value::array({"playlist", "play"})}}}}}},
       "add", "parent", 2},
  };
  for (const auto& c : cases) {
    // A new menu for each case, so that itemsFound() tells of this one entry and not of those
    // before it.
    auto menu = YVContextMenu::initWithCommand(Value{{"cmd", Value::array({"contextmenu"})}}, SortOrderServer,
                                               owner.action(), 100);
    loaders.last().page(page(Value::array({c.entry})));
    ASSERT_EQ(menu->count(), 1u) << toJsonText(c.entry);
    const Value& shown = menu->theList()[0];
    // A null in the table expects no string at all under the key, which is different from an empty
    // icon name.
    EXPECT_EQ(stringForKey(shown, "menuIconID"), c.icon ? std::optional<std::string>(c.icon) : std::nullopt)
        << toJsonText(c.entry);
    EXPECT_EQ(stringForKey(shown, "nextWindow"), c.next ? std::optional<std::string>(c.next) : std::nullopt)
        << toJsonText(c.entry);
    EXPECT_EQ(menu->itemsFound(), c.bit) << toJsonText(c.entry);
  }
}

// A legacy menu fills up to three playback entries, leaving out the kinds that the first reply
// already holds, so the user never sees two of the same kind.
TEST_F(ContextMenuModel, ALegacyMenuAddsPlaybackEntriesItHasNotFound) {
  auto menu = YVContextMenu::legacyMenuWithTitle("Blue", Value{{"album_id", "12"}}, SortOrderServer, owner.action());
  // The server's menu already adds to the end.
  loaders.last().page(page(Value::array({entry("Add this", Value::array({"playlistcontrol"}),
                                               Value{{"cmd", "add"}, {"album_id", "12"}}),
                                         entry("Album info", Value::array({"albuminfo"}))})));
  // The reply's add entry sets bit 2, so only play and insert are missing. They go in front of the
  // server's rows, and the server keeps its own label "Add this" instead of gaining an "Add to
  // end".
  EXPECT_EQ(texts(*menu), (std::vector<std::string>{"Play", "Play next", "Add this", "Album info"}));
  // Two rows from the server's count and two added ones. Were the count left at 2, it would
  // disagree with the four rows held.
  EXPECT_EQ(menu->numentries(), 4);
  const Value& play = menu->theList()[0];
  // The added entry keeps its action under "do", with the menu's criterion merged with the
  // playlistcontrol word. Its next window lies inside the action, whereas the icon is a field of
  // the row.
  EXPECT_EQ(play["actions"]["do"],
            (Value{{"cmd", Value::array({"playlistcontrol"})},
                   {"params", {{"album_id", "12"}, {"cmd", "load"}}},
                   {"nextWindow", "nowPlaying"}}));
  EXPECT_EQ(stringForKey(play, "menuIconID"), "play");
  EXPECT_EQ(menu->theList()[1]["actions"]["do"]["nextWindow"], "playNextParent");
  EXPECT_EQ(menu->theList()[1]["actions"]["do"]["params"]["cmd"], "insert");

  // A first reply without entries still gets all three; without a count
  // the count is theirs.
  auto empty = YVContextMenu::legacyMenuWithTitle("Track", Value{{"track_id", 3}}, SortOrderServer, owner.action());
  // An empty object has neither "count" nor "item_loop".
  loaders.last().page(Value::object());
  EXPECT_EQ(texts(*empty), (std::vector<std::string>{"Play", "Play next", "Add to end"}));
  EXPECT_EQ(empty->numentries(), 3);
  // For a legacy menu a reply without entries is no error, because the added entries give it
  // something to show.
  EXPECT_FALSE(empty->isError());
}

TEST_F(ContextMenuModel, PartyModeTakesOutWhatPlaysAndDeletes) {
  // Set before any menu is loaded, so it applies to the replies of both menus below and to the
  // play-all check at the end.
  blockPlay();
  auto server = YVContextMenu::initWithCommand(Value{{"cmd", Value::array({"contextmenu"})}}, SortOrderServer,
                                               owner.action(), 100);
  loaders.last().page(page(Value::array({
      entry("Load", Value::array({"playlistcontrol"}), Value{{"cmd", "load"}}),
      entry("Play url", Value::array({"playlist", "play", "x"})),
      entry("Delete", Value::array({"jiveplaylists", "delete"})),
      // "delete" beside "playlist" is not the filter's.
      entry("Delete track", Value::array({"playlist", "delete", "3"})),
      entry("Add", Value::array({"playlistcontrol"}), Value{{"cmd", "add"}}),
      entry("Info", Value::array({"trackinfo", "items"})),
  })));
  // Of six entries three go: the load, the play and the "jiveplaylists" delete. Adding stays
  // allowed, so party mode does not block every playlist command.
  EXPECT_EQ(texts(*server), (std::vector<std::string>{"Delete track", "Add", "Info"}));
  // The count follows the filter, from the reply's 6 down to 3, so that it matches the rows held.
  EXPECT_EQ(server->numentries(), 3);

  // A legacy menu offers no Play.
  auto legacy = YVContextMenu::legacyMenuWithTitle("Blue", Value{{"album_id", "12"}}, SortOrderServer, owner.action());
  // An empty page leaves all three kinds missing, so a Play would be added here if party mode did
  // not hold it back.
  loaders.last().page(page(Value::array()));
  EXPECT_EQ(texts(*legacy), (std::vector<std::string>{"Play next", "Add to end"}));
  // No play-all entry either.
  EXPECT_TRUE(YVContextMenu::playAllCommand(Value{{"cmd", Value::array({"playlist", "play"})}}).is_null());
}

TEST_F(ContextMenuModel, GeneratedMenusComeOnTheNextTurn) {
  // From an item that only adds: one entry, its action under "do" unless
  // the item names another key.
  auto generated = YVContextMenu::initGeneratedMenuWithTitle(
      "Song", Value{{"text", "Song"}, {"actions", {{"add", {{"cmd", Value::array({"playlist", "add", "u"})}}}}}},
      SortOrderServer, owner.action());
  EXPECT_EQ(generated->count(), 0u);
  // Until its turn comes the count is -1, not 0, so a list that is not filled yet can be told from
  // an empty one.
  EXPECT_EQ(generated->numentries(), -1);
  // Advancing by 0 runs the work that is due now without moving the clock on.
  platform::Scheduler::main().advance(0);
  ASSERT_EQ(texts(*generated), (std::vector<std::string>{"Add to end"}));
  // The item held its action under "add", but the entry offers it under "do", and the "add" key is
  // gone. The command itself is unchanged.
  EXPECT_EQ(generated->theList()[0]["actions"],
            (Value{{"do", {{"cmd", Value::array({"playlist", "add", "u"})}}}}));
  EXPECT_EQ(stringForKey(generated->theList()[0], "nextWindow"), "parent");

  auto aliased = YVContextMenu::initGeneratedMenuWithTitle(
      "Song",
      Value{{"addAction", "go"}, {"nextWindow", "home"}, {"actions", {{"add", {{"cmd", Value::array({"x"})}}}}}},
      SortOrderServer, owner.action());
  platform::Scheduler::main().advance(0);
  ASSERT_EQ(aliased->count(), 1u);
  // "addAction" names the key for the entry's action, so the "add" action lands under "go" instead
  // of "do".
  EXPECT_TRUE(aliased->theList()[0]["actions"].contains("go"));
  EXPECT_EQ(stringForKey(aliased->theList()[0], "nextWindow"), "home") << "the item's own next window";

  // From a criterion: the three "playlistcontrol" entries.
  auto criterion = YVContextMenu::initGeneratedMenuWithTitle("Genre", Value{{"genre_id", 4}}, SortOrderServer,
                                                             owner.action());
  platform::Scheduler::main().advance(0);
  EXPECT_EQ(texts(*criterion), (std::vector<std::string>{"Play", "Play next", "Add to end"}));
  // Row 2 is "Add to end": the criterion's genre_id with "cmd" set to "add", built the same way as
  // the entries that a legacy menu adds.
  EXPECT_EQ(criterion->theList()[2]["actions"]["do"]["params"], (Value{{"genre_id", 4}, {"cmd", "add"}}));

  // Given entries are marked too; a list gone before its turn gets nothing.
  auto given = YVContextMenu::initGeneratedMenuWithTitleAndMenu(
      "Link", Value::array({entry("Play it", Value::array({"playlist", "play", "u"})), "not an entry"}),
      SortOrderServer, owner.action());
  auto gone = YVContextMenu::initGeneratedMenuWithTitleAndMenu("Gone", Value::array({Value{{"text", "x"}}}),
                                                               SortOrderServer, owner.action());
  // Lets go of the list while its fill is still queued. The next advance() runs that turn for both
  // menus, and only the kept one is checked.
  gone.reset();
  platform::Scheduler::main().advance(0);
  // The bare string among the given entries is dropped, as it is no object, so one row of two
  // remains.
  ASSERT_EQ(texts(*given), (std::vector<std::string>{"Play it"}));
  EXPECT_EQ(stringForKey(given->theList()[0], "nextWindow"), "nowPlaying");
}

TEST_F(ContextMenuModel, AReplyWithoutDataShowsTheErrorRow) {
  auto menu = YVContextMenu::initWithCommand(Value{{"cmd", Value::array({"contextmenu"})}}, SortOrderServer,
                                             owner.action(), 100);
  // This hands over a whole message that has a channel and an id but no "data", unlike page(),
  // which delivers a reply's rows.
  loaders.last().data(Value{{"channel", "/slim/request"}, {"id", 4}});
  EXPECT_TRUE(menu->isError());
  // The error is shown as one row with an empty text, so the list is not empty even though nothing
  // was loaded.
  ASSERT_EQ(menu->count(), 1u);
  EXPECT_EQ(stringForKey(menu->theList()[0], "text"), "");
}

TEST_F(ContextMenuModel, LaterPagesAreAppendedAsTheyCome) {
  // A legacy menu is used so that the added entries shift the rows and the count before the second
  // page arrives.
  auto menu = YVContextMenu::legacyMenuWithTitle("Long", Value{{"album_id", "1"}}, SortOrderServer, owner.action());
  Value first = Value::array();
  for (int i = 0; i < 100; ++i) first.push_back(entry("e", Value::array({"x"})));
  loaders.last().page(Value{{"count", 101}, {"item_loop", first}});
  loaders.last().page(Value{{"count", 101},
                           {"offset", 100},
                           {"item_loop", Value::array({entry("Last", Value::array({"playlist", "play", "u"}))})}});
  // Three entries added to the first page; the last page is not marked.
  ASSERT_EQ(menu->count(), 104u);
  // The server still says 101 on the second page, and the three entries added on the first must
  // count there too: 101 + 3 = 104.
  EXPECT_EQ(menu->numentries(), 104);
  // Row 103 is the last page's entry. Its "playlist play" command would earn the play icon on a
  // first page, so a missing icon shows that marking stops after that page.
  EXPECT_FALSE(nonNullObjextForKey(menu->theList()[103], "menuIconID"));
}

TEST_F(ContextMenuModel, ThePlayAllEntryGoesOnTop) {
  const Value action{{"cmd", Value::array({"playlistcontrol"})}, {"params", {{"cmd", "load"}, {"album_id", 2}}}};
  const Value entry = YVContextMenu::playAllCommand(action);
  // The action is taken unchanged under "do", while the label, icon, next window and weight are
  // fields of the row. This holds only while party mode is off; otherwise the result is null.
  EXPECT_EQ(entry, (Value{{"actions", {{"do", action}}},
                          {"text", "Play All Songs"},
                          {"menuIconID", "playall"},
                          {"nextWindow", "nowPlaying"},
                          {"weight", 0}}));
}

}  // namespace
}  // namespace yarvo
