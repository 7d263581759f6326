// Now Playing's pager and orientation: three pages side by side with a
// wrap-around slot at each end, the navigation-bar buttons that follow the
// shown page, the slide of the strips while a page edits, and the layout
// for portrait and landscape.
#include <cmath>

#include "nowplaying/NPPageCalls.h"
#include "nowplaying/NPPlaceholderPage.h"
#include "nowplaying/NowPlayingLayouts.h"
#include "nowplaying/NowPlayingViewController.h"
#include "nowplaying/YVNowPlayingPage.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "server/appstate/YVAppState.h"
#include "settings/BVSPartyModeBase.h"
#include "settings/ui/YVImageControl.h"
#include "shell/ScreenRegistry.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr int kPages = 3;
// Room for five slots when a page is 320 wide: the three pages plus one wrap-around slot at each
// end.
constexpr double kContentWidth = 1600;
constexpr double kContentHeight = 416;

// The remainder of a negative number is negative in C++, hence the second step: slot -1 gives -1 +
// 3 = 2, the last page, and slot 3 gives 0, the first.
int wrapped(int slot) { return ((slot % kPages) + kPages) % kPages; }

}  // namespace

// The pages of the Multi Player and the Playlist are their own screens;
// without them, their slots hold a page that answers with its name.
void NowPlayingViewController::createPages() {
  // A repeated call keeps the existing pages, and with them their state.
  if (!m_pages.empty()) return;
  if (!m_multiPlayerPage) {
    m_multiPlayerPage = std::make_shared<NPPlaceholderPage>(kMultiPlayerPage, localizedString("MultiPlayer Control"));
  }
  if (!m_playlistPage) m_playlistPage = ScreenRegistry::loadLayout<ViewController>(layouts::kPlaylistPageLayout);
  if (!m_playlistPage) {
    m_playlistPage = std::make_shared<NPPlaceholderPage>(
        kPlaylistPage, YVAppState::globalDictString("CURRENT_PLAYLIST", "Current Playlist"));
  }
  m_pages.reserve(10);
  // The order is relied on elsewhere: playlistCalls takes index 2 as the Playlist, and setUpPager
  // opens on index 1, the front page.
  m_pages = {m_multiPlayerPage, m_ui.frontPage, m_playlistPage};
}

// Null means either an index out of range or a page that does not implement the page contract, so
// callers have to check the result.
YVNowPlayingPage* NowPlayingViewController::pageAt(int index) const {
  if (index < 0 || index >= static_cast<int>(m_pages.size())) return nullptr;
  return dynamic_cast<YVNowPlayingPage*>(m_pages[static_cast<size_t>(index)].get());
}

YVNowPlayingPage* NowPlayingViewController::currentPageContract() const {
  return m_ui.pageControl ? pageAt(m_ui.pageControl->currentPage()) : nullptr;
}

// Looks at the third page whether or not it is showing, which lets the handlers keep the Playlist
// up to date in the background. Null when that page does not take these calls.
NPPlaylistPageCalls* NowPlayingViewController::playlistCalls() const {
  return m_pages.size() > 2 ? dynamic_cast<NPPlaylistPageCalls*>(m_pages[2].get()) : nullptr;
}

ViewController* NowPlayingViewController::getCurrentPage() {
  if (!m_ui.pageControl) return nullptr;
  const int index = m_ui.pageControl->currentPage();
  return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(index)].get() : nullptr;
}

double NowPlayingViewController::pageWidth() const { return m_ui.scrollView->frame().width(); }

// Needs the pages from createPages, since loadScrollViewWithPage does nothing without them.
void NowPlayingViewController::setUpPager() {
  NPUIPagesView& pager = *m_ui.scrollView;
  pager.setPagingEnabled(true);
  pager.setContentSize({kContentWidth, kContentHeight});
  pager.setShowsHorizontalScrollIndicator(false);
  pager.setShowsVerticalScrollIndicator(false);
  pager.setScrollsToTop(true);
  pager.setDelegate(this);
  for (int slot = 0; slot < kPages; ++slot) loadScrollViewWithPage(slot);
  m_ui.pageControl->setNumberOfPages(kPages);
  // Set before the scroll below, so that a scroll callback working out slot 1 finds the page
  // unchanged and sends no appear or disappear calls.
  m_ui.pageControl->setCurrentPage(1);
  m_ui.pageControl->setPageViewControllers(m_pages);
  m_numPages = kPages;
  const double w = pageWidth();
  pager.scrollRectToVisible(Rect(w + kSlotOffset, 0, w, pager.frame().height()), false);
}

// Puts a page's view at a slot, moving the one view rather than making a copy. Slot 3 borrows page
// 0 and slot -1 borrows page 2. Three neighbouring slots belong to three different pages, so
// loading a slot and its neighbours does not claim a view twice.
void NowPlayingViewController::loadScrollViewWithPage(int slot) {
  if (slot < -2 || slot > 4 || m_pages.empty()) return;
  ViewController& page = *m_pages[static_cast<size_t>(wrapped(slot))];
  View* pageView = page.view();
  // A view already placed keeps its own size; a new one takes the scroll view's. The origin is
  // overwritten in both cases.
  Rect frame = pageView->superview() ? pageView->frame() : m_ui.scrollView->frame();
  frame.origin.x = pageWidth() * slot + kSlotOffset;
  frame.origin.y = 0;
  pageView->setFrame(frame);
  if (pageView->superview() != m_ui.scrollView.get()) m_ui.scrollView->addSubview(page.viewShared());
}

void NowPlayingViewController::pageWillChange(int from, int to) {
  // Scroll callbacks come many times for the same page; this keeps the appear and disappear calls
  // to real changes.
  if (from == to) return;
  if (to >= 0 && to < static_cast<int>(m_pages.size())) m_pages[static_cast<size_t>(to)]->viewWillAppear(true);
  if (from >= 0 && from < static_cast<int>(m_pages.size())) m_pages[static_cast<size_t>(from)]->viewWillDisappear(true);
}

void NowPlayingViewController::scrollViewDidScroll(ScrollView& scrollView) {
  postAccessibilityNotification(AccessibilityNotification::LayoutChanged);
  if (m_pageControlUsed || m_pages.empty()) return;
  const double w = pageWidth();
  // The slot changes at the halfway point. With width and slot offset both 320, x = 500 gives
  // floor(0.06) + 1 = 1, and x = 470 gives floor(-0.03) + 1 = 0. A plain cast would round -0.03 to
  // 0 and stay on slot 1.
  const int slot = static_cast<int>(std::floor((scrollView.contentOffset().x - kSlotOffset - w / 2) / w)) + 1;
  if (slot > 4 || slot < -1) return;
  const int page = wrapped(slot);
  // Has to come before setCurrentPage, because the page being left is read from the page control.
  pageWillChange(m_ui.pageControl->currentPage(), page);
  m_ui.pageControl->setCurrentPage(page);
  for (int s = slot - 1; s <= slot + 1; ++s) loadScrollViewWithPage(s);
  fixupPageButtons(slot);
}

void NowPlayingViewController::scrollViewDidEndDecelerating(ScrollView& scrollView) {
  m_pageControlUsed = false;
  const double w = pageWidth();
  const double x = scrollView.contentOffset().x;
  // With width and offset 320 the home range lies between 0 and 1280. At x = 1280 page 0 is
  // showing in slot 3, and the code below takes it back to x = 320.
  if (x > 0 && x < w * kPages + kSlotOffset) return;
  // In a wrap-around slot: the page moves home and the view with it, so
  // the user sees no jump and can swipe on either way.
  const int page = m_ui.pageControl->currentPage();
  View* pageView = m_pages[static_cast<size_t>(page)]->view();
  Rect frame = pageView->frame();
  frame.origin.x = w * page + kSlotOffset;
  pageView->setFrame(frame);
  scrollView.setContentOffset(frame.origin, false);
}

// Expects the page control to name the new page already, so the old one is worked out from the
// scroll position: with width 320, x = 640 gives 640 / 320 - 1 = 1.
void NowPlayingViewController::changePage(Control*) {
  if (m_pages.empty()) return;
  const int page = m_ui.pageControl->currentPage();
  const double w = pageWidth();
  // From a wrap-around slot the old page is -1 or 3: taken round.
  const int old = wrapped(static_cast<int>(m_ui.scrollView->contentOffset().x / w - 1));
  pageWillChange(old, page);
  for (int s = page - 1; s <= page + 1; ++s) loadScrollViewWithPage(s);
  // The pages passed on the way are not shown: the scroll handler leaves
  // the page alone until this scroll has ended, whoever asked for it.
  m_pageControlUsed = true;
  m_ui.scrollView->setContentOffset(Point{w * page + kSlotOffset, 0}, true);
  // If no animation started, for instance because the view is already there, no end callback will
  // clear the flag, and the scroll handler would go on ignoring swipes.
  if (!m_ui.scrollView->isScrollAnimating()) m_pageControlUsed = false;
  fixupPageButtons(page);
}

void NowPlayingViewController::scrollViewDidEndScrollingAnimation(ScrollView&) { m_pageControlUsed = false; }

void NowPlayingViewController::goToPage(const std::string& pageName) {
  // Called for its effect: the view has to be loaded before the pages and the page control can be
  // used. A name that matches no page changes nothing.
  view();
  for (int index = 0; index < static_cast<int>(m_pages.size()); ++index) {
    const YVNowPlayingPage* page = pageAt(index);
    if (page && page->pageName() == pageName) {
      m_ui.pageControl->setCurrentPage(index);
      changePage(nullptr);
      return;
    }
  }
}

void NowPlayingViewController::fixupPageButtons(int slot) {
  if (m_pages.empty()) return;
  const YVNowPlayingPage* page = pageAt(wrapped(slot));
  if (page && page->answersToggleEdit()) {
    navigationItem()->setRightBarButtonItem(m_ui.editButton, true);
    // A page that gives no label leaves the button with the label it had.
    if (const auto label = page->getEditLabel()) m_ui.editButton->setAccessibilityLabel(*label);
  } else {
    navigationItem()->setRightBarButtonItem(nullptr, true);
  }
  // Whether playing is blocked is read afresh when the page buttons are updated, and decides over
  // three buttons whatever page is shown.
  const bool canPlay = !BVSPartyModeBase::blockPlay();
  m_ui.rightButton->setEnabled(canPlay);
  m_ui.shuffleButton->setEnabled(canPlay);
  m_ui.repeatButton->setEnabled(canPlay);
}

void NowPlayingViewController::doToggleEdit() {
  if (auto* page = currentPageContract()) page->doToggleEdit();
}

void NowPlayingViewController::trashList() {
  if (auto* playlist = playlistCalls()) playlist->trashList();
}

void NowPlayingViewController::enableMainControls(bool enable) {
  // The strips move relative to where they are, so calls must alternate between false and true.
  // Two calls with the same value would shift them twice.
  const double dy = enable ? -kMainControlsSlide : kMainControlsSlide;
  Animation::begin("NPMainControls");
  for (View* strip : {m_ui.pageControlView.get(), m_ui.volumeView.get()}) {
    strip->setFrame(strip->frame().offsetBy(0, dy));
  }
  Animation::commit();
  m_editing = !enable;
}

void NowPlayingViewController::setMainMenuLabel() {
  const YVNowPlayingPage* page = currentPageContract();
  // The page's answer has three forms: yes, no or none. Just a clear yes makes the button
  // "Previous"; no page, no answer and "no" all read "Home".
  const bool back = page && page->canGoBack() == std::optional<bool>(true);
  m_ui.mainMenuView->setAccessibilityLabel(back ? YVAppState::globalDictString("PREVIOUS", "Previous")
                                                : YVAppState::globalDictString("HOME", "Home"));
}

bool NowPlayingViewController::isVisible4NavigationController(const NavigationController* nav) const {
  return nav && nav->topViewController() == this;
}

bool NowPlayingViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation) const { return true; }

void NowPlayingViewController::layoutOrientationApprearance(bool animated) {
  const InterfaceOrientation orientation = interfaceOrientation();
  const bool landscape = isLandscape(orientation);
  NavigationController* nav = navigationController();
  if (nav) nav->setNavigationBarHidden(landscape, animated);
  m_ui.volumeView->setHidden(landscape);
  m_ui.scrollView->setHidden(landscape);
  m_ui.pageControlView->setHidden(landscape);
  if (Application* app = Application::shared()) {
    app->setStatusBarStyle(landscape ? StatusBarStyle::BlackTranslucent : StatusBarStyle::BlackOpaque, animated);
  }
  if (landscape) m_ui.placeLandscapeOverlay(view()->bounds().size);
  // Landscape alone does not show the overlay; its own switch has to be on too. It has been given
  // its place just before, so it does not appear at an old size.
  m_ui.landscapeOverlay->setHidden(!landscape || !m_landscapeOverlayOn);
  m_orientation = orientation;
}

void NowPlayingViewController::layoutMainArtwork() {
  if (isLandscape(interfaceOrientation())) {
    const Value bigCover = YVAppState::getAppStateForKey("useBigCover");
    // The big cover is 480 square and starts above the top edge, so part of it is cut off. The
    // normal one is 320 square, and 80 on either side centres it in a width of 480.
    m_artwork->setFrame(boolOf(&bigCover) ? Rect(0, -100, 480, 480) : Rect(80, -20, 320, 320));
    m_mirrorImage->setHidden(true);
  } else {
    m_artwork->setFrame(Rect(0, 0, 320, 320));
    m_mirrorImage->setHidden(false);
  }
  view()->setNeedsDisplay();
}

void NowPlayingViewController::didRotateFromInterfaceOrientation(InterfaceOrientation from) {
  NowPlayingBase::didRotateFromInterfaceOrientation(from);
  // layoutOrientationApprearance records the orientation it laid out, so a rotation that ends
  // where the layout already is does no work.
  if (interfaceOrientation() == m_orientation) return;
  m_orientation = interfaceOrientation();
  // The bars are animated just when this screen is on top of its navigation stack; otherwise the
  // new layout is applied at once.
  layoutOrientationApprearance(isVisible4NavigationController(navigationController()));
  layoutMainArtwork();
}

}  // namespace yarvo
