/*
 * Checks how the screen comes into being: through the shell and the screen registry, or directly
 * without its view being asked for, and when its help overlay appears. The registry and the app
 * state outlive a single test, so what a test puts there has to be taken out again.
 */
#include <gtest/gtest.h>

#include "nowplaying/NowPlayingScreens.h"
#include "nowplaying/NowPlayingTestSupport.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "shell/HelpOverlayHost.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"
#include "support/ui/ShellDoubles.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo {
namespace {

using namespace platform::ui;

class Screens : public test::NowPlayingTest {
 protected:
  void TearDown() override {
    // The help test registers a factory that holds a reference to its local counter. Left in the
    // registry, it would point to a dead variable, and the last test would find a help screen that
    // it expects to be absent.
    ScreenRegistry::clear();
    NowPlayingTest::TearDown();
  }
};

TEST_F(Screens, TheShellGetsTheScreenFromTheLayoutAndShowsIt) {
  // The layout has to be registered before the shell first asks for the screen.
  registerNowPlayingScreens();
  const auto p = player("Kitchen");
  YVPlayer::setCurrentPlayer(p);
  test::FakeShell shell;
  const auto base = shell.getNowPlaying();
  auto* screen = dynamic_cast<NowPlayingViewController*>(base.get());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(shell.getNowPlaying(), base) << "asked once and kept";
  EXPECT_EQ(screen->ui().playerName->text(), "Kitchen");

  auto window = test::makeTestWindow();
  // The root is a plain controller, so the shell has to bring the screen on top of it.
  auto nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
  window->setRootViewController(nav);
  shell.showNowPlayingOnController(nav.get(), false);
  EXPECT_TRUE(base->isVisible4NavigationController(nav.get()));
  EXPECT_EQ(screen->navigationItem()->titleView(), screen->ui().playerName.get());
}

TEST_F(Screens, AScreenShownBeforeItsViewWasAskedForLoadsItThen) {
  auto window = test::makeTestWindow();
  auto screen = std::make_shared<NowPlayingViewController>();
  auto nav = std::make_shared<NavigationController>(screen);
  window->setRootViewController(nav);
  advance(1.0);
  EXPECT_TRUE(screen->isViewLoaded());
  EXPECT_EQ(screen->ui().pageControl->currentPage(), 1);
  auto later = std::make_shared<NowPlayingViewController>();
  // This screen is in no window and no navigation controller, so goToPage itself has to load the
  // view before it can set the page.
  later->goToPage("Playlist");
  EXPECT_EQ(later->ui().pageControl->currentPage(), 2);
}

TEST_F(Screens, TheHelpOverlayShowsOnceUnlessItWasSeen) {
  int made = 0;
  ScreenRegistry::registerLayout(help::kNowPlaying.className, layouts::ScreenFactory([&made] {
                                   ++made;
                                   return std::make_shared<ViewController>();
                                 }));
  auto window = test::makeTestWindow();
  auto screen = std::make_shared<NowPlayingViewController>();
  auto nav = std::make_shared<NavigationController>(screen);
  window->setRootViewController(nav);
  screen->viewDidAppear(false);
  // The overlay is looked for only after the clock has moved, which gives delayed work the time to
  // run.
  advance(0.1);
  EXPECT_EQ(made, 1);
  EXPECT_NE(screen->modalViewController(), nullptr);
  screen->viewDidAppear(false);
  advance(0.1);
  EXPECT_EQ(made, 1) << "once a run";

  // Seen before: not again.
  YVAppState::addAppState(Value("1.2"), Value(help::kNowPlaying.helpKey));
  auto again = std::make_shared<NowPlayingViewController>();
  again->view();
  again->viewDidAppear(false);
  advance(0.1);
  EXPECT_EQ(made, 1);
  // The last test expects nothing under this key, so the mark must not stay behind.
  YVAppState::removeAppStateForKey(Value(help::kNowPlaying.helpKey));
}

TEST_F(Screens, WithoutAHelpScreenNothingShowsAndNothingIsMarked) {
  auto screen = std::make_shared<NowPlayingViewController>();
  screen->view();
  screen->viewDidAppear(false);
  advance(0.1);
  EXPECT_EQ(screen->modalViewController(), nullptr);
  // Without a help screen the key must stay unset; otherwise the help would count as seen although
  // it never appeared.
  EXPECT_TRUE(YVAppState::getAppStateForKey(Value(help::kNowPlaying.helpKey)).is_null());
}

}  // namespace
}  // namespace yarvo
