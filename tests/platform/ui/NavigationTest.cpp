/*
 * Drives navigation stacks, tab bars, modal screens and a standalone navigation bar and checks
 * what they show and which calls they make. Test screens append their appearance calls to a shared
 * log, so one comparison proves both which calls came and in which order. Showing a root switches
 * the main scheduler to a virtual clock; an animated change then stays half done until the test
 * advances the time, and the log can be compared before and after. Tests clear the log between
 * steps so that a comparison covers one change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

using Log = std::vector<std::string>;

// A screen that writes its appearance calls down.
struct Page : ViewController {
  // The title equals the name, so a screen can be recognised in a bar, a list or a delegate call.
  // The log is borrowed and has to outlive the screen, so a test declares it before its screens.
  Page(std::string n, Log* l) : name(std::move(n)), log(l) { setTitle(name); }
  std::string name;
  Log* log;
  // The animation flag is left out of the entry, so an animated change and an immediate one leave
  // the same words and differ in when they come.
  void viewWillAppear(bool) override { log->push_back(name + " will appear"); }
  void viewDidAppear(bool) override { log->push_back(name + " did appear"); }
  void viewWillDisappear(bool) override { log->push_back(name + " will disappear"); }
  void viewDidDisappear(bool) override { log->push_back(name + " did disappear"); }
};

std::shared_ptr<Page> screen(const std::string& name, Log& log) { return std::make_shared<Page>(name, &log); }

// A stack that sees every pop, the back button's too.
struct CountingNavigation : NavigationController {
  using NavigationController::NavigationController;
  // Counts calls, not removed screens: a pop refused at the root would count too.
  int pops = 0;
  std::shared_ptr<ViewController> popViewControllerAnimated(bool animated) override {
    ++pops;
    return NavigationController::popViewControllerAnimated(animated);
  }
};

struct Shown {
  std::shared_ptr<Window> window = yarvo::test::makeTestWindow();
  explicit Shown(std::shared_ptr<ViewController> root) {
    // The virtual clock has to run before the root is set, so that whatever the screens schedule
    // waits for advance().
    Scheduler::main().useVirtualClock(true);
    window->setRootViewController(std::move(root));
    window->layoutIfNeeded();
  }
};

}  // namespace

TEST(NavigationController, PushAndPopGiveTheAppearanceCallsInOrder) {
  Log log;
  auto a = screen("A", log), b = screen("B", log), c = screen("C", log);
  auto nav = std::make_shared<NavigationController>(a);
  Shown shown(nav);
  EXPECT_EQ(log, (Log{"A will appear", "A did appear"}));
  log.clear();
  nav->pushViewController(b, false);
  EXPECT_EQ(log, (Log{"A will disappear", "B will appear", "A did disappear", "B did appear"}));
  EXPECT_EQ(b->navigationController(), nav.get());
  log.clear();
  nav->pushViewController(c, true);
  EXPECT_EQ(log, (Log{"B will disappear", "C will appear"})) << "the did calls wait for the slide";
  EXPECT_TRUE(nav->isTransitioning());
  // The extra hundredth of a second puts the clock clearly past the end of the slide.
  Scheduler::main().advance(NavigationController::kTransitionSeconds + 0.01);
  EXPECT_EQ(log, (Log{"B will disappear", "C will appear", "B did disappear", "C did appear"}));
  EXPECT_EQ(b->view()->superview(), nullptr) << "only the top screen's view is shown";
  log.clear();
  auto popped = nav->popToRootViewControllerAnimated(false);
  // Both screens above the root come back, the lower one first. B was covered at the time, so C
  // and A alone get appearance calls.
  ASSERT_EQ(popped.size(), 2u);
  EXPECT_EQ(popped[0], b);
  EXPECT_EQ(log, (Log{"C will disappear", "A will appear", "C did disappear", "A did appear"}));
  EXPECT_EQ(nav->topViewController(), a.get());
  EXPECT_EQ(c->parentViewController(), nullptr);
  EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr) << "the root stays";
}

TEST(NavigationController, PopToAControllerSetTheStackAndRefusals) {
  Log log;
  auto a = screen("A", log), b = screen("B", log), c = screen("C", log), d = screen("D", log);
  auto nav = std::make_shared<NavigationController>(a);
  Shown shown(nav);
  nav->setViewControllers({a, b, c}, false);
  EXPECT_EQ(nav->viewControllers().size(), 3u);
  EXPECT_EQ(nav->navigationBar()->backButtonTitle(), "B");
  log.clear();
  auto popped = nav->popToViewController(b.get(), false);
  EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{c}));
  EXPECT_EQ(log, (Log{"C will disappear", "B will appear", "C did disappear", "B did appear"}));
  EXPECT_TRUE(nav->popToViewController(d.get(), false).empty()) << "not in the stack";
  nav->pushViewController(b, false);
  EXPECT_EQ(nav->viewControllers().size(), 2u) << "a screen already in the stack is refused";
  // This second stack takes D as its root and has to stay alive to keep hold of it, so that the
  // push below meets a screen with another owner.
  auto other = std::make_shared<NavigationController>(d);
  nav->pushViewController(d, false);
  EXPECT_EQ(nav->topViewController(), b.get()) << "a screen of another stack is refused";
}

TEST(NavigationController, AStackSafePushMovesAScreenOfTheStackToTheTopAnimated) {
  Log log;
  auto a = screen("A", log), b = screen("B", log), c = screen("C", log), d = screen("D", log);
  auto nav = std::make_shared<NavigationController>(a);
  Shown shown(nav);
  nav->setViewControllers({a, b, c}, false);
  struct Case {
    std::shared_ptr<Page> pushed;
    std::vector<std::shared_ptr<ViewController>> stack;
  };
  // The cases share one stack, so their order matters: each starts from the stack the case before
  // it left. Pushing B turns A B C into A C B, and the last case lifts the root A over C B D.
  const Case cases[] = {
      {b, {a, c, b}},     // from the middle
      {d, {a, c, b, d}},  // not yet in the stack
      {d, {a, c, b, d}},  // the top itself
      {a, {c, b, d, a}},  // the root
  };
  for (const auto& k : cases) {
    // The false passed here has no effect on the slide; a transition runs even when the pushed
    // screen is already the top.
    nav->pushViewControllerStackSafe(k.pushed, false);
    EXPECT_TRUE(nav->isTransitioning()) << k.pushed->name << ": always animated";
    // The slide has to finish before the next case, which would otherwise push into a running
    // transition.
    Scheduler::main().advance(NavigationController::kTransitionSeconds + 0.01);
    EXPECT_EQ(nav->viewControllers(), k.stack) << k.pushed->name;
    EXPECT_EQ(k.pushed->parentViewController(), nav.get());
    EXPECT_TRUE(k.pushed->view()->window()) << k.pushed->name << " shows";
  }
}

TEST(NavigationController, TheBackButtonPopsThroughTheSubclass) {
  Log log;
  auto a = screen("Albums", log), b = screen("Tracks", log);
  // The counter sits in the virtual popViewControllerAnimated(), so it rises only if the bar's
  // button goes through that method instead of cutting the stack directly.
  auto nav = std::make_shared<CountingNavigation>(a);
  Shown shown(nav);
  nav->pushViewController(b, false);
  NavigationBar* bar = nav->navigationBar();
  EXPECT_EQ(bar->topItem(), b->navigationItem());
  EXPECT_EQ(bar->backButtonTitle(), "Albums");
  // B is already on show when A's item changes, so this also proves that the bar follows a change
  // in the item below its top one.
  a->navigationItem()->setBackBarButtonItem(
      std::make_shared<BarButtonItem>("Back to list", BarButtonItemStyle::Bordered));
  EXPECT_EQ(bar->backButtonTitle(), "Back to list") << "the item below decides what the button says";
  // The new words need a layout before the button's place is taken for the tap.
  shown.window->layoutIfNeeded();
  ASSERT_NE(bar->backButtonView(), nullptr);
  // A null target view means window coordinates, the ones injectTap() expects.
  const Point p = bar->backButtonView()->convertPointToView(bar->backButtonView()->bounds().center(), nullptr);
  shown.window->injectTap(p);
  EXPECT_EQ(nav->pops, 1);
  Scheduler::main().advance(1);
  EXPECT_EQ(nav->topViewController(), a.get());
  EXPECT_EQ(bar->items().size(), 1u);
  EXPECT_EQ(bar->backButtonView(), nullptr);
}

TEST(NavigationController, BarsFollowTheTopScreen) {
  Log log;
  auto a = screen("A", log), b = screen("B", log);
  auto nav = std::make_shared<NavigationController>(a);
  Shown shown(nav);
  nav->navigationBar()->setTintColor(Color::rgb255(23, 59, 102));
  auto done = std::make_shared<BarButtonItem>(BarButtonSystemItem::Done);
  b->navigationItem()->setRightBarButtonItem(done);
  auto trash = std::make_shared<BarButtonItem>(BarButtonSystemItem::Trash);
  // The flexible space counts as an item, hence two in the toolbar. It takes up the free width and
  // leaves the trash button ending at 320 - 6 = 314.
  b->setToolbarItems({std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace), trash});
  nav->setToolbarHidden(false);
  nav->pushViewController(b, false);
  shown.window->layoutIfNeeded();
  EXPECT_NE(nav->navigationBar()->rightItemView(), nullptr);
  EXPECT_EQ(nav->toolbar()->items().size(), 2u);
  ASSERT_NE(nav->toolbar()->viewForItem(trash.get()), nullptr);
  EXPECT_EQ(nav->toolbar()->viewForItem(trash.get())->accessibilityLabel(), "Delete");
  EXPECT_EQ(nav->toolbar()->viewForItem(trash.get())->frame().maxX(), 320 - 6) << "pushed right by the space";
  // The content lies between the bars.
  EXPECT_EQ(b->view()->convertRectToView(b->view()->bounds(), nullptr), Rect(0, 20 + 44, 320, 460 - 88));
  // Until here the content ran from y = 20 + 44 = 64 down to 436, with 44 points for the toolbar
  // below it. Hiding the navigation bar moves the content's top up to 20, the lower edge of the
  // status bar.
  nav->setNavigationBarHidden(true);
  shown.window->layoutIfNeeded();
  EXPECT_EQ(b->view()->convertRectToView(b->view()->bounds(), nullptr).y(), 20);
}

TEST(NavigationController, TheDelegateHearsOfEachNewTopScreen) {
  struct Delegate : Trackable, NavigationControllerDelegate {
    Log calls;
    void willShowViewController(NavigationController&, ViewController& c, bool) override {
      calls.push_back("will " + c.title());
    }
    void didShowViewController(NavigationController&, ViewController& c, bool) override {
      calls.push_back("did " + c.title());
    }
  } delegate;
  Log log;
  auto a = screen("A", log), b = screen("B", log);
  auto nav = std::make_shared<NavigationController>(a);
  // Set before the first showing, yet the root brings no call: the list begins with B's push.
  nav->setDelegate(&delegate);
  Shown shown(nav);
  nav->pushViewController(b, true);
  EXPECT_EQ(delegate.calls, (Log{"will B"}));
  Scheduler::main().advance(1);
  nav->popViewControllerAnimated(false);
  EXPECT_EQ(delegate.calls, (Log{"will B", "did B", "will A", "did A"}));
}

TEST(TabBarController, ScreensBeyondFiveLandInMore) {
  Log log;
  std::vector<std::shared_ptr<ViewController>> tabs;
  // The tab is titled Tab 5 and the screen in it T5, for example, so the checks can tell a tab
  // from its screen.
  for (int i = 0; i < 7; ++i) {
    auto nav = std::make_shared<NavigationController>(screen("T" + std::to_string(i), log));
    nav->setTitle("Tab " + std::to_string(i));
    tabs.push_back(nav);
  }
  auto tabBar = std::make_shared<TabBarController>();
  tabBar->setViewControllers(tabs);
  Shown shown(tabBar);
  // Five slots for seven tabs: four keep theirs, the fifth becomes More, and 7 - 4 = 3 tabs go
  // into its list.
  ASSERT_EQ(tabBar->tabBar()->items().size(), 5u);
  EXPECT_TRUE(tabBar->tabBar()->items()[4]->isMoreItem());
  EXPECT_EQ(tabBar->selectedIndex(), 0);
  auto* list = dynamic_cast<TableViewController*>(tabBar->moreListController());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 3);

  log.clear();
  // Index 5 is the sixth tab, which has no slot of its own, so the selection reads back as 4, the
  // More slot.
  tabBar->setSelectedIndex(5);
  EXPECT_EQ(tabBar->selectedIndex(), 4);
  EXPECT_EQ(tabBar->selectedViewController(), tabBar->moreNavigationController());
  auto* more = tabBar->moreNavigationController();
  ASSERT_EQ(more->viewControllers().size(), 2u);
  EXPECT_EQ(more->topViewController()->title(), "T5") << "the tab's screens move into the More stack";
  auto* t5 = dynamic_cast<NavigationController*>(tabs[5].get());
  EXPECT_TRUE(t5->viewControllers().empty());
  more->popToRootViewControllerAnimated(false);
  ASSERT_EQ(t5->viewControllers().size(), 1u);
  EXPECT_EQ(t5->topViewController()->title(), "T5") << "and go back to their own stack";
  // A tap on a row of the More list opens that screen.
  list->tableView()->layoutIfNeeded();
  // The list starts at T4, so row 2 is the tab with index 4 + 2 = 6. The row shows the tab's
  // title, while the screen it opens is called T6.
  auto* row = list->tableView()->cellForRowAtIndexPath({0, 2});
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->textLabel()->text(), "Tab 6");
  shown.window->injectTap(row->convertPointToView(row->bounds().center(), nullptr));
  Scheduler::main().advance(1);
  EXPECT_EQ(more->topViewController()->title(), "T6");
}

TEST(TabBarController, RearrangingStoresTheOrderThroughTheDelegate) {
  struct Delegate : Trackable, TabBarControllerDelegate {
    std::vector<std::string> order;
    int ends = 0;
    bool changed = false;
    void didEndCustomizingViewControllers(TabBarController&, const std::vector<std::shared_ptr<ViewController>>& c,
                                          bool ch) override {
      ++ends;
      changed = ch;
      order.clear();
      for (const auto& v : c) order.push_back(v->title());
    }
  } delegate;
  Log log;
  std::vector<std::shared_ptr<ViewController>> tabs;
  for (int i = 0; i < 7; ++i) tabs.push_back(screen("T" + std::to_string(i), log));
  auto tabBar = std::make_shared<TabBarController>();
  tabBar->setDelegate(&delegate);
  tabBar->setViewControllers(tabs);
  // T4 is left out: it remains one of the tabs but may not be moved.
  tabBar->setCustomizableViewControllers({tabs[0], tabs[1], tabs[2], tabs[3], tabs[5], tabs[6]});
  Shown shown(tabBar);
  tabBar->beginCustomizingTabBar();
  tabBar->endCustomizing();
  EXPECT_EQ(delegate.ends, 1);
  EXPECT_FALSE(delegate.changed);

  tabBar->beginCustomizingTabBar();
  EXPECT_FALSE(tabBar->moveToTabSlot(tabs[4].get(), 1)) << "T4 is not offered";
  EXPECT_FALSE(tabBar->moveToTabSlot(tabs[5].get(), 4)) << "slot 4 is the More tab";
  // The user drags T6 from the sheet onto the second tab.
  shown.window->layoutIfNeeded();
  // The sheet is found by its place in the view tree, as the last child of the window's first
  // child. A view added after it there would be picked up instead.
  View* sheet = shown.window->subviews().front()->subviews().back().get();
  const Rect bar = tabBar->tabBar()->convertRectToView(tabBar->tabBar()->rectForItemAtIndex(1), nullptr);
  // T6 is the sixth offered screen: grid row 1, column 1.
  const Point from = sheet->convertPointToView({320.0 / 4 * 1.5, 44 + 40 + 80 + 30}, nullptr);
  // Without T4 six screens are offered and T6 has index 5. Four columns of 80 points put it in row
  // 5 / 4 = 1 and column 5 % 4 = 1, with its middle at x = 80 * 1.5 = 120. The finger first goes
  // 100 points straight down and then to the tab.
  yarvo::test::drag(*shown.window, from, {{from.x, from.y + 100}, bar.center()});
  EXPECT_EQ(tabBar->viewControllers()[1], tabs[6]);
  EXPECT_EQ(tabBar->viewControllers()[6], tabs[1]) << "the two trade places";
  tabBar->endCustomizing();
  EXPECT_EQ(delegate.ends, 2);
  EXPECT_TRUE(delegate.changed);
  // Positions 1 and 6 alone differ from the starting order: a swap, with nothing shifted along.
  EXPECT_EQ(delegate.order, (std::vector<std::string>{"T0", "T6", "T2", "T3", "T4", "T5", "T1"}));
  EXPECT_EQ(tabBar->tabBar()->items()[1]->title(), "T6");
}

TEST(TabBarController, TapsAskTheDelegateAndSelectionInCodeDoesNot) {
  struct Delegate : Trackable, TabBarControllerDelegate {
    Log calls;
    bool allow = true;
    bool shouldSelectViewController(TabBarController&, ViewController& c) override {
      calls.push_back("should " + c.title());
      return allow;
    }
    void didSelectViewController(TabBarController&, ViewController& c) override { calls.push_back("did " + c.title()); }
  } delegate;
  Log log;
  auto a = screen("A", log), b = screen("B", log);
  auto tabBar = std::make_shared<TabBarController>();
  tabBar->setViewControllers({a, b});
  tabBar->setDelegate(&delegate);
  Shown shown(tabBar);
  tabBar->setSelectedIndex(1);
  EXPECT_TRUE(delegate.calls.empty());
  const Point first = tabBar->tabBar()->convertPointToView(tabBar->tabBar()->rectForItemAtIndex(0).center(), nullptr);
  delegate.allow = false;
  // The refused tap asks and stops: no did call, and tab 1 stays selected.
  shown.window->injectTap(first);
  EXPECT_EQ(tabBar->selectedIndex(), 1);
  delegate.allow = true;
  log.clear();
  shown.window->injectTap(first);
  EXPECT_EQ(tabBar->selectedIndex(), 0);
  EXPECT_EQ(delegate.calls, (Log{"should A", "should A", "did A"}));
  EXPECT_EQ(log, (Log{"B will disappear", "A will appear", "B did disappear", "A did appear"}));
}

TEST(TabBarController, AScreenThatHidesTheBottomBarHidesItWhilePushed) {
  Log log;
  auto root = screen("Root", log), np = screen("Now Playing", log);
  np->setHidesBottomBarWhenPushed(true);
  auto nav = std::make_shared<NavigationController>(root);
  auto tabBar = std::make_shared<TabBarController>();
  tabBar->setViewControllers({nav});
  Shown shown(tabBar);
  EXPECT_FALSE(tabBar->isTabBarHidden());
  nav->pushViewController(np, false);
  EXPECT_TRUE(tabBar->isTabBarHidden());
  shown.window->layoutIfNeeded();
  // The 480 of the window less the 20 of the status bar: the view now reaches the bottom edge.
  EXPECT_EQ(nav->view()->frame().height(), 460) << "the content takes the bar's room";
  nav->popViewControllerAnimated(false);
  EXPECT_FALSE(tabBar->isTabBarHidden());
}

TEST(ModalPresentation, TheOutermostContainerPresentsAndTheScreenDismissesItself) {
  Log log;
  auto root = screen("Root", log), sheet = screen("Sheet", log);
  auto nav = std::make_shared<NavigationController>(root);
  auto tabBar = std::make_shared<TabBarController>();
  tabBar->setViewControllers({nav});
  Shown shown(tabBar);
  auto modalNav = std::make_shared<NavigationController>(sheet);
  log.clear();
  // Root asks, but the request climbs past its stack to the tab bar controller, the outermost
  // container. Root still names the modal as its own.
  root->presentModalViewController(modalNav, true);
  EXPECT_EQ(modalNav->presentingViewController(), tabBar.get());
  EXPECT_EQ(root->modalViewController(), modalNav.get());
  EXPECT_EQ(sheet->presentingViewController(), tabBar.get()) << "through its container";
  EXPECT_EQ(log, (Log{"Root will disappear", "Sheet will appear"}));
  // presentationFrame() tells where the view is during the animation; at the start that is 480,
  // just under the window.
  EXPECT_EQ(modalNav->view()->presentationFrame().y(), 480) << "it starts below the window";
  Scheduler::main().advance(0.41);
  EXPECT_EQ(modalNav->view()->frame(), Rect(0, 20, 320, 460));
  EXPECT_EQ(log, (Log{"Root will disappear", "Sheet will appear", "Root did disappear", "Sheet did appear"}));
  // The covered view is hidden once the slide is done. Dismissing has to show it again before the
  // sheet slides off, which is checked further down, ahead of the clock.
  EXPECT_TRUE(tabBar->view()->isHidden());
  // A second modal presented from the first goes over it.
  auto second = screen("Second", log);
  sheet->presentModalViewController(second, false);
  EXPECT_EQ(second->presentingViewController(), modalNav.get());
  log.clear();
  sheet->dismissModalViewControllerAnimated(false);  // the one it presents goes
  EXPECT_EQ(log, (Log{"Second will disappear", "Sheet will appear", "Second did disappear", "Sheet did appear"}));
  log.clear();
  // A weak pointer watches the modal stack. The test's own reference is dropped next, since it
  // would keep the stack alive whether or not the presenter let go.
  std::weak_ptr<ViewController> gone = modalNav;
  modalNav.reset();
  // Nothing is presented from Sheet any more, so the same call now removes the modal stack that
  // Sheet itself is in.
  sheet->dismissModalViewControllerAnimated(true);
  EXPECT_EQ(tabBar->modalViewController(), nullptr);
  EXPECT_FALSE(tabBar->view()->isHidden());
  Scheduler::main().advance(0.41);
  EXPECT_EQ(log, (Log{"Sheet will disappear", "Root will appear", "Sheet did disappear", "Root did appear"}));
  EXPECT_TRUE(gone.expired()) << "the presenter let it go";
}

TEST(NavigationBar, AStandaloneBarKeepsItsItemsAndAsksBeforePopping) {
  struct Delegate : Trackable, NavigationBarDelegate {
    bool allow = false;
    int popped = 0;
    bool navigationBarShouldPopItem(NavigationBar&, NavigationItem&) override { return allow; }
    void navigationBarDidPopItem(NavigationBar&, NavigationItem&) override { ++popped; }
  } delegate;
  auto bar = std::make_shared<NavigationBar>();
  bar->setDelegate(&delegate);
  auto first = std::make_shared<NavigationItem>("Save Playlist");
  auto second = std::make_shared<NavigationItem>("Name");
  auto title = std::make_shared<View>(Rect(0, 0, 100, 30));
  second->setTitleView(title);
  bar->pushNavigationItem(first, false);
  bar->pushNavigationItem(second, false);
  bar->layoutIfNeeded();
  EXPECT_EQ(bar->titleView(), title.get());
  // The title view is 100 wide, so a middle at 160 puts it from x = 110 to 210.
  EXPECT_EQ(title->frame().midX(), 160) << "the title view in the middle";
  EXPECT_EQ(bar->backButtonTitle(), "Save Playlist");
  bar->tapBackButton();
  EXPECT_EQ(bar->topItem(), second.get()) << "refused";
  delegate.allow = true;
  bar->tapBackButton();
  EXPECT_EQ(bar->topItem(), first.get());
  // One, not two: the refused tap sends no did call.
  EXPECT_EQ(delegate.popped, 1);
  EXPECT_EQ(bar->popNavigationItemAnimated(false), nullptr) << "the last item stays";
  first->setLeftBarButtonItem(std::make_shared<BarButtonItem>(BarButtonSystemItem::Cancel));
  EXPECT_NE(bar->leftItemView(), nullptr) << "an item's change shows at once";
  EXPECT_EQ(bar->leftItemView()->accessibilityLabel(), "Cancel");
}

TEST(NavigationController, RotationReachesTheTopScreenWhichDecides) {
  struct Turning : Page {
    using Page::Page;
    bool allow = true;
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation) const override { return allow; }
    void didRotateFromInterfaceOrientation(InterfaceOrientation) override { log->push_back(name + " rotated"); }
  };
  Log log;
  auto a = std::make_shared<Turning>("A", &log), b = std::make_shared<Turning>("B", &log);
  auto nav = std::make_shared<NavigationController>(a);
  Shown shown(nav);
  nav->pushViewController(b, false);
  // A still allows turning, so the false below comes from B, the top screen.
  b->allow = false;
  EXPECT_FALSE(shown.window->setInterfaceOrientation(InterfaceOrientation::LandscapeLeft, false));
  b->allow = true;
  log.clear();
  EXPECT_TRUE(shown.window->setInterfaceOrientation(InterfaceOrientation::LandscapeLeft, false));
  EXPECT_EQ(log, (Log{"B rotated"}));
  shown.window->layoutIfNeeded();
  EXPECT_EQ(nav->navigationBar()->frame().height(), NavigationBar::kLandscapeHeight);
  // Turned, the window is 480 wide and 320 high; 320 - 20 for the status bar leaves 300, and the
  // navigation bar takes its landscape height from that.
  EXPECT_EQ(b->view()->frame().size, (Size{480, 300 - NavigationBar::kLandscapeHeight}));
}
