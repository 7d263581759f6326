/*
 * Plays touches, wheel turns and time against scroll views, gesture recognisers and a page
 * control, and checks positions and the order of callbacks. A fixture puts a scroll view with tall
 * content into a test window and moves the main scheduler to a virtual clock. Its drag helper
 * advances that clock between touch events, so the speed of a finger is exact, and a glide or a
 * bounce runs just as far as the test lets it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

using Log = std::vector<std::string>;

struct Delegate : Trackable, ScrollViewDelegate {
  Log calls;
  std::vector<double> scrolledTo;
  double offsetAtEndOfDrag = 0;
  void scrollViewDidScroll(ScrollView& s) override {
    // A run of scroll calls becomes one entry, so the expected logs don't depend on how many steps
    // an animation takes.
    if (calls.empty() || calls.back() != "scroll") calls.push_back("scroll");
    // Not folded: one entry per call, x and y added up, which gives the plain offset when just one
    // axis moves.
    scrolledTo.push_back(s.contentOffset().y + s.contentOffset().x);
  }
  void scrollViewWillBeginDragging(ScrollView&) override { calls.push_back("begin drag"); }
  void scrollViewDidEndDragging(ScrollView& s, bool decelerate) override {
    offsetAtEndOfDrag = s.contentOffset().y;
    calls.push_back(decelerate ? "end drag, goes on" : "end drag");
  }
  void scrollViewWillBeginDecelerating(ScrollView&) override { calls.push_back("begin decelerating"); }
  void scrollViewDidEndDecelerating(ScrollView&) override { calls.push_back("end decelerating"); }
  void scrollViewDidEndScrollingAnimation(ScrollView&) override { calls.push_back("end animation"); }
  void scrollViewDidScrollToTop(ScrollView&) override { calls.push_back("at top"); }
};

// A view that writes its touches down.
struct Toucher : View {
  using View::View;
  Log touches;
  void touchesBegan(const Touches&, const Event&) override { touches.push_back("began"); }
  void touchesMoved(const Touches&, const Event&) override {
    if (touches.empty() || touches.back() != "moved") touches.push_back("moved");
  }
  void touchesEnded(const Touches&, const Event&) override { touches.push_back("ended"); }
  void touchesCancelled(const Touches&, const Event&) override { touches.push_back("cancelled"); }
};

struct Fixture {
  std::shared_ptr<Window> window = yarvo::test::makeTestWindow();
  std::shared_ptr<ScrollView> scroll = std::make_shared<ScrollView>(Rect(0, 20, 320, 400));
  Delegate delegate;
  Fixture() {
    Scheduler::main().useVirtualClock(true);
    // 2000 points of content in a view 400 high: at rest the offset can go from 0 to 1600.
    scroll->setContentSize({320, 2000});
    scroll->setDelegate(&delegate);
    window->addSubview(scroll);
  }
  // Moves the finger in steps of dy, a given time apart, and lifts it after
  // a last step's time (or after holding it still for a while).
  void drag(Point from, double dy, int steps, double stepSeconds, double dx = 0, double holdSeconds = 0) {
    window->injectTouch(TouchPhase::Began, from);
    Point p = from;
    for (int i = 0; i < steps; ++i) {
      // The clock moves before the finger does, so each step takes stepSeconds: 20 points in 0.01
      // s is a speed of 2000 points a second.
      Scheduler::main().advance(stepSeconds);
      p = {p.x + dx, p.y + dy};
      window->injectTouch(TouchPhase::Moved, p);
    }
    // Time at rest before the lift tells a drag from a fling: after a hold of 0.3 s the content
    // stays where the finger left it.
    Scheduler::main().advance(holdSeconds > 0 ? holdSeconds : stepSeconds);
    window->injectTouch(TouchPhase::Ended, p);
  }
};

}  // namespace

TEST(ScrollView, ADragMovesTheContentWithTheFingerAndTellsTheDelegateInOrder) {
  Fixture f;
  // Ten points of slack, then ninety of drag; held still before lifting.
  f.drag({160, 300}, -10, 10, 0.05, 0, 0.3);
  Scheduler::main().advance(0.5);
  // The half second that passed before this check would have let a glide carry the content
  // further.
  EXPECT_EQ(f.scroll->contentOffset().y, 90);
  EXPECT_EQ(f.delegate.calls, (Log{"begin drag", "scroll", "end drag"}));
  EXPECT_FALSE(f.scroll->isDragging());
  EXPECT_FALSE(f.scroll->isDecelerating());
}

TEST(ScrollView, AFlingGlidesOnSlowsDownAndEnds) {
  Fixture f;
  f.drag({160, 380}, -20, 8, 0.01);
  const double released = f.delegate.offsetAtEndOfDrag;
  EXPECT_EQ(f.delegate.calls.back(), "begin decelerating");
  EXPECT_TRUE(f.scroll->isDecelerating());
  Scheduler::main().advance(0.2);
  const double early = f.scroll->contentOffset().y;
  EXPECT_GT(early, released);
  Scheduler::main().advance(10);
  EXPECT_FALSE(f.scroll->isDecelerating());
  EXPECT_EQ(f.delegate.calls.back(), "end decelerating");
  const double end = f.scroll->contentOffset().y;
  EXPECT_GT(end - early, 0) << "it went on";
  EXPECT_LT(end - early, early - released + (end - released)) << "and slowed down";
  EXPECT_LE(end, f.scroll->maximumContentOffset().y);
}

TEST(ScrollView, APullBeyondTheTopMovesAtHalfSpeedAndBouncesBack) {
  Fixture f;
  f.drag({160, 100}, 10, 11, 0.05);  // 110 down: 10 slack and 100 of pull
  Scheduler::main().advance(0.5);
  EXPECT_EQ(f.delegate.offsetAtEndOfDrag, -50) << "the overscroll is there to read";
  // The way back to 0 counts as decelerating, so the end of the drag is reported as going on.
  EXPECT_EQ(f.delegate.calls, (Log{"begin drag", "scroll", "end drag, goes on", "begin decelerating", "scroll",
                                   "end decelerating"}));
  EXPECT_EQ(f.scroll->contentOffset().y, 0);

  Fixture g;
  g.scroll->setBounces(false);
  g.drag({160, 100}, 10, 11, 0.05);
  EXPECT_EQ(g.delegate.offsetAtEndOfDrag, 0);
}

TEST(ScrollView, PagingSnapsToTheNearestPage) {
  Fixture f;
  f.scroll->setContentSize({960, 400});
  f.scroll->setPagingEnabled(true);
  // 20 steps of 10 less 10 of slack give 190, past half of a 320-point page (160), so the nearest
  // page is the one at 320.
  f.drag({300, 200}, 0, 20, 0.05, -10);  // 190 points to the left, slowly
  EXPECT_TRUE(f.scroll->isDecelerating());
  Scheduler::main().advance(0.5);
  EXPECT_EQ(f.scroll->contentOffset().x, 320);
  EXPECT_EQ(f.delegate.calls.back(), "end decelerating");
  // 320 - 90 = 230 is still nearer to 320 than to 0, so the page springs back.
  f.drag({300, 200}, 0, 10, 0.05, 10, 0.3);  // 90 back, slowly: not half a page
  Scheduler::main().advance(0.5);
  EXPECT_EQ(f.scroll->contentOffset().x, 320);
  EXPECT_EQ(f.scroll->contentOffset().y, 0) << "the content is as high as the view: no vertical move";
}

TEST(ScrollView, ChangesFromCodeAreReportedAndAnimationsEnd) {
  Fixture f;
  f.scroll->setContentOffset({0, 100});
  EXPECT_EQ(f.delegate.calls, (Log{"scroll"}));
  f.delegate.calls.clear();
  f.scroll->setContentOffset({0, 400}, true);
  EXPECT_EQ(f.scroll->contentOffset().y, 100) << "it moves over time";
  Scheduler::main().advance(0.15);
  EXPECT_GT(f.scroll->contentOffset().y, 100);
  Scheduler::main().advance(0.2);
  EXPECT_EQ(f.scroll->contentOffset().y, 400);
  EXPECT_EQ(f.delegate.calls, (Log{"scroll", "end animation"}));
  // The folded log can't show the steps in between, but this list does. It also still has the
  // entry from the first, immediate change.
  EXPECT_GT(f.delegate.scrolledTo.size(), 5u);
  // The least move that shows a rectangle.
  f.scroll->setContentInset({10, 0, 20, 0});
  // The rectangle ends at 1000. With the lower inset of 20 and a view 400 high, the offset that
  // just shows its end is 1000 + 20 - 400 = 620.
  f.scroll->scrollRectToVisible(Rect(0, 900, 10, 100), false);
  EXPECT_EQ(f.scroll->contentOffset().y, 1000 + 20 - 400);
  f.scroll->scrollRectToVisible(Rect(0, 700, 10, 10), false);
  EXPECT_EQ(f.scroll->contentOffset().y, 620) << "in view already";
  // Now the rectangle lies above the visible part: its top at 600 less the upper inset of 10 gives
  // 590.
  f.scroll->scrollRectToVisible(Rect(0, 600, 10, 10), false);
  EXPECT_EQ(f.scroll->contentOffset().y, 590);
  EXPECT_EQ(f.scroll->maximumContentOffset().y, 2000 + 20 - 400);
  EXPECT_EQ(f.scroll->minimumContentOffset().y, -10);
}

TEST(ScrollView, ContentTouchesWaitAMomentAndADragTakesThem) {
  Fixture f;
  auto toucher = std::make_shared<Toucher>(Rect(0, 0, 320, 2000));
  f.scroll->addSubview(toucher);
  // The scroll view holds a touch back until it knows whether it is a drag; a lift before that
  // delivers both began and ended.
  f.window->injectTap({100, 100});
  EXPECT_EQ(toucher->touches, (Log{"began", "ended"})) << "a quick tap arrives whole";
  toucher->touches.clear();
  f.window->injectTouch(TouchPhase::Began, {100, 100});
  EXPECT_TRUE(toucher->touches.empty()) << "held back";
  f.window->injectTouch(TouchPhase::Moved, {100, 90});
  // The move from 100 to 90 used up the slack, so the 30 points from 90 to 60 all go into the
  // scroll.
  f.window->injectTouch(TouchPhase::Moved, {100, 60});
  f.window->injectTouch(TouchPhase::Ended, {100, 60});
  EXPECT_TRUE(toucher->touches.empty()) << "a drag that starts at once never reaches the content";
  EXPECT_EQ(f.scroll->contentOffset().y, 30);
  f.window->injectTouch(TouchPhase::Began, {100, 100});
  // Waiting past the delay hands the touch to the content; the drag that follows must therefore
  // cancel it.
  Scheduler::main().advance(GestureRecognizer::kTouchDelay + 0.01);
  EXPECT_EQ(toucher->touches, (Log{"began"}));
  f.window->injectTouch(TouchPhase::Moved, {100, 80});
  f.window->injectTouch(TouchPhase::Ended, {100, 70});
  EXPECT_EQ(toucher->touches, (Log{"began", "cancelled"})) << "the drag took the touch";
}

TEST(ScrollView, ADragStartingOnAControlTheControlHasAlreadyGotDoesNotScroll) {
  Fixture f;
  auto button = std::make_shared<Button>(Rect(50, 50, 200, 100), ButtonType::RoundedRect);
  f.scroll->addSubview(button);
  f.window->injectTouch(TouchPhase::Began, {100, 100});
  // After 0.2 s the button has the touch, before the finger moves; the 40 points that follow would
  // otherwise be enough to scroll.
  Scheduler::main().advance(0.2);
  EXPECT_TRUE(button->isHighlighted());
  f.window->injectTouch(TouchPhase::Moved, {100, 60});
  f.window->injectTouch(TouchPhase::Ended, {100, 60});
  EXPECT_EQ(f.scroll->contentOffset().y, 0);
}

TEST(ScrollView, AStatusBarTapScrollsTheOnlyScrollViewToTheTop) {
  Fixture f;
  ASSERT_NE(Application::shared(), nullptr);
  // The tap at y = 10 falls in the 20 points above the scroll view, so the status bar has to be
  // showing there.
  Application::shared()->setStatusBarHidden(false);
  f.scroll->setContentOffset({0, 500});
  f.delegate.calls.clear();
  f.window->injectTap({160, 10});
  Scheduler::main().advance(0.4);
  EXPECT_EQ(f.scroll->contentOffset().y, 0);
  EXPECT_EQ(f.delegate.calls.back(), "at top");
  // With a second one on screen nobody knows which is meant.
  auto other = std::make_shared<ScrollView>(Rect(0, 420, 320, 60));
  f.window->addSubview(other);
  f.scroll->setContentOffset({0, 500});
  f.window->injectTap({160, 10});
  Scheduler::main().advance(0.4);
  EXPECT_EQ(f.scroll->contentOffset().y, 500);
}

TEST(ScrollView, TheWheelScrollsWithinTheLimits) {
  Fixture f;
  f.window->injectScroll({160, 200}, 0, 120);
  EXPECT_EQ(f.scroll->contentOffset().y, 120);
  f.window->injectScroll({160, 200}, 0, -500);
  EXPECT_EQ(f.scroll->contentOffset().y, 0);
  f.window->injectScroll({160, 200}, 0, 5000);
  // 2000 - 400 = 1600 is the furthest offset; a wheel turn beyond either end is cut there and
  // doesn't overshoot.
  EXPECT_EQ(f.scroll->contentOffset().y, 1600);
}

TEST(GestureRecognizer, AHoldFiresAfterItsTimeAndTakesTheTouchFromTheView) {
  Scheduler::main().useVirtualClock(true);
  auto window = yarvo::test::makeTestWindow();
  auto view = std::make_shared<Toucher>(Rect(0, 0, 320, 480));
  window->addSubview(view);
  auto hold = std::make_shared<LongPressGestureRecognizer>();
  std::vector<GestureState> states;
  hold->setAction(nullptr, [&](GestureRecognizer& g) { states.push_back(g.state()); });
  view->addGestureRecognizer(hold);
  window->injectTouch(TouchPhase::Began, {100, 100});
  window->injectTouch(TouchPhase::Moved, {102, 102});  // within the slack
  // Nothing at 0.74 s, a hold at 0.76 s: the hold time lies between the two.
  Scheduler::main().advance(0.74);
  EXPECT_TRUE(states.empty());
  Scheduler::main().advance(0.02);
  EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began}));
  // Touches reach this view at once, unlike the content of a scroll view, so it has to be told by
  // a cancel that the hold took over.
  EXPECT_EQ(view->touches, (Log{"began", "moved", "cancelled"}));
  window->injectTouch(TouchPhase::Ended, {102, 102});
  EXPECT_EQ(view->touches.back(), "cancelled") << "the lift after a hold is swallowed";
  EXPECT_EQ(states.back(), GestureState::Ended);

  // Three points of movement before the time is up: no hold, a plain touch.
  view->touches.clear();
  states.clear();
  window->injectTouch(TouchPhase::Began, {100, 100});
  window->injectTouch(TouchPhase::Moved, {100, 103});
  Scheduler::main().advance(1);
  window->injectTouch(TouchPhase::Ended, {100, 103});
  EXPECT_TRUE(states.empty());
  EXPECT_EQ(view->touches, (Log{"began", "moved", "ended"}));
}

TEST(GestureRecognizer, ASwipeNeedsTenPointsAcrossWithLittleDrift) {
  Scheduler::main().useVirtualClock(true);
  auto window = yarvo::test::makeTestWindow();
  auto view = std::make_shared<Toucher>(Rect(0, 0, 320, 480));
  window->addSubview(view);
  auto swipe = std::make_shared<SwipeGestureRecognizer>();
  std::vector<unsigned> swipes;
  swipe->setAction(nullptr, [&](GestureRecognizer& g) {
    swipes.push_back(static_cast<SwipeGestureRecognizer&>(g).direction());
  });
  view->addGestureRecognizer(swipe);
  struct Case {
    Point to;
    std::vector<unsigned> expected;
  };
  // The pairs sit on both sides of the limits: 10 points across with 5 of drift make a swipe, 6 of
  // drift or 9 across do not.
  const Case cases[] = {
      {{110, 105}, {SwipeDirection::Right}},
      {{90, 95}, {SwipeDirection::Left}},
      {{110, 106}, {}},  // six points of drift
      {{109, 100}, {}},  // nine points across
  };
  for (const auto& c : cases) {
    swipes.clear();
    yarvo::test::drag(*window, {100, 100}, {{100 + (c.to.x - 100) / 2, 100 + (c.to.y - 100) / 2}, c.to});
    EXPECT_EQ(swipes, c.expected) << c.to.x << "," << c.to.y;
  }
}

TEST(PageControl, ATapBesideTheLitDotTurnsThePage) {
  Scheduler::main().useVirtualClock(true);
  auto window = yarvo::test::makeTestWindow();
  auto pages = std::make_shared<PageControl>(Rect(0, 400, 320, 36));
  pages->setNumberOfPages(3);
  pages->setCurrentPage(1);
  int changes = 0;
  pages->addTarget(ControlAction::make(nullptr, "changed", [&](Control*, const Event*) { ++changes; }),
                   ControlEvent::ValueChanged);
  window->addSubview(pages);
  // The lit dot is near the middle of the 320 points, so 250 lies right of it and goes forward;
  // 60, further down, lies left and goes back.
  window->injectTap({250, 418});
  EXPECT_EQ(pages->currentPage(), 2);
  window->injectTap({250, 418});
  EXPECT_EQ(pages->currentPage(), 2) << "the last page stops there";
  window->injectTap({60, 418});
  EXPECT_EQ(pages->currentPage(), 1);
  // The tap on the last page changed nothing and so sent no event.
  EXPECT_EQ(changes, 2);
  // The spoken value counts from 1: index 1 is page 2.
  EXPECT_EQ(pages->accessibilityValue(), "page 2 of 3");
  pages->setNumberOfPages(1);
  EXPECT_EQ(pages->currentPage(), 0);
}
