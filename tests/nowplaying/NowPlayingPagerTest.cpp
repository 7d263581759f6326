/*
 * Checks the paging of the screen, its page buttons, editing and rotation. The three pages lie in
 * a scroll view of five slots, each 320 wide: the pages live in the middle three, and the outer
 * two serve to wrap around. The tests move the content offset or call goToPage, then compare page
 * number, frames and the calls that the two recording pages wrote to pageLog. The virtual clock is
 * moved forward wherever a scroll or a turn has to finish.
 */
#include <gtest/gtest.h>

#include "nowplaying/NowPlayingTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "settings/ui/YVImageControl.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo {
namespace {

using namespace platform::ui;

class Pager : public test::NowPlayingTest {
 protected:
  // The order matters: load creates np, which the navigation controller takes as its root before
  // it goes into the window. The second on the clock lets the first appearance finish, and the log
  // is emptied last, so a test sees only the calls it causes itself.
  NowPlayingViewController& show() {
    load(true);
    nav = std::make_shared<NavigationController>(np);
    window->setRootViewController(nav);
    advance(1.0);
    pageLog.clear();
    return *np;
  }
  double offset() const { return np->ui().scrollView->contentOffset().x; }
  double pageX(int index) const { return np->pageViewControllers()[static_cast<size_t>(index)]->view()->frame().x(); }
  int current() const { return np->ui().pageControl->currentPage(); }
  // A swipe that ends at the content offset.
  void swipeTo(double x) {
    auto& pager = *np->ui().scrollView;
    // A swipe has two parts: the new offset changes the page number, and the end call brings a
    // wrapped page home. Tests that look at the state in between set the offset themselves and
    // make the end call later.
    pager.setContentOffset({x, 0}, false);
    np->scrollViewDidEndDecelerating(pager);
  }

  std::shared_ptr<Window> window = test::makeTestWindow();
  std::shared_ptr<NavigationController> nav;
};

TEST_F(Pager, StartsOnTheCoverPageWithThePagesInTheirSlots) {
  auto& screen = show();
  EXPECT_EQ(current(), 1);
  // A page's home is at 320 * (index + 1), so the cover page, index 1, rests at 640. Five slots
  // make the content 1600 wide.
  EXPECT_EQ(offset(), 640);
  EXPECT_EQ(screen.ui().scrollView->contentSize().width, 1600);
  EXPECT_EQ(screen.ui().scrollView->contentSize().height, 416);
  EXPECT_EQ(pageX(0), 320);
  EXPECT_EQ(pageX(1), 640);
  EXPECT_EQ(pageX(2), 960);
  EXPECT_EQ(screen.getCurrentPage(), screen.ui().frontPage.get());
  // The spoken page number counts from 1, while currentPage() counts from 0.
  EXPECT_EQ(screen.ui().pageControl->accessibilityLabel(), "Page 2 of 3, Now Playing");
}

TEST_F(Pager, SwipingPastEitherEndWrapsAroundAndRehomesThePage) {
  show();
  // Right from the Multi Player page: the Playlist page in the slot before it.
  swipeTo(320);
  EXPECT_EQ(current(), 0);
  // Offset 0 is the empty slot before the first page. The last page is moved there while it is
  // being shown, and it must be in place before the swipe ends.
  np->ui().scrollView->setContentOffset({0, 0}, false);
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(pageX(2), 0);
  np->scrollViewDidEndDecelerating(*np->ui().scrollView);
  // Page and offset move to 960 together, so the same page stays in view.
  EXPECT_EQ(pageX(2), 960);
  EXPECT_EQ(offset(), 960);
  EXPECT_EQ(current(), 2);

  // Left from the Playlist page: the Multi Player page after it.
  np->ui().scrollView->setContentOffset({1280, 0}, false);
  EXPECT_EQ(current(), 0);
  EXPECT_EQ(pageX(0), 1280);
  np->scrollViewDidEndDecelerating(*np->ui().scrollView);
  EXPECT_EQ(pageX(0), 320);
  EXPECT_EQ(offset(), 320);
  // The page that comes is told before the page that goes. Bringing a page home adds no calls, and
  // the cover page writes no lines, as it is not a recording page.
  EXPECT_EQ(pageLog, (std::vector<std::string>{"Multi Player: willAppear", "Playlist: willAppear",
                                               "Multi Player: willDisappear", "Multi Player: willAppear",
                                               "Playlist: willDisappear"}));
}

TEST_F(Pager, GoToPageScrollsAndTellsThePagesAndAnUnknownNameDoesNothing) {
  auto& screen = show();
  screen.goToPage("Playlist");
  // The page number changes at once, while the scroll view is still on its way.
  EXPECT_EQ(current(), 2);
  EXPECT_TRUE(screen.ui().scrollView->isScrollAnimating());
  advance(1.0);
  EXPECT_EQ(offset(), 960);
  // Told once: the pages passed on the way do not count.
  EXPECT_EQ(pageLog, std::vector<std::string>{"Playlist: willAppear"});
  screen.goToPage("Nowhere");
  EXPECT_EQ(current(), 2);
  pageLog.clear();
  screen.goToPage("Multi Player");
  advance(1.0);
  // From the last page to the first the scroll runs back to the home slot at 320 and does not wrap
  // to 1280.
  EXPECT_EQ(offset(), 320);
  EXPECT_EQ(pageLog, (std::vector<std::string>{"Multi Player: willAppear", "Playlist: willDisappear"}));
}

TEST_F(Pager, APageControlChangeFromAWrapSlotTakesTheOldPageRound) {
  auto& screen = show();
  // Shown from the slot after the last (x = 1280): the old page is 0.
  screen.ui().scrollView->setContentOffset({1280, 0}, false);
  pageLog.clear();
  // The page is already 0, so a change to it must tell the pages nothing.
  screen.ui().pageControl->setCurrentPage(0);
  screen.changePage(screen.ui().pageControl.get());
  EXPECT_TRUE(pageLog.empty());
  screen.ui().pageControl->setCurrentPage(2);
  screen.changePage(screen.ui().pageControl.get());
  advance(1.0);
  EXPECT_EQ(pageLog, (std::vector<std::string>{"Playlist: willAppear", "Multi Player: willDisappear"}));
}

TEST_F(Pager, PageButtonsFollowThePageAndPartyMode) {
  auto& screen = show();
  // The page must say that it can be edited before it is shown, since the edit button is chosen
  // when the page comes up.
  playlistPage->edits = true;
  screen.goToPage("Playlist");
  EXPECT_EQ(screen.navigationItem()->rightBarButtonItem(), screen.ui().editButton.get());
  EXPECT_EQ(screen.ui().editButton->accessibilityLabel(), "Edit Playlist");
  screen.ui().editButton->perform(nullptr);
  EXPECT_EQ(pageLog.back(), "Playlist: toggleEdit");
  screen.goToPage("Now Playing");
  EXPECT_EQ(screen.navigationItem()->rightBarButtonItem(), nullptr);
  EXPECT_TRUE(screen.ui().shuffleButton->isEnabled());

  // The value comes first and the key second. The buttons are checked after the next goToPage,
  // which brings them in line with the new state.
  YVAppState::addAppState(Value(1), Value("partyModeEnabled"));
  screen.goToPage("Playlist");
  EXPECT_FALSE(screen.ui().rightButton->isEnabled());
  EXPECT_FALSE(screen.ui().shuffleButton->isEnabled());
  EXPECT_FALSE(screen.ui().repeatButton->isEnabled());
  YVAppState::addAppState(Value(0), Value("partyModeEnabled"));
  screen.goToPage("Now Playing");
  EXPECT_TRUE(screen.ui().repeatButton->isEnabled());
}

TEST_F(Pager, TheMainMenuLabelSaysPreviousWhileThePageCanGoBack) {
  auto& screen = show();
  EXPECT_EQ(screen.ui().mainMenuView->accessibilityLabel(), "Home");
  multiPlayerPage->wentBack = true;
  screen.goToPage("Multi Player");
  // wentBack is a plain field that announces nothing, so the label needs this notification to be
  // worked out again.
  platform::NotificationCenter::defaultCenter().post(NowPlayingViewController::kMainMenuButtonChanged);
  EXPECT_EQ(screen.ui().mainMenuView->accessibilityLabel(), "Previous");
}

TEST_F(Pager, EditingSlidesTheStripsDownAndBack) {
  auto& screen = show();
  const Rect volume = screen.ui().volumeView->frame();
  const Rect dots = screen.ui().pageControlView->frame();
  screen.enableMainControls(false);
  EXPECT_TRUE(screen.isEditingPage());
  // Passing false starts editing, which moves both strips down by the same 82. The whole frames
  // are compared afterwards, so the way back must restore them exactly.
  EXPECT_EQ(screen.ui().volumeView->frame().y(), volume.y() + 82);
  EXPECT_EQ(screen.ui().pageControlView->frame().y(), dots.y() + 82);
  screen.enableMainControls(true);
  EXPECT_FALSE(screen.isEditingPage());
  EXPECT_EQ(screen.ui().volumeView->frame(), volume);
  EXPECT_EQ(screen.ui().pageControlView->frame(), dots);
}

TEST_F(Pager, TheOrientationTable) {
  const auto p = player("Kitchen");
  YVPlayer::setCurrentPlayer(p);
  auto& screen = show();
  const auto& ui = screen.ui();
  struct Case {
    const char* name;
    InterfaceOrientation orientation;
    bool bigCover;
    Rect cover;
  };
  // The rows run on one screen, each starting from the position the last one left, and every turn
  // switches between landscape and portrait. Both landscape covers have their centre at (240,
  // 140): 80 + 160 and -20 + 160 for the small one, 0 + 240 and -100 + 240 for the big one. The
  // last row shows that the big cover setting has no effect in portrait.
  const Case cases[] = {
      {"landscape", InterfaceOrientation::LandscapeLeft, false, Rect(80, -20, 320, 320)},
      {"portrait", InterfaceOrientation::Portrait, false, Rect(0, 0, 320, 320)},
      {"landscape, big cover", InterfaceOrientation::LandscapeRight, true, Rect(0, -100, 480, 480)},
      {"portrait again", InterfaceOrientation::Portrait, true, Rect(0, 0, 320, 320)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The setting is stored before the turn, because the cover's frame is checked right after it.
    YVAppState::addAppState(Value(c.bigCover ? 1 : 0), Value("useBigCover"));
    ASSERT_TRUE(window->setInterfaceOrientation(c.orientation, false, true));
    advance(1.0);
    const bool landscape = isLandscape(c.orientation);
    EXPECT_EQ(nav->isNavigationBarHidden(), landscape);
    EXPECT_EQ(ui.scrollView->isHidden(), landscape);
    EXPECT_EQ(ui.volumeView->isHidden(), landscape);
    EXPECT_EQ(ui.pageControlView->isHidden(), landscape);
    EXPECT_EQ(ui.landscapeOverlay->isHidden(), !landscape);
    EXPECT_EQ(screen.mirrorImage()->isHidden(), landscape);
    EXPECT_EQ(Application::shared()->statusBarStyle(),
              landscape ? StatusBarStyle::BlackTranslucent : StatusBarStyle::BlackOpaque);
    EXPECT_EQ(screen.artwork()->frame(), c.cover);
  }
  // In landscape a tap on the cover hides the overlay, another shows it.
  ASSERT_TRUE(window->setInterfaceOrientation(InterfaceOrientation::LandscapeLeft, false, true));
  screen.artwork()->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_TRUE(ui.landscapeOverlay->isHidden());
  EXPECT_FALSE(screen.landscapeOverlayOn());
  screen.artwork()->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_FALSE(ui.landscapeOverlay->isHidden());
  // Once shown again, the overlay must sit flush with the bottom edge of the view.
  EXPECT_EQ(ui.landscapeOverlay->frame().maxY(), screen.view()->bounds().height());
}

TEST_F(Pager, TheScreenIsVisibleOnlyAsTheTopOfItsNavigation) {
  auto& screen = show();
  EXPECT_TRUE(screen.isVisible4NavigationController(nav.get()));
  // The screen stays in the navigation stack under the new controller, which is not enough to
  // count as visible.
  nav->pushViewController(std::make_shared<ViewController>(), false);
  EXPECT_FALSE(screen.isVisible4NavigationController(nav.get()));
  EXPECT_FALSE(screen.isVisible4NavigationController(nullptr));
}

}  // namespace
}  // namespace yarvo
