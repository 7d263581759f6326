// The tablet's container with its side menu, and the phone's rotation rule.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/MainMenu.h"
#include "app/YVTabBarController.h"
#include "app/YVUINoTabBarController.h"
#include "app/YVUISplitMenuMenuController.h"
#include "menus/YVMenu.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "server/appstate/YVAppState.h"
#include "support/ui/ShellDoubles.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo {
namespace {

using platform::ui::IndexPath;
using platform::ui::InterfaceOrientation;
using platform::ui::NavigationController;
using platform::ui::Rect;
using platform::ui::ViewController;

// Keeps the reported controllers in order of arrival. The pointers own nothing, so they are good
// for comparison only while the test's own shared pointers hold the tabs.
struct Recorder : platform::Trackable, YVTabBarInterfaceDelegate {
  void tabsDidSelectViewController(ViewController& c) override { selected.push_back(&c); }
  std::vector<ViewController*> selected;
};

// Counts each viewWillAppear, which lets a test notice a root that is shown again without any
// change to its navigation stack.
struct CountingScreen : ViewController {
  void viewWillAppear(bool animated) override {
    ViewController::viewWillAppear(animated);
    ++appearances;
  }
  int appearances = 0;
};

// Builds a stack whose root is a CountingScreen with plain controllers above it. The loop starts
// at 1 because the root already counts as a screen: tab(3) pushes twice, and any number below 2
// leaves just the root.
std::shared_ptr<NavigationController> tab(int screens = 1) {
  auto nav = std::make_shared<NavigationController>(std::make_shared<CountingScreen>());
  for (int i = 1; i < screens; ++i) nav->pushViewController(std::make_shared<ViewController>(), false);
  return nav;
}

TEST(TabletLayout, TheSideMenuAndContentFollowTheOrientation) {
  // Worked out, the menu is 603 high and runs from 43 to 646, 2 points past the bottom item's top
  // edge at 748 - 44 - 60 = 644. The content takes the width the menu leaves, 1024 - 240 = 784,
  // and the height 748 - 44 = 704.
  const auto landscape = YVUINoTabBarController::layoutFor(false, 44, 44, 60);
  EXPECT_EQ(landscape.menu, Rect(0, 43, 240, 748 - 44 - 43 + 2 - 60));
  EXPECT_EQ(landscape.content, Rect(240, 0, 784, 704));
  EXPECT_EQ(landscape.bottomItem.origin.y, 748 - 44 - 60);
  // With both item heights zero the menu starts at 0 and is 962 high against the content's 960.
  // The content width is 768 - 240 = 528.
  const auto portrait = YVUINoTabBarController::layoutFor(true, 44, 0, 0);
  EXPECT_EQ(portrait.menu, Rect(0, 0, 240, 1004 - 44 + 2));  // 2 points past the foot: no bottom border
  EXPECT_EQ(portrait.content, Rect(240, 0, 528, 960));
}

// Members are destroyed in reverse order: the window, then the recorder, then the container. The
// fixture's container can therefore outlive its delegate, which is registered together with a life
// token.
struct Tablet : ::testing::Test {
  void SetUp() override {
    container = std::make_shared<YVUINoTabBarController>();
    container->setTabsDelegate(&recorder, recorder.lifeToken());
    window = test::makeTestWindow();
    window->setRootViewController(container);
  }
  std::shared_ptr<YVUINoTabBarController> container;
  Recorder recorder;
  std::shared_ptr<platform::ui::Window> window;
};

TEST_F(Tablet, OnlyASideMenuTapTellsTheDelegate) {
  auto a = tab(), b = tab();
  container->setViewControllers({a, b}, false);
  EXPECT_EQ(container->selectedIndex(), 0);
  EXPECT_EQ(container->shownController(), a.get());
  container->setSelectedIndex(1);
  EXPECT_EQ(container->shownController(), b.get());
  // Neither the first list, which selects tab 0 by itself, nor setSelectedIndex may reach the
  // delegate; both are changes made by code.
  EXPECT_TRUE(recorder.selected.empty());
  // Calls the row handler directly instead of touching the table, so the selected row checked
  // below has to be set by the menu or container code.
  container->menuController()->didSelectRowAtIndexPath(*container->menuController()->tableView(), IndexPath{0, 0});
  EXPECT_EQ(container->selectedIndex(), 0);
  EXPECT_EQ(recorder.selected, std::vector<ViewController*>{a.get()});
  EXPECT_EQ(container->menuController()->tableView()->indexPathForSelectedRow(), IndexPath(0, 0));
}

TEST_F(Tablet, TappingTheSelectedTabAgainGoesBackToItsRoot) {
  auto deep = tab(3), flat = tab(1);
  container->setViewControllers({deep, flat}, false);
  auto* table = container->menuController()->tableView();
  ASSERT_EQ(container->shownController(), deep.get());
  ASSERT_EQ(deep->viewControllers().size(), 3u);
  container->menuController()->didSelectRowAtIndexPath(*table, IndexPath{0, 0});
  // The pop is not expected to be complete when the tap returns; the scheduler is advanced and a
  // layout pass run before the stack is counted.
  platform::Scheduler::main().advance(1);
  window->layoutIfNeeded();
  EXPECT_EQ(deep->viewControllers().size(), 1u);
  container->menuController()->didSelectRowAtIndexPath(*table, IndexPath{0, 1});
  auto* root = dynamic_cast<CountingScreen*>(flat->viewControllers().front().get());
  // Read after the switch to this tab, so that the appearance caused by the switch is not counted
  // as the second tap's.
  const int before = root->appearances;
  // A stack of one screen has nothing to pop; the repeated tap shows itself as one more
  // viewWillAppear on the root.
  container->menuController()->didSelectRowAtIndexPath(*table, IndexPath{0, 1});
  EXPECT_EQ(root->appearances, before + 1);
  EXPECT_EQ(recorder.selected.size(), 1u) << "only the tap that changed the tab told the delegate";
}

TEST_F(Tablet, ANewListKeepsTheSelectedTabWhereverItStands) {
  auto a = tab(), b = tab(), c = tab(), d = tab();
  container->setViewControllers({a, b, c}, false);
  container->setSelectedIndex(1);
  // The selection follows the controller and not the number: b moves from index 1 to index 3.
  container->setViewControllers({c, a, d, b}, false);
  EXPECT_EQ(container->selectedIndex(), 3);
  EXPECT_EQ(container->selectedViewController(), b.get());
  container->setViewControllers({d, c}, false);  // without b: the index stays when it fits, else 0
  EXPECT_EQ(container->selectedIndex(), 0);
  container->setSelectedIndex(1);
  // Index 1 stood for c, which this list lacks. Since 1 still fits a list of three, the index
  // stays and now means b. Above, 3 did not fit a list of two and fell back to 0.
  container->setViewControllers({a, b, d}, false);
  EXPECT_EQ(container->selectedIndex(), 1);
  EXPECT_EQ(container->shownController(), b.get());
  // An empty list has no selection, yet the container still shows something: shownController and
  // selectedViewController differ here.
  container->setViewControllers({}, false);
  EXPECT_EQ(container->selectedIndex(), YVTabBarInterface::kNotFound);
  EXPECT_EQ(container->selectedViewController(), nullptr);
  EXPECT_NE(container->shownController(), nullptr) << "the placeholder";
  EXPECT_EQ(container->moreNavigationController(), nullptr);
}

TEST_F(Tablet, AScreenOutsideTheTabsShowsWithoutASelection) {
  auto a = tab(), b = tab();
  container->setViewControllers({a, b}, false);
  container->setSelectedIndex(1);
  auto other = std::make_shared<ViewController>();
  // The controller is in no tab, so it is shown while the index and the menu's selected row are
  // both cleared.
  container->setSelectedViewController(other.get());
  EXPECT_EQ(container->shownController(), other.get());
  EXPECT_EQ(container->selectedIndex(), YVTabBarInterface::kNotFound);
  EXPECT_FALSE(container->menuController()->tableView()->indexPathForSelectedRow().has_value());
  container->setSelectedViewController(other.get());  // no row to deselect now
  container->setSelectedViewController(a.get());
  EXPECT_EQ(container->selectedIndex(), 0);
  // With two tabs, 7 is out of range and is ignored; the earlier selection stays.
  container->setSelectedIndex(7);
  EXPECT_EQ(container->selectedIndex(), 0);
}

TEST_F(Tablet, TheMainMenuDrivesTheContainerWithoutAMoreList) {
  // The clock, the screen registry and the menus are static state shared with other tests, hence
  // the clearing here and again at the end.
  platform::Scheduler::main().useVirtualClock(true);
  ScreenRegistry::clear();
  YVMenu::clearAllMenus();
  auto np = test::registerFakeNowPlaying();
  ScreenRegistry::registerScreen("TestScreen", [](const ScreenRequest&) { return std::make_shared<ViewController>(); });
  for (int i = 0; i < 6; ++i) {
    YVMenu::addMenuItem(Value{{"id", "t" + std::to_string(i)},
                              {"node", "myMusic"},
                              {"text", "Tab"},
                              {"weight", i},
                              {"class", "TestScreen"},
                              {"YarvoItemType", 128}},
                        true);
  }
  test::FakeShell shell(container.get());
  MainMenu menu(shell, *container);
  menu.makeMainMenu("t5");  // beyond the first four: the More list, which is not there
  EXPECT_EQ(container->viewControllers().size(), 6u);
  // Without a More list to open t5 in, Now Playing ends up in no navigation stack, though all six
  // items became tabs.
  EXPECT_EQ(np->navigationController(), nullptr);
  container->setSelectedIndex(5);
  auto pushed = std::make_shared<ViewController>();
  menu.showContextMenu(pushed);
  auto* sixth = dynamic_cast<NavigationController*>(container->selectedViewController());
  EXPECT_EQ(sixth->topViewController(), pushed.get()) << "the selected tab carries it";
  // t2 is among the first four, so this time Now Playing lands in the selected tab's stack.
  menu.makeMainMenu("t2");
  EXPECT_EQ(np->navigationController(), container->selectedViewController());
  YVMenu::clearAllMenus();
  ScreenRegistry::clear();
  platform::Scheduler::main().useVirtualClock(false);
}

TEST(TabBarRotation, TheFirstQuestionThenPortraitUnlessLandscapeIsOn) {
  // Whether the first question was already asked is kept outside the controller object, so an
  // earlier test could have used it up.
  YVTabBarController::resetRotationStateForTesting();
  YVTabBarController tabs;
  // The value comes first and the key second.
  YVAppState::addAppState("0", "useLandscape");
  // A desktop multitasks: the very first question is answered yes.
  EXPECT_TRUE(tabs.shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
  // Before Now Playing has loaded, the platform's own answer (portrait only).
  EXPECT_FALSE(tabs.shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
  // From here the setting counts: "0" refuses landscape but still allows portrait, and "1" lets
  // landscape through.
  YVShell::setFinishedLaunchingInPortrait();
  EXPECT_FALSE(tabs.shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
  EXPECT_TRUE(tabs.shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
  YVAppState::addAppState("1", "useLandscape");
  EXPECT_TRUE(tabs.shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeRight));
}

}  // namespace
}  // namespace yarvo
