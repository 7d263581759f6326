// The help overlays on the virtual clock: their pages' times, the buttons,
// their end states and their going away.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HelpTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "settings/ui/help/YVHContext.h"
#include "settings/ui/help/YVHMode.h"
#include "settings/ui/help/YVHMultiPlayer.h"
#include "settings/ui/help/YVHNowPlaying.h"

namespace yarvo {
namespace {

using platform::Scheduler;
using namespace platform::ui;

// One kind of overlay with what the timing test expects of it. The values are written out rather
// than read from the tables, so a changed table shows up as a failure.
struct KindCase {
  const char* name;
  // Makes a new overlay for each use, since the course of pages begins when a view loads.
  std::function<std::shared_ptr<YVHBase>()> make;
  std::string helpKey;
  // When each page shows, in seconds after the view loaded, as the
  // choreography's tables give them (a page's own time, or its step's).
  std::vector<double> pageTimes;
};

// The times add up from page to page. Play modes: page 4 at 26.0, its step 1.8 later, page 5
// another 4.0 later, which is 31.8. Multi-player: page 3 at 9.5 + 5.0 + 1.6 + 6.0 = 22.1, and page
// 8 at 49.1 + 1.3 + 1.2 + 0.3 + 0.6 = 52.5.
std::vector<KindCase> kinds() {
  return {
      {"YVHNowPlaying", [] { return std::make_shared<YVHNowPlaying>(); }, "NowPlayingHelp", {1.0, 8.0, 16.0, 25.0}},
      {"YVHContext", [] { return std::make_shared<YVHContext>(); }, "ContextmenuHelp", {1.0, 7.0, 12.0}},
      // Page 4 names page 5 from its step at 1.8 s, 4.0 s before it.
      {"YVHMode", [] { return std::make_shared<YVHMode>(); }, "ModeHelp", {1.0, 8.0, 16.0, 26.0, 31.8, 41.8}},
      // Page 2: second step at 5.0 + 1.6, then 6.0; page 3: step 4.5, then
      // 5.0; page 4: 1.5 + 5.0; page 5: 1.0 + 6.0; page 7: steps 1.3, 1.2,
      // 0.3, then 0.6.
      {"YVHMultiPlayer",
       [] { return std::make_shared<YVHMultiPlayer>(); },
       "MultiPlayerHelp1",
       {1.0, 9.5, 22.1, 31.6, 38.1, 45.1, 49.1, 52.5, 59.5}},
  };
}

// Runs overlays either presented over host or merely with their view loaded. Loading the view is
// enough to start the pages; presenting is needed where closing is tested.
class OverlayTest : public test::HelpFixture {
 protected:
  // The overlay presented over a plain screen of the window, as a host does.
  std::shared_ptr<YVHBase> present(const std::function<std::shared_ptr<YVHBase>()>& make) {
    window->setRootViewController(host);
    auto overlay = make();
    host->presentModalViewController(overlay, true);
    return overlay;
  }
  // Uses the element without checking it, so the name has to be one of the overlay's layout.
  double alpha(YVHBase& o, const std::string& element) { return o.element(element)->alpha(); }
  Point center(YVHBase& o, const std::string& element) { return o.element(element)->center(); }

  std::shared_ptr<ViewController> host = std::make_shared<ViewController>();
};

TEST_F(OverlayTest, PagesAdvanceAtOneSecondAndThenAtEachPagesTime) {
  for (const auto& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    auto overlay = kind.make();
    // Loading the view starts the course: it stores the mark and sets the first page for one
    // second later.
    overlay->view();
    EXPECT_EQ(YVAppState::getAppStateForKey(Value(kind.helpKey)), Value("1.2")) << "stored before page 1";
    // Pages count from 0, and -1 means that none has been shown yet.
    EXPECT_EQ(overlay->currentPage(), -1);
    double now = 0;
    for (size_t page = 0; page < kind.pageTimes.size(); ++page) {
      SCOPED_TRACE("page " + std::to_string(page + 1));
      // Stops a hundredth before the page is due, then steps just past it. For the page at 8.0
      // after one at 1.0, now is 1.01, so 6.98 leads to 7.99 and the next 0.02 to 8.01. A page
      // that comes early or late fails one of the two checks.
      Scheduler::main().advance(kind.pageTimes[page] - 0.01 - now);
      EXPECT_EQ(overlay->currentPage(), static_cast<int>(page) - 1);
      Scheduler::main().advance(0.02);
      EXPECT_EQ(overlay->currentPage(), static_cast<int>(page));
      now = kind.pageTimes[page] + 0.01;
    }
    // Long enough for another page to come if the last one led anywhere.
    Scheduler::main().advance(60);
    EXPECT_EQ(overlay->currentPage(), static_cast<int>(kind.pageTimes.size()) - 1) << "the last page stays";
    EXPECT_EQ(overlay->nextAction(), overlay->currentPage()) << "Next would start the last page again";
    EXPECT_EQ(alpha(*overlay, help::kNext), 0) << "the last page hides Next";
    EXPECT_EQ(overlay->exitButton()->titleForState(ControlState::Normal), "Exit");
    YVAppState::removeAppStateForKey(Value(kind.helpKey));
  }
}

// Checks where the pictures come to rest after an undisturbed run. Each page changes only some
// elements, so the end state is the sum of all pages, and a mistake in an earlier one can show
// here.
TEST_F(OverlayTest, EachKindEndsInTheStateOfItsLastPage) {
  auto np = std::make_shared<YVHNowPlaying>();
  auto ctx = std::make_shared<YVHContext>();
  auto mode = std::make_shared<YVHMode>();
  auto mp = std::make_shared<YVHMultiPlayer>();
  for (auto* o : std::vector<YVHBase*>{np.get(), ctx.get(), mode.get(), mp.get()}) o->view();
  // All four run side by side on the one clock. The longest shows its last page at 59.5 seconds,
  // so 70 leave time for that page's changes.
  Scheduler::main().advance(70);

  // Now Playing: the strip moved left, the playlist highlighted.
  EXPECT_EQ(center(*np, "hand"), (Point{95, 320}));
  // The strip moves as a whole: its three pictures stay 102 apart, at -44, 58 and 160.
  EXPECT_EQ(center(*np, "playersGrey"), (Point{-44, 273}));
  EXPECT_EQ(center(*np, "coverBlack"), (Point{58, 273}));
  EXPECT_EQ(center(*np, "playlistBlack"), (Point{160, 273}));
  EXPECT_EQ(alpha(*np, "playlistBlack"), 1);
  EXPECT_EQ(alpha(*np, "coverBlack"), 0);
  EXPECT_EQ(alpha(*np, "playersBlack"), 0);
  EXPECT_EQ(alpha(*np, "playlistText"), 1);
  EXPECT_EQ(alpha(*np, "playersText"), 0);

  // Context menus: the menu in, the list out to the left.
  EXPECT_EQ(center(*ctx, "menu"), (Point{160.5, 230.5}));
  EXPECT_EQ(alpha(*ctx, "menu"), 1);
  EXPECT_EQ(center(*ctx, "list"), (Point{-20.5, 230.5}));
  EXPECT_EQ(alpha(*ctx, "list"), 0);
  EXPECT_EQ(center(*ctx, "oneSec"), (Point{185, 448}));
  EXPECT_EQ(alpha(*ctx, "hand"), 0);
  EXPECT_EQ(alpha(*ctx, "circle3"), 0);
  EXPECT_EQ(alpha(*ctx, "menuText"), 1);

  // Play modes: PLAY NEXT shown, the hand back at its rest point.
  EXPECT_EQ(center(*mode, "hand"), (Point{297, 66.5}));
  // The three mode pictures lie in for one another, so just one of them may be visible at the end.
  EXPECT_EQ(alpha(*mode, "modeInsert"), 1);
  EXPECT_EQ(alpha(*mode, "modeAdd"), 0);
  EXPECT_EQ(alpha(*mode, "modePlay"), 0);
  EXPECT_EQ(alpha(*mode, "circle2"), 0);
  EXPECT_EQ(alpha(*mode, "addNextText"), 1);
  EXPECT_EQ(alpha(*mode, "addText"), 0);

  // Multi-player: both rows selected, the hand on the action button.
  EXPECT_EQ(center(*mp, "handBottom"), (Point{209, 425}));
  EXPECT_EQ(alpha(*mp, "switchText"), 1);
  EXPECT_EQ(alpha(*mp, "syncButtonsText"), 0);
  EXPECT_EQ(alpha(*mp, "check1"), 1);
  EXPECT_EQ(alpha(*mp, "check2"), 1);
  EXPECT_EQ(alpha(*mp, "switchButton"), 1);
  EXPECT_EQ(center(*mp, "circle2"), (Point{160, 284}));
  EXPECT_EQ(alpha(*mp, "circle2"), 0);
  EXPECT_EQ(center(*mp, "source"), (Point{160, 315}));
  EXPECT_EQ(alpha(*mp, "screenEdit"), 1);
  EXPECT_EQ(alpha(*mp, "editOn"), 1);
}

// A page change by hand ends the automatic course for good, but in this kind it does not cancel
// steps already scheduled. Such a step may still move pictures; it must not change which page is
// current or which one Next leads to.
TEST_F(OverlayTest, NextAndBackStopTheAdvanceWhileStepsStillRun) {
  auto overlay = std::make_shared<YVHNowPlaying>();
  overlay->view();
  // Two seconds in, the first page is showing and the second is not due before 8.0.
  Scheduler::main().advance(2);
  overlay->showNextPage();
  EXPECT_EQ(overlay->currentPage(), 1) << "Next shows the next page at once";
  EXPECT_TRUE(overlay->manualSkip());
  Scheduler::main().advance(100);
  EXPECT_EQ(overlay->currentPage(), 1) << "no page follows by itself";
  // Two more steps lead from index 1 to 3, the last of the four pages, whose steps are now
  // waiting.
  overlay->showNextPage();
  overlay->showNextPage();
  ASSERT_EQ(overlay->currentPage(), 3);
  // Back at once: page 1 shows, and the last page's steps still run.
  overlay->goBack();
  EXPECT_EQ(overlay->currentPage(), 0) << "Back always shows the first page";
  EXPECT_EQ(overlay->nextAction(), 1);
  // Enough for the step of the last page to come due while the first page shows.
  Scheduler::main().advance(2.5);
  EXPECT_EQ(alpha(*overlay, "playlistBlack"), 1) << "the step of the last page ran";
  // The button keeps "Exit" here, although the first page reads "Skip Help" when it opens the
  // course.
  EXPECT_EQ(overlay->exitButton()->titleForState(ControlState::Normal), "Exit");
  EXPECT_EQ(overlay->currentPage(), 0);
  EXPECT_EQ(overlay->nextAction(), 1) << "a step left behind does not pick the page Next shows";
  Scheduler::main().advance(100);
  EXPECT_EQ(overlay->currentPage(), 0);
}

// The page at index 3 does not name a successor at once; its step does so after 1.8 seconds. Until
// then Next starts the same page over.
TEST_F(OverlayTest, TheTouchPageOfThePlayModesRepeatsUntilItsStepNamesTheAddPage) {
  auto overlay = std::make_shared<YVHMode>();
  overlay->view();
  Scheduler::main().advance(1.01);
  overlay->showNextPage();
  overlay->showNextPage();
  overlay->showNextPage();
  ASSERT_EQ(overlay->currentPage(), 3);
  // One second is short of the step at 1.8, so the successor is not named yet.
  Scheduler::main().advance(1.0);
  overlay->showNextPage();
  EXPECT_EQ(overlay->currentPage(), 3) << "before its step, Next shows the page again";
  // Counted from the repeated showing, 1.81 just passes the step at 1.8, after which index 4 is
  // next.
  Scheduler::main().advance(1.81);
  EXPECT_EQ(overlay->nextAction(), 4);
  overlay->showNextPage();
  EXPECT_EQ(overlay->currentPage(), 4);
  // In an undisturbed run the step would bring the following page by itself 4.0 seconds later; the
  // minute shows that it does not after Next.
  Scheduler::main().advance(60);
  EXPECT_EQ(overlay->currentPage(), 4) << "after Next, the step schedules nothing";

  // Back during the touch page: its step still moves the pictures, but
  // Next on the first page leads to the second, not to the ADD page.
  overlay->showPage(3);
  overlay->goBack();
  Scheduler::main().advance(2.5);
  EXPECT_EQ(alpha(*overlay, "modeAdd"), 1) << "the step ran";
  EXPECT_EQ(overlay->nextAction(), 1);
  overlay->showNextPage();
  EXPECT_EQ(overlay->currentPage(), 1);
}

// In contrast to Now Playing, leaving a multi-player page early drops its waiting steps. What they
// would have changed is set at once, because the following page builds on it.
TEST_F(OverlayTest, NextDuringAMultiPlayerPageWithStepsCancelsThemAndSetsTheirEndState) {
  struct Case {
    int page;  // counted from 1, as the Part does
    std::function<void(YVHBase&)> check;
  };
  // Each check describes the pictures after Next has left the named page, so with the following
  // page already showing.
  const Case cases[] = {
      {2,
       [this](YVHBase& o) {
         EXPECT_EQ(alpha(o, "editOn"), 1);
         EXPECT_EQ(alpha(o, "editOff"), 0);
         EXPECT_EQ(alpha(o, "screenEdit"), 1);
         EXPECT_EQ(alpha(o, "row1Edit"), 1);
         EXPECT_EQ(alpha(o, "screenPlay"), 0);
         EXPECT_EQ(center(o, "handRight"), (Point{308, 202}));
         EXPECT_EQ(alpha(o, "handRight"), 0);
       }},
      {3,
       [this](YVHBase& o) {
         EXPECT_EQ(center(o, "handBottom"), (Point{200, 302}));
       }},
      {4, [this](YVHBase& o) { EXPECT_EQ(alpha(o, "synced"), 1); }},
      {5,
       [this](YVHBase& o) {
         EXPECT_EQ(center(o, "moving"), (Point{160, 319.5}));
         EXPECT_EQ(alpha(o, "moving"), 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    auto overlay = std::make_shared<YVHMultiPlayer>();
    overlay->view();
    // Just past the first page's time, so that the loop below starts from a shown page and not
    // from -1.
    Scheduler::main().advance(1.01);
    while (overlay->currentPage() < c.page - 1) overlay->showNextPage();
    // Shorter than the wait before the steps of these pages, the shortest being 1.0 on page 5.
    // Next therefore comes while they are still pending.
    Scheduler::main().advance(0.1);
    overlay->showNextPage();
    // The case counts from 1 and currentPage() from 0, so the same number means the following
    // page: leaving page 3 leads to index 3, the fourth.
    ASSERT_EQ(overlay->currentPage(), c.page);
    c.check(*overlay);
    // The cancelled steps never run: what the next page hid stays hidden.
    const double editToggle = alpha(*overlay, "editToggleText");
    const double moveToSync = alpha(*overlay, "moveToSyncText");
    // Well beyond the latest step, 6.6 seconds into page 2, so one that had not been cancelled
    // would have run by now.
    Scheduler::main().advance(20);
    EXPECT_EQ(alpha(*overlay, "editToggleText"), editToggle);
    EXPECT_EQ(alpha(*overlay, "moveToSyncText"), moveToSync);
    EXPECT_EQ(overlay->currentPage(), c.page);
  }
}

TEST_F(OverlayTest, SkipHelpOnTheFirstPageClosesItAndTheMarkIsStored) {
  auto overlay = present([] { return std::make_shared<YVHContext>(); });
  // The first page shows since 1.0, and the second would not come before 7.0.
  Scheduler::main().advance(1.5);
  ASSERT_EQ(host->modalViewController(), overlay.get());
  EXPECT_EQ(overlay->exitButton()->titleForState(ControlState::Normal), "Skip Help");
  EXPECT_EQ(alpha(*overlay, help::kBack), 0) << "Back waits for the second page";
  overlay->exitButton()->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  Scheduler::main().advance(1);
  EXPECT_EQ(host->modalViewController(), nullptr);
  EXPECT_EQ(YVAppState::getAppStateForKey(Value("ContextmenuHelp")), Value("1.2"));
  // A new flag has seen no earlier showing, so the refusal cannot come from it.
  HelpRunFlag flag;
  EXPECT_FALSE(HelpOverlayHost::showOnce(help::kBrowseListHost, flag, *host)) << "hosts do not show it again";
}

// Whether any page call or step of the overlay is pending (the pointer is
// only compared; the overlay may be gone).
bool anythingPending(const YVHBase* overlay, const help::OverlayTable& table) {
  // Steps share one operation name while each page is scheduled under its own selector, so both
  // have to be looked up to cover what the overlay may have left.
  if (Scheduler::main().isPending(overlay, YVHBase::kStepOperation)) return true;
  for (const auto& page : table.pages) {
    if (Scheduler::main().isPending(overlay, page.selector)) return true;
  }
  return false;
}

// Covers both ways for an overlay to end: dismissed while its host still exists, and destroyed
// without ever being presented. In either case a call left in the scheduler could reach an object
// that is gone.
TEST_F(OverlayTest, ADismissedOrDestroyedOverlayLeavesNothingPending) {
  // Lets work from opening the window finish first, so that the count taken next is a steady base
  // to compare with.
  Scheduler::main().advance(5);
  const size_t before = Scheduler::main().pendingCount();
  std::weak_ptr<YVHBase> gone;
  {
    auto overlay = present([] { return std::make_shared<YVHMultiPlayer>(); });
    // Observes without owning, so it can tell later whether the host or the scheduler still holds
    // the overlay.
    gone = overlay;
    Scheduler::main().advance(1.01);
    overlay->showNextPage();  // page 2 with its two steps pending
    ASSERT_TRUE(anythingPending(overlay.get(), overlay->table()));
    const double toggle = alpha(*overlay, "editToggleText");
    overlay->dismissMe();
    // Checked before the clock moves: the calls are cancelled by the dismissal itself and not only
    // when the overlay has disappeared.
    EXPECT_FALSE(anythingPending(overlay.get(), overlay->table()));
    Scheduler::main().advance(20);
    EXPECT_EQ(host->modalViewController(), nullptr);
    EXPECT_EQ(alpha(*overlay, "editToggleText"), toggle) << "no step ran into the closed overlay";
    EXPECT_EQ(Scheduler::main().pendingCount(), before);
  }
  // The local pointer ended with the block, so a reference kept anywhere else would show here.
  EXPECT_TRUE(gone.expired());
  // Remembers the address beyond the life of the object; it is only compared, never followed.
  const YVHBase* raw = nullptr;
  {
    auto overlay = std::make_shared<YVHNowPlaying>();
    raw = overlay.get();
    overlay->view();
    Scheduler::main().advance(17);  // on page 3, page 4 pending
    overlay->showNextPage();        // page 4, its steps pending
    ASSERT_TRUE(anythingPending(raw, YVHNowPlaying::table()));
  }
  // The object is gone by now, so the table comes from the class and not from the overlay.
  EXPECT_FALSE(anythingPending(raw, YVHNowPlaying::table()));
}

// The tables refer to elements and pictures by name, which the compiler cannot check. A misspelt
// name is found here rather than in the middle of a running page.
TEST_F(OverlayTest, EveryElementTheTablesNameIsInTheLayoutAndEveryPictureIsDrawn) {
  for (const auto& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    auto overlay = kind.make();
    const help::OverlayTable& t = overlay->table();
    std::set<std::string> named;
    // Used for all four places that hold changes: a page's immediate ones and its blocks, and the
    // same two within each step. The set keeps a name used repeatedly to one check.
    auto collect = [&](const std::vector<help::Change>& changes) {
      for (const auto& c : changes) named.insert(c.element);
    };
    for (const auto& page : t.pages) {
      collect(page.atOnce);
      for (const auto& b : page.blocks) collect(b.changes);
      for (const auto& s : page.steps) {
        collect(s.atOnce);
        for (const auto& b : s.blocks) collect(b.changes);
      }
      // Only the upper bound is checked: a successor has to be an index within the table.
      EXPECT_LT(page.next, static_cast<int>(t.pages.size()));
    }
    for (const auto& name : named) EXPECT_NE(overlay->element(name), nullptr) << name;
    for (const auto& p : t.pictures) {
      auto* view = dynamic_cast<ImageView*>(overlay->element(p.element));
      ASSERT_NE(view, nullptr) << p.element;
      EXPECT_FALSE(view->image().isNull()) << p.image;
    }
    // All kinds begin with the same selector, whatever their later pages are called.
    EXPECT_EQ(t.pages.front().selector, "showIntroPage");
  }
}

TEST_F(OverlayTest, TextsAreLocalisedByTheirEnglishTextAndReadInOrderByAccView) {
  // Set before the overlay is made, as its texts are looked up when it builds its view. The
  // English text itself is the key, so rewording it loses the translation.
  setLocalizedStrings(Value{{"Skip Help", "Hilfe beenden"},
                            {"You open the context menu by touching and holding an item for 1sec.",
                             "Halte einen Eintrag eine Sekunde lang."}});
  auto overlay = std::make_shared<YVHContext>();
  overlay->view();
  EXPECT_EQ(overlay->exitButton()->titleForState(ControlState::Normal), "Hilfe beenden");
  EXPECT_EQ(static_cast<Label*>(overlay->element("pressText"))->text(), "Halte einen Eintrag eine Sekunde lang.");
  const auto texts = overlay->localizedTexts();
  ASSERT_EQ(texts.size(), 3u);
  // The three page texts are joined in order into one label, with the same separator between each
  // two, so that a screen reader can read the whole help at once.
  EXPECT_EQ(overlay->accView()->accessibilityLabel(), texts[0] + " - \n - " + texts[1] + " - \n - " + texts[2]);
  // This text has no entry in the table above and so stays English.
  EXPECT_EQ(static_cast<Label*>(overlay->element("menuText"))->text(),
            "Context menus can contain various commands but usually there is at least\n - Play Item\n - Play Next\n"
            " - Add to End");
  // The table serves the whole process, so it is emptied again for the tests that follow.
  setLocalizedStrings(Value());
}

// The seen marks are stored under these keys. With a changed key the stored mark would no longer
// be found, and a help already seen would count as new.
TEST_F(OverlayTest, TheKindsAnswerTheirKeysAndTheBaseItsOwn) {
  EXPECT_EQ(YVHNowPlaying::helpKey(), "NowPlayingHelp");
  EXPECT_EQ(YVHContext::helpKey(), "ContextmenuHelp");
  EXPECT_EQ(YVHMode::helpKey(), "ModeHelp");
  EXPECT_EQ(YVHMultiPlayer::helpKey(), "MultiPlayerHelp1");
  EXPECT_EQ(YVHBase::helpKey(), "AllHelp");
}

}  // namespace
}  // namespace yarvo
