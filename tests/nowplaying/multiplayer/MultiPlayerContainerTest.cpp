// The navigation container of the Multi Player page inside Now Playing:
// Now Playing's main-menu button reads and acts by what is pushed inside
// it, leaving the page takes the container back to the page, and party
// mode withholds the edit toggle.
#include <gtest/gtest.h>

#include "nowplaying/multiplayer/MultiPlayerTestSupport.h"
#include "nowplaying/NPMainWindow.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "shell/ScreenRegistry.h"

namespace yarvo {
namespace {

using namespace platform::ui;
using test::MultiPlayerTest;

class Container : public MultiPlayerTest {
 protected:
  void SetUp() override {
    MultiPlayerTest::SetUp();
    const auto ids = listNew(current, {"Kitchen"});
    group(ids);
    show();
  }
  // A screen as a settings menu pushed from the page.
  void pushScreen() {
    root->pushViewController(std::make_shared<ViewController>(), false);
    advance(0.5);
  }
  std::string mainMenuLabel() const { return np->ui().mainMenuView->accessibilityLabel(); }
  // A short tap on Now Playing's main-menu button, through the window.
  void tapMainMenu() {
    tap(*np->ui().mainMenuView);
    advance(0.5);
  }
};

TEST_F(Container, ThePreviousButtonPopsAPushedScreenAndThenReadsHome) {
  EXPECT_EQ(mainMenuLabel(), "Home");
  EXPECT_EQ(root->canGoBack(), std::optional<bool>(false));
  pushScreen();
  EXPECT_EQ(mainMenuLabel(), "Previous");
  EXPECT_EQ(root->canGoBack(), std::optional<bool>(true));
  tapMainMenu();
  EXPECT_EQ(root->viewControllers().size(), 1u);
  EXPECT_EQ(mainMenuLabel(), "Home");
  // Now Playing itself stays.
  EXPECT_EQ(nav->topViewController(), np.get());
}

// The current player's accessory opens its settings menu inside the
// container, as the menu screen registered for the shell makes it.
TEST_F(Container, ThePlayersSettingsMenuOpensInsideAndPreviousLeavesIt) {
  std::vector<ScreenRequest> asked;
  ScreenRegistry::registerScreen("BVMenu", [&asked](const ScreenRequest& request) {
    asked.push_back(request);
    return std::make_shared<ViewController>();
  });
  TableViewCell* kitchen = cellAt(0, rowOf(0, YVPlayer::currentPlayer()));
  ASSERT_TRUE(kitchen);
  ASSERT_TRUE(kitchen->shownAccessoryView());
  tap(*kitchen->shownAccessoryView());
  advance(0.5);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, ScreenRequest::Kind::NodeMenu);
  EXPECT_EQ(asked[0].nodes, Value("settingsPlayer"));
  EXPECT_EQ(asked[0].title, "Kitchen");
  EXPECT_EQ(root->viewControllers().size(), 2u);
  EXPECT_EQ(mainMenuLabel(), "Previous");
  EXPECT_EQ(page->universalPageTitle(), std::optional<std::string>("Kitchen"));
  tapMainMenu();
  EXPECT_EQ(root->viewControllers().size(), 1u);
  EXPECT_EQ(mainMenuLabel(), "Home");
}

TEST_F(Container, HomeGoesBackToThePageThroughEveryPushedScreen) {
  pushScreen();
  pushScreen();
  EXPECT_EQ(root->goHomeAnimated(false), true);
  EXPECT_EQ(root->viewControllers().size(), 1u);
  EXPECT_EQ(mainMenuLabel(), "Home");
  EXPECT_EQ(root->goHomeAnimated(false), false) << "nothing to pop";
}

TEST_F(Container, LeavingThePageTakesTheContainerBackToIt) {
  pushScreen();
  np->goToPage("Now Playing");
  advance(1);
  ASSERT_EQ(np->ui().pageControl->currentPage(), 1);
  EXPECT_EQ(root->viewControllers().size(), 1u);
}

TEST_F(Container, ScreensInsideGetRoomForNowPlayingsControls) {
  EXPECT_EQ(root->adaptInsets(EdgeInsets{1, 2, 3, 4}), (EdgeInsets{1, 2, 3 + 96, 4}));
}

TEST_F(Container, PartyModeWithholdsTheEditToggle) {
  EXPECT_TRUE(root->answersToggleEdit());
  YVAppState::addAppState(Value(1), "partyModeEnabled");
  YVAppState::addAppState("1", "PartyModeBlockPlayerManagement");
  EXPECT_FALSE(root->answersToggleEdit());
  EXPECT_FALSE(page->answersToggleEdit());
  YVAppState::removeAppStateForKey("partyModeEnabled");
  YVAppState::removeAppStateForKey("PartyModeBlockPlayerManagement");
}

}  // namespace
}  // namespace yarvo
