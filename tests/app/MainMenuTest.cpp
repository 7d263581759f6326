// The tab-bar main menu built from the home-menu table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BuiltinMenuItems.h"
#include "app/MainMenu.h"
#include "app/YVTabBarController.h"
#include "menus/YVMenu.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "server/appstate/YVAppState.h"
#include "support/ui/ShellDoubles.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo {
namespace {

using platform::ui::NavigationController;
using platform::ui::ViewController;

// Built-in screens of the class "TestScreen" as tabs, Now Playing from the
// fake layout, the phone's tab bar controller in a window.
struct MainMenuFixture : ::testing::Test {
  // The menu table, the screen registry and the app state are reached through static calls and
  // outlive a test, so each is emptied first. The two stored keys matter because makeMainMenu()
  // would otherwise follow a tab or an order left behind by an earlier test.
  void SetUp() override {
    platform::Scheduler::main().useVirtualClock(true);
    ScreenRegistry::clear();
    YVMenu::clearAllMenus();
    YVAppState::removeAppStateForKey("openTab");
    YVAppState::removeAppStateForKey("tabOrder");
    ScreenRegistry::registerScreen("TestScreen", [](const ScreenRequest& request) {
      auto screen = std::make_shared<ViewController>();
      screen->setTitle(request.title);
      return screen;
    });
    // This has to follow ScreenRegistry::clear(), which would drop the registration again.
    np = test::registerFakeNowPlaying();
    window = test::makeTestWindow();
    tabs = std::make_shared<YVTabBarController>();
    window->setRootViewController(tabs);
    shell = std::make_unique<test::FakeShell>(tabs.get());
    menu = std::make_unique<MainMenu>(*shell, *tabs);
  }
  // The menu was made from the shell and the tab bar controller, so it goes before them. The clock
  // is advanced while still virtual, so that short delayed work runs out here and not in the next
  // test.
  void TearDown() override {
    menu.reset();
    shell.reset();
    platform::Scheduler::main().advance(1);
    platform::Scheduler::main().useVirtualClock(false);
    YVMenu::clearAllMenus();
    ScreenRegistry::clear();
  }

  // n tabs "t0".. under "myMusic", in that order by weight.
  void addTabs(int n) {
    // The weights rise in steps of ten: three tabs get 10, 20 and 30. A test can thus put a tab in
    // front of them all with a weight of 5.
    for (int i = 0; i < n; ++i) addTab("t" + std::to_string(i), "myMusic", 10 * (i + 1));
  }
  // The node and the weight decide the tab's place, the class name decides its screen. A class
  // that is not registered puts the item into the menu table but yields no tab.
  void addTab(const std::string& id, const char* node, int weight, const char* className = "TestScreen") {
    YVMenu::addMenuItem(Value{{"id", id},
                              {"node", node},
                              {"text", "Tab " + id},
                              {"weight", weight},
                              {"class", className},
                              {"YarvoItemType", 128}},
                        true);
  }
  // Gives the ids in the order of the tabs, including those that the bar shows only under More.
  std::vector<std::string> tabIds() const {
    std::vector<std::string> ids;
    for (const auto& c : tabs->viewControllers()) ids.push_back(menu->menuIdFor(c.get()));
    return ids;
  }
  // Null as long as Now Playing is on no navigation stack, which is how the tests tell that it is
  // not shown.
  NavigationController* npNav() const { return np->navigationController(); }

  std::shared_ptr<test::FakeNowPlaying> np;
  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<YVTabBarController> tabs;
  std::unique_ptr<test::FakeShell> shell;
  std::unique_ptr<MainMenu> menu;
};

TEST_F(MainMenuFixture, TheOpenTabDecidesWhereNowPlayingShows) {
  // With five tabs there is no More list in play, and an unknown id falls back to the first tab,
  // as does t4, the fifth. From six tabs on, the first four keep their own place, while the fifth
  // and later ones and an unknown id lead to More: of six tabs, t3 opens itself but t4 opens More.
  const struct {
    int tabs;
    const char* open;   // null: build without a tab
    const char* shows;  // the tab Now Playing is pushed on; "more" the More list; null none
  } cases[] = {
      {5, "t0", "t0"}, {5, "t3", "t3"}, {5, "t4", "t0"}, {5, "gone", "t0"},
      {6, "t3", "t3"}, {6, "t4", "more"}, {6, "t5", "more"}, {6, "gone", "more"},
      {7, "t1", "t1"}, {7, "t4", "more"}, {7, "t5", "more"}, {7, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // The framework has already run SetUp() once, so each case first takes that down and builds
    // afresh. The last SetUp() is matched by the framework's own TearDown().
    TearDown();
    SetUp();
    addTabs(c.tabs);
    menu->makeMainMenu(c.open ? Value(c.open) : Value());
    ASSERT_EQ(tabs->viewControllers().size(), static_cast<size_t>(c.tabs));
    const std::string label = std::to_string(c.tabs) + " tabs, open " + (c.open ? c.open : "none");
    if (!c.shows) {
      EXPECT_EQ(npNav(), nullptr) << label;
      continue;
    }
    ASSERT_NE(npNav(), nullptr) << label;
    EXPECT_EQ(tabs->selectedViewController(), npNav()) << label;
    EXPECT_EQ(npNav()->topViewController(), np.get()) << label;
    if (std::string(c.shows) == "more") {
      EXPECT_EQ(npNav(), tabs->moreNavigationController()) << label;
    } else {
      EXPECT_EQ(menu->menuIdFor(npNav()), c.shows) << label;
    }
    // Being on top of the stack is not enough: the screen must also have been told that it
    // appears.
    EXPECT_GE(np->willAppear, 1) << label;
  }
}

TEST_F(MainMenuFixture, AStoredOpenTabWinsOverTheOneAskedFor) {
  addTabs(3);
  // The stored tab is t2 and the argument below is t0, so the result shows which of the two wins.
  YVAppState::addAppState("t2", "openTab");
  menu->makeMainMenu("t0");
  EXPECT_EQ(menu->menuIdFor(npNav()), "t2");
  // Without a tab asked for, nothing opens and the selection stays.
  tabs->setSelectedIndex(1);
  menu->makeMainMenu(Value());
  EXPECT_EQ(tabs->selectedIndex(), 1);
}

TEST_F(MainMenuFixture, TheUsersTabOrderGoesFirstAndSkipsWhatIsGone) {
  addTab("myMusicAlbums", "myMusic", 20);
  addTab("myMusicArtists", "myMusic", 10);
  addTab("myMusicSearch", "myMusic", 45);
  addTab("settings", "home", 900);
  addTab("YarvoHelp", "home", 1000);
  addTab("iradios", "home", 30);
  // The stored ids come first in their own order, without the unknown one: myMusicSearch,
  // settings. The rest follow by node and weight: myMusicArtists (10) and myMusicAlbums (20) of
  // myMusic, then iradios (30) and YarvoHelp (1000) of home.
  YVAppState::addAppState(Value::array({"myMusicSearch", "gone", "settings"}), "tabOrder");
  menu->makeMainMenu(Value());
  EXPECT_EQ(tabIds(), (std::vector<std::string>{"myMusicSearch", "settings", "myMusicArtists", "myMusicAlbums",
                                                "iradios", "YarvoHelp"}));
}

TEST_F(MainMenuFixture, ItemsWithoutAScreenGiveNoTab) {
  addTab("myMusicAlbums", "myMusic", 20);
  addTab("myMusicGenres", "myMusic", 30, "BVGenres");  // not registered
  // This item has no class at all, whereas the one before it names a class that is not registered.
  // Neither becomes a tab.
  YVMenu::addMenuItem(Value{{"id", "server"}, {"node", "home"}, {"text", "S"}, {"YarvoItemType", 8}}, false);
  menu->makeMainMenu(Value());
  EXPECT_EQ(tabIds(), std::vector<std::string>{"myMusicAlbums"});
  // Nor do they take a place when the tab to open is looked for.
  addTab("myMusicArtists", "myMusic", 10, "BVArtists");  // not registered, first by weight
  addTab("settings", "home", 900);
  // Only myMusicAlbums and settings become tabs, so settings is the second. If myMusicArtists and
  // myMusicGenres, which sort before it, were counted too, the index would point past the last
  // tab.
  menu->makeMainMenu("settings");
  EXPECT_EQ(menu->menuIdFor(npNav()), "settings");
}

TEST_F(MainMenuFixture, ARearrangementStoresTheFirstFourAndRebuilds) {
  addTabs(6);
  menu->makeMainMenu(Value());
  auto order = tabs->viewControllers();
  // The order becomes t5, t1, t2, t3, t4, t0.
  std::swap(order[0], order[5]);
  // The second argument tells whether anything was changed. With false the order is ignored and
  // nothing is stored.
  menu->tabsDidEndCustomizing(order, false);
  EXPECT_TRUE(YVAppState::getAppStateForKey("tabOrder").is_null());
  menu->tabsDidEndCustomizing(order, true);
  // Only the first four places are kept. After the rebuild t4 and t0 are placed by weight again,
  // not as the user left them.
  EXPECT_EQ(YVAppState::getAppStateForKey("tabOrder"), Value::array({"t5", "t1", "t2", "t3"}));
  EXPECT_EQ(tabIds().front(), "t5");
}

TEST_F(MainMenuFixture, TheFixedTabsStayOutOfTheRearrangingBeyondTenTabs) {
  // The two sides of the limit: nine plain tabs and settings make ten, where settings can still be
  // moved; one tab more and it is no longer offered.
  for (int n : {10, 11}) {
    TearDown();
    SetUp();
    addTabs(n - 1);
    addTab("settings", "home", 900);
    menu->makeMainMenu(Value());
    const auto offered = tabs->customizableViewControllers();
    const bool settingsOffered = std::any_of(offered.begin(), offered.end(),
                                             [&](const auto& c) { return menu->menuIdFor(c.get()) == "settings"; });
    EXPECT_EQ(settingsOffered, n <= 10) << n << " tabs";
  }
}

TEST_F(MainMenuFixture, OnlyFullResetsAndTabNodesRebuild) {
  addTabs(2);
  menu->makeMainMenu(Value());
  // The new item is in the menu table at once, but the tab bar learns of it only through a
  // rebuild. The count therefore tells whether an announcement caused one.
  addTab("t9", "myMusic", 5);
  // Neither of these nodes holds tabs, so the bar keeps its two tabs although t9 is waiting.
  menu->announceMenuChanged(Value::array({"settings", "extras"}));
  EXPECT_EQ(tabs->viewControllers().size(), 2u);
  // A tab node rebuilds: t0, t1 and now t9.
  menu->announceMenuChanged(Value::array({"myMusic"}));
  EXPECT_EQ(tabs->viewControllers().size(), 3u);
  addTab("h1", "home", 5);
  menu->announceMenuChanged(Value::array({"home"}));
  EXPECT_EQ(tabs->viewControllers().size(), 4u);
  // A full reset adds the built-in items again through the shell.
  menu->announceMenuChanged(Value());
  ASSERT_FALSE(shell->addedMenuItems.empty());
  EXPECT_EQ(shell->addedMenuItems.front().first, BuiltinMenuItems::kLaunchFlags);
}

TEST_F(MainMenuFixture, NowPlayingComesBackAfterARebuildWhenItShowedOrIsWanted) {
  // Now Playing returns if either flag is set: it was on a stack before the rebuild, or it is
  // marked as wanted on top.
  const struct {
    bool showing;
    bool onTop;
    bool back;
  } cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    addTabs(3);
    menu->makeMainMenu(Value());
    tabs->setSelectedIndex(1);
    // This pointer is compared after the rebuild, so the test also requires that the tab's
    // navigation controller is kept and not made anew.
    auto* second = dynamic_cast<NavigationController*>(tabs->selectedViewController());
    ASSERT_NE(second, nullptr);
    if (c.showing) shell->showNowPlayingOnController(second, false);
    menu->setNpOnTop(c.onTop);
    // Each case goes into the rebuild with the second tab selected, whatever the lines above did
    // to the selection.
    tabs->setSelectedIndex(1);
    menu->announceMenuChanged(Value::array({"myMusic"}));
    const std::string label = std::string("showing ") + (c.showing ? "yes" : "no") + ", npOnTop " +
                              (c.onTop ? "yes" : "no");
    if (c.back) {
      ASSERT_NE(npNav(), nullptr) << label;
      EXPECT_EQ(npNav(), second) << label;
      EXPECT_EQ(tabs->selectedViewController(), second) << label;
    } else {
      EXPECT_EQ(npNav(), nullptr) << label;
    }
  }
}

TEST_F(MainMenuFixture, AContextMenuGoesOverNowPlayingOrOntoTheTab) {
  addTabs(6);
  menu->makeMainMenu(Value());
  tabs->setSelectedIndex(0);
  auto* first = dynamic_cast<NavigationController*>(tabs->selectedViewController());
  auto pushed = std::make_shared<ViewController>();
  menu->showContextMenu(pushed);
  EXPECT_EQ(first->topViewController(), pushed.get());
  // From here Now Playing covers the tab, so the next menu must be handed to it and not pushed
  // onto the tab's stack.
  shell->showNowPlayingOnController(first, false);
  auto over = std::make_shared<ViewController>();
  menu->showContextMenu(over);
  ASSERT_EQ(np->contextMenus.size(), 1u);
  EXPECT_EQ(np->contextMenus[0], over);
  // On a tab of the More list, the More navigation carries it.
  tabs->setSelectedIndex(5);
  auto inMore = std::make_shared<ViewController>();
  menu->showContextMenu(inMore);
  EXPECT_EQ(tabs->moreNavigationController()->topViewController(), inMore.get());
}

TEST_F(MainMenuFixture, TheMoreListCarriesTheNowPlayingButton) {
  addTabs(6);
  menu->makeMainMenu(Value());
  ViewController* list = tabs->moreListController();
  auto* right = list->navigationItem()->rightBarButtonItem();
  ASSERT_NE(right, nullptr);
  ASSERT_NE(right->customView(), nullptr);
  EXPECT_EQ(right->customView()->tag(), MainMenu::kNowPlayingButtonTag);
  EXPECT_NE(list->navigationItem()->leftBarButtonItem(), nullptr) << "the Edit button moved left";
  menu->makeMainMenu(Value());
  // Compared by address: a second build must find the button in place and not wrap or replace it.
  EXPECT_EQ(list->navigationItem()->rightBarButtonItem(), right) << "made once";
  menu->showNowPlaying();
  EXPECT_EQ(tabs->moreNavigationController()->topViewController(), np.get());
}

TEST_F(MainMenuFixture, StoringTheTabStateNamesTheSelectedTab) {
  addTabs(3);
  menu->makeMainMenu(Value());
  tabs->setSelectedIndex(2);
  // Stores the id of the selected tab, not its index, so that the entry still fits when the order
  // changes.
  menu->storeTabState();
  EXPECT_EQ(YVAppState::getAppStateForKey("openTab"), "t2");
  // Once a tab is selected by hand, the stored one is dropped and cannot override that choice in a
  // later build.
  menu->tabsDidSelectViewController(*tabs->selectedViewController());
  EXPECT_TRUE(YVAppState::getAppStateForKey("openTab").is_null());
}

TEST(MainMenuOrder, ItemsSortByNodeThenWeight) {
  // The node decides before the weight: myMusic with 900 still precedes home with 1, and an item
  // without a node comes after home. Within a node the lower weight is first. A text holding a
  // number counts as that number, so "12" sorts after 5, while a weight that is an array sorts
  // after 5 as well.
  const struct {
    Value a;
    Value b;
    int order;
  } cases[] = {
      {Value{{"node", "home"}, {"weight", 1}}, Value{{"weight", 1}}, -1},
      {Value::object(), Value::object(), 0},
      {Value{{"node", "myMusic"}, {"weight", 900}}, Value{{"node", "home"}, {"weight", 1}}, -1},
      {Value{{"node", "home"}, {"weight", 1}}, Value{{"node", "myMusic"}, {"weight", 900}}, 1},
      {Value{{"node", "home"}, {"weight", Value::array()}}, Value{{"node", "home"}, {"weight", 5}}, 1},
      {Value{{"node", "home"}, {"weight", "x"}}, Value{{"node", "home"}, {"weight", 5}}, -1},  // a text reads 0
      {Value{{"node", "home"}, {"weight", "12"}}, Value{{"node", "home"}, {"weight", 5}}, 1},
      {Value{{"node", "home"}, {"weight", 5}}, Value{{"node", "home"}, {"weight", 5}}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MainMenu::compareMainMenuItems(c.a, c.b), c.order) << c.a.dump() << " vs " << c.b.dump();
  }
}

}  // namespace
}  // namespace yarvo
