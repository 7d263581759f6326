// The home-menu item table: merging by precedence, the items of nodes and
// the announcements of changed nodes.
#include <gtest/gtest.h>

#include <vector>

#include "menus/YVMenu.h"
#include "platform/foundation/Scheduler.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"

namespace yarvo {
namespace {

// Exercises the static YVMenu item table directly, with items made by hand in place of a server's
// pushes. Each test starts on an empty table and a virtual clock, adds or removes items, then
// reads them back one at a time with menuItem or as a listing with menuForNodes. Announcements are
// queued on the scheduler, so a test registers a Recorder, advances the clock by 0 and only then
// looks at what was collected. Table, notifiers and app state outlive a test, so what the fixture
// does not reset is undone by the test itself.
struct Recorder : platform::Trackable, MenuAnnounce {
  void announceMenuChanged(const Value& nodes) override { announced.push_back(nodes); }
  std::vector<Value> announced;
};

struct MenuTable : ::testing::Test {
  void SetUp() override {
    YVMenu::clearAllMenus();
    platform::Scheduler::main().useVirtualClock(true);
  }
  void TearDown() override {
    YVMenu::clearAllMenus();
    // Queued announcements due within a second run here, while the clock is still virtual, so none
    // is left for the next test.
    platform::Scheduler::main().advance(1);
    platform::Scheduler::main().useVirtualClock(false);
  }
  // Keys of extra are written last and win over id, node and type. Without extra the item has no
  // text and no weight.
  static Value item(const char* id, const char* node, int type, Value extra = Value::object()) {
    Value v{{"id", id}, {"node", node}, {"YarvoItemType", type}};
    for (auto it = extra.begin(); it != extra.end(); ++it) v[it.key()] = it.value();
    return v;
  }
};

TEST_F(MenuTable, ItemsOfOneIdMeetByType) {
  const struct {
    int firstType;
    int secondType;
    bool replace;
    bool accepted;
    const char* text;  // the stored "text" afterwards
  } cases[] = {
      {2, 8, false, true, "second"},    // merged into the first
      {8, 8, false, true, "second"},    // merged
      {8, 2, false, false, "first"},    // a lower type is dropped
      {128, 8, false, false, "first"},  // the application's item stays
      {128, 8, true, true, "second"},   // replace always stores
  };
  for (const auto& c : cases) {
    YVMenu::clearAllMenus();
    // Only the first item has "only1", so the key tells the outcomes apart. For 2 then 8 the text
    // becomes "second" and "only1" stays; for 8 then 2 the second item is dropped whole; for 128
    // then 8 with replace, "only1" is gone.
    ASSERT_TRUE(YVMenu::addMenuItem(item("a", "home", c.firstType, {{"text", "first"}, {"only1", 1}}), false));
    EXPECT_EQ(YVMenu::addMenuItem(item("a", "home", c.secondType, {{"text", "second"}}), c.replace), c.accepted)
        << c.firstType << " then " << c.secondType;
    const Value* stored = YVMenu::menuItem("a");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ((*stored)["text"], c.text) << c.firstType << " then " << c.secondType;
    // A merge keeps the keys that only the stored item had; a replace not.
    EXPECT_EQ(stored->contains("only1"), !c.replace) << c.firstType << " then " << c.secondType;
  }
}

TEST_F(MenuTable, RefusedAndCompletedItems) {
  // The replace flag does not help a value that is no object or has no id.
  EXPECT_FALSE(YVMenu::addMenuItem("not an item", true));
  EXPECT_FALSE(YVMenu::addMenuItem(Value{{"node", "home"}}, true));
  // The id decides the node here: "home" is overridden, and the absent weight gets the default. A
  // weight that came with the item is kept, as the 3 below shows.
  ASSERT_TRUE(YVMenu::addMenuItem(item("pluginOtherPlayers", "home", 8), false));
  const Value* moved = YVMenu::menuItem("pluginOtherPlayers");
  EXPECT_EQ((*moved)["node"], "settingsPlayer");
  EXPECT_EQ((*moved)["weight"], YVMenu::kDefaultWeight);
  ASSERT_TRUE(YVMenu::addMenuItem(item("globalSearch", "home", 8, {{"weight", 3}}), false));
  EXPECT_EQ((*YVMenu::menuItem("globalSearch"))["node"], "extras");
  EXPECT_EQ((*YVMenu::menuItem("globalSearch"))["weight"], 3);
}

TEST_F(MenuTable, ANodeIsListedOnceItHasChildrenAndItsParentHears) {
  Recorder recorder;
  YVMenu::registerMasterNotifier(&recorder, MenuAnnounce::kMenuChanged);
  YVMenu::addMenuItem(item("extras", "home", 2, {{"isANode", "1"}}), false);
  EXPECT_TRUE(YVMenu::menuForNodes({"home"}).empty());

  // The first child makes "extras" visible, so the list that changes is that of its parent. The
  // single announcement therefore names "home", not "extras".
  YVMenu::addMenuItem(item("tools", "extras", 8), false);
  ASSERT_EQ(YVMenu::menuForNodes({"home"}).size(), 1u);
  EXPECT_TRUE(recorder.announced.empty()) << "announced on a later turn, not inside the merge";
  platform::Scheduler::main().advance(0);
  ASSERT_EQ(recorder.announced.size(), 1u);
  EXPECT_EQ(recorder.announced[0], Value::array({"home"}));

  // A node that arrives after its children is listed at once.
  YVMenu::addMenuItem(item("later", "sub", 8), false);
  // "later" was stored under "sub" before "sub" existed, so the node already has a child on
  // arrival. "home" then lists two, "extras" and "sub".
  YVMenu::addMenuItem(item("sub", "home", 2, {{"isANode", "1"}}), false);
  EXPECT_EQ(YVMenu::menuForNodes({"home"}).size(), 2u);
  YVMenu::unregisterNotifiersForTarget(&recorder);
}

TEST_F(MenuTable, PartyModeHidesItemsThatStayInTheTable) {
  YVMenu::addMenuItem(item("myMusicAlbums", "myMusic", 128), true);
  YVMenu::addMenuItem(item("myMusicArtists", "myMusic", 128), true);
  YVAppState::addAppState(true, "partyModeEnabled");
  // The keys of this map are item ids. The filter works when a node is listed, while menuItem
  // reads the table unfiltered.
  YVAppState::addAppState(Value{{"myMusicArtists", {{"text", "Artists"}}}}, "partyModeIgnoreItems");
  const auto listed = YVMenu::menuForNodes({"myMusic"});
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["id"], "myMusicAlbums");
  EXPECT_NE(YVMenu::menuItem("myMusicArtists"), nullptr);
  // The fixture does not reset app state, so the flag must not stay on for later tests.
  YVAppState::removeAppStateForKey("partyModeEnabled");
}

TEST_F(MenuTable, BuiltInItemsAreRemovedOnlyWhenEnforced) {
  YVMenu::addMenuItem(item("settings", "home", 128), true);
  YVMenu::addMenuItem(item("radio", "home", 8), false);
  // The result is the node that lost an item, or null when nothing was removed. Type 128 needs the
  // second argument to go.
  EXPECT_TRUE(YVMenu::removeMenuItem(Value{{"id", "settings"}}).is_null());
  EXPECT_NE(YVMenu::menuItem("settings"), nullptr);
  EXPECT_EQ(YVMenu::removeMenuItem(Value{{"id", "settings"}}, true), "home");
  EXPECT_EQ(YVMenu::removeMenuItem(Value{{"id", "radio"}}), "home");
  EXPECT_TRUE(YVMenu::removeMenuItem(Value{{"id", "radio"}}).is_null());
  EXPECT_TRUE(YVMenu::removeMenuItem("radio").is_null());
}

TEST_F(MenuTable, AnnouncementsSkipTargetsThatWentAway) {
  auto gone = std::make_unique<Recorder>();
  Recorder stays;
  YVMenu::registerMasterNotifier(gone.get(), MenuAnnounce::kMenuChanged);
  YVMenu::registerMasterNotifier(&stays, MenuAnnounce::kMenuChanged);
  YVMenu::notifyMenus(Value());
  // The target dies after the announcement is queued and before it is delivered, so delivery has
  // to check that each target still exists.
  gone.reset();
  platform::Scheduler::main().advance(0);
  ASSERT_EQ(stays.announced.size(), 1u);
  EXPECT_TRUE(stays.announced[0].is_null());
  YVMenu::unregisterNotifiersForTarget(&stays);
}

TEST_F(MenuTable, ANewCurrentServerEmptiesTheTableAndAnnouncesEverything) {
  Recorder recorder;
  YVMenu::registerMasterNotifier(&recorder, MenuAnnounce::kMenuChanged);
  // Holding the first master keeps its address from being reused, so the comparison at the end
  // really tells two objects apart.
  const auto master = YVMenu::menusMaster();
  YVMenu::addMenuItem(item("settings", "home", 128), true);
  // Delivers and discards what the setup caused, so that the one announcement counted below comes
  // from the server change.
  platform::Scheduler::main().advance(0);
  recorder.announced.clear();
  YVServer::setCurrentServer(YVServer::initWithURLString("127.0.0.1:9"));
  EXPECT_EQ(YVMenu::menuItem("settings"), nullptr);
  platform::Scheduler::main().advance(0);
  ASSERT_EQ(recorder.announced.size(), 1u);
  EXPECT_TRUE(recorder.announced[0].is_null());
  EXPECT_NE(YVMenu::masterIfMade(), master) << "a new master for the new server";
  YVMenu::unregisterNotifiersForTarget(&recorder);
  // The master is released last, because a change of the current server can make a new one.
  YVServer::setCurrentServer(nullptr);
  YVMenu::releaseMaster();
}

}  // namespace
}  // namespace yarvo
