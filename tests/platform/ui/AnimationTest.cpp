/*
 * Checks view animations, window rotation and drawing of turned views. Setting a property inside
 * an animation block changes the model value at once, while the presentation value travels there
 * as the scheduler's clock moves on. Most tests put the main scheduler on a virtual clock, so a
 * step such as advance(0.25) lands on an exact point of the curve and completions come at a known
 * moment. A window rotation runs through the same machinery and tells the root controller and the
 * observers about its phases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {
// Puts the shared main scheduler on virtual time, which then moves by advance(). The tests create
// it first, before any animation starts, so that the start and every later step are measured on
// the same clock.
struct VirtualClock {
  VirtualClock() { Scheduler::main().useVirtualClock(true); }
  void advance(double s) { Scheduler::main().advance(s); }
};
}  // namespace

TEST(Animation, FrameAndAlphaMoveOverTheDurationWhileTheModelJumps) {
  VirtualClock clock;
  auto v = std::make_shared<View>(Rect(0, 0, 100, 100));
  std::vector<std::pair<std::string, bool>> done;
  Trackable owner;
  Animation::begin("slide");
  Animation::setDuration(1.0);
  Animation::setCurve(AnimationCurve::Linear);
  // The completion must be set between begin() and commit(), like the duration and curve, as it
  // belongs to the open block. It gets the name passed to begin() and whether the animation ran to
  // its end.
  Animation::setCompletion(&owner, [&](const std::string& name, bool finished) { done.emplace_back(name, finished); });
  v->setFrame(Rect(100, 0, 100, 100));
  v->setAlpha(0.0);
  Animation::commit();
  EXPECT_EQ(v->frame(), Rect(100, 0, 100, 100)) << "the model answers the new value at once";
  EXPECT_EQ(v->presentationFrame().x(), 0);
  clock.advance(0.25);
  // A quarter of the way on a linear curve: x is 0 + 0.25 * 100 = 25 and alpha is 1 - 0.25 = 0.75.
  EXPECT_DOUBLE_EQ(v->presentationFrame().x(), 25);
  EXPECT_DOUBLE_EQ(v->presentationAlpha(), 0.75);
  EXPECT_TRUE(done.empty());
  // The clock now stands at 1.05, just past the duration of 1.0, so the completion must have come
  // exactly once.
  clock.advance(0.8);
  EXPECT_EQ(v->presentationFrame(), v->frame());
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0], std::make_pair(std::string("slide"), true));
  EXPECT_EQ(Animation::runningCount(), 0u);
}

TEST(Animation, DelayHoldsTheOldValueAndEaseInOutIsSymmetric) {
  VirtualClock clock;
  auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
  // The view is 10 points wide, so a centre at x 105 means a frame at x 100. The first number is
  // the duration and the second the delay, so the movement runs from 0.5 to 1.5 on the clock.
  Animation::animate(1.0, 0.5, AnimationCurve::EaseInOut, [&] { v->setCenter({105, 5}); });
  clock.advance(0.4);
  EXPECT_DOUBLE_EQ(v->presentationFrame().x(), 0);
  clock.advance(0.6);  // half way through the animation
  EXPECT_NEAR(v->presentationFrame().x(), 50, 0.5);
  clock.advance(0.25);
  // At three quarters of the time a linear curve would stand at exactly 75.
  const double at75 = v->presentationFrame().x();
  EXPECT_GT(at75, 75) << "ease-in-out runs ahead in its second half";
}

TEST(Animation, ANewerAnimationTakesOverFromWhatIsShown) {
  VirtualClock clock;
  auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
  Trackable owner;
  std::vector<bool> first, second;
  Animation::animate(1.0, 0, AnimationCurve::Linear, [&] { v->setAlpha(0); }, &owner,
                     [&](bool f) { first.push_back(f); });
  clock.advance(0.5);
  // At this point alpha is shown as 0.5 although the model already says 0. The new animation runs
  // from 0.5 to 1, so half of its time later it shows 0.75; starting from the model value would
  // show 0.5 there.
  Animation::animate(1.0, 0, AnimationCurve::Linear, [&] { v->setAlpha(1); }, &owner,
                     [&](bool f) { second.push_back(f); });
  // A step of zero moves no animation, but it lets the scheduler run callbacks that are already
  // due, here the first block's completion.
  clock.advance(0.0);
  EXPECT_EQ(first, std::vector<bool>{false}) << "the first block lost its only animation";
  EXPECT_DOUBLE_EQ(v->presentationAlpha(), 0.5) << "starts from the shown value";
  clock.advance(0.5);
  EXPECT_DOUBLE_EQ(v->presentationAlpha(), 0.75);
  clock.advance(0.6);
  EXPECT_EQ(second, std::vector<bool>{true});
}

TEST(Animation, CompletionOfAGoneTargetIsNotCalledAndDisabledAnimationsApplyAtOnce) {
  VirtualClock clock;
  auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
  int calls = 0;
  {
    // The owner dies at the end of this block, before the clock has moved, so the completion comes
    // due when its target no longer exists.
    Trackable owner;
    Animation::animate(0.3, 0, AnimationCurve::EaseIn, [&] { v->setAlpha(0.2); }, &owner, [&](bool) { ++calls; });
  }
  clock.advance(1);
  EXPECT_EQ(calls, 0);

  Animation::setAnimationsEnabled(false);
  // With animations off, the duration of 5 is ignored. The callback adds 1 for a finished run and
  // 100 for an unfinished one, so a total of 1 proves a single call with true.
  Animation::animate(5, 0, AnimationCurve::Linear, [&] { v->setFrame(Rect(50, 50, 10, 10)); }, nullptr,
                     [&](bool f) { calls += f ? 1 : 100; });
  EXPECT_EQ(v->presentationFrame(), Rect(50, 50, 10, 10));
  clock.advance(0);
  EXPECT_EQ(calls, 1);
  // The switch is global, so leaving it off would make the tests that follow lose their
  // animations.
  Animation::setAnimationsEnabled(true);
}

TEST(Animation, AnimatedRotationMovesSubviewsAndReportsEachPhase) {
  VirtualClock clock;
  auto window = yarvo::test::makeTestWindow();
  struct Root : ViewController {
    std::vector<std::string> calls;
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation) const override { return true; }
    // std::to_string prints six decimals, which is why the expected text further down reads
    // 0.300000.
    void willRotateToInterfaceOrientation(InterfaceOrientation, double d) override {
      calls.push_back("will " + std::to_string(d));
    }
    // Records whether an animation block is open during this call, since that decides whether
    // frame changes made here by a controller would be animated along with the rotation.
    void willAnimateRotationToInterfaceOrientation(InterfaceOrientation, double) override {
      calls.push_back(std::string("animate ") + (Animation::isInsideBlock() ? "in block" : "outside"));
    }
    void didRotateFromInterfaceOrientation(InterfaceOrientation from) override {
      calls.push_back("did from " + std::to_string(static_cast<int>(from)));
    }
  };
  auto root = std::make_shared<Root>();
  window->setRootViewController(root);
  // A strip of 20 points at the top is kept free: 480 - 20 = 460 upright, and 320 - 20 = 300 after
  // the turn.
  EXPECT_EQ(root->view()->frame(), Rect(0, 20, 320, 460));
  std::vector<OrientationChange::Phase> phases;
  window->addOrientationObserver(nullptr, [&](const OrientationChange& c) { phases.push_back(c.phase); });

  ASSERT_TRUE(window->setInterfaceOrientation(InterfaceOrientation::LandscapeLeft, true));
  EXPECT_EQ(root->view()->frame(), Rect(0, 20, 480, 300));
  EXPECT_EQ(root->view()->presentationFrame().width(), 320) << "still turning";
  clock.advance(0.15);
  // Half of the 0.3 turn has passed, so the width is on its way from 320 to 480 and the call for
  // the finished rotation is still to come.
  EXPECT_GT(root->view()->presentationFrame().width(), 320);
  EXPECT_EQ(root->calls.size(), 2u);
  clock.advance(0.2);
  // The number after "did from" is the enum value of the orientation that was left, not of the new
  // one.
  EXPECT_EQ(root->calls, (std::vector<std::string>{"will 0.300000", "animate in block", "did from 1"}));
  EXPECT_EQ(phases, (std::vector<OrientationChange::Phase>{OrientationChange::Phase::WillRotate,
                                                           OrientationChange::Phase::WillAnimate,
                                                           OrientationChange::Phase::DidRotate}));
}

TEST(Animation, RotationAsksTheRootController) {
  auto window = yarvo::test::makeTestWindow();
  window->setRootViewController(std::make_shared<ViewController>());  // portrait only
  EXPECT_FALSE(window->setInterfaceOrientation(InterfaceOrientation::LandscapeRight, false));
  EXPECT_EQ(window->interfaceOrientation(), InterfaceOrientation::Portrait);
  // The keys turn it the same way and are refused the same way.
  KeyEvent key;
  key.key = KeyEvent::Key::Right;
  key.control = true;
  window->injectKey(key);
  EXPECT_EQ(window->interfaceOrientation(), InterfaceOrientation::Portrait);
  // The third argument forces the turn: the same controller that refused above is overruled, and
  // the bounds swap width and height.
  EXPECT_TRUE(window->setInterfaceOrientation(InterfaceOrientation::LandscapeRight, false, true));
  EXPECT_EQ(window->bounds().size, (Size{480, 320}));
}

TEST(Animation, ARotationTurnsOverTheDurationAndDrawsTheViewTurned) {
  VirtualClock clock;
  auto parent = std::make_shared<View>(Rect(0, 0, 20, 20));
  auto bar = std::make_shared<View>(Rect(0, 0, 20, 4));  // a bar along the top edge
  bar->setBackgroundColor(Color::black());
  parent->addSubview(bar);
  // Every call renders the parent afresh into a 20 by 20 image at scale 1, so a pixel stands for
  // one point. The bar is the only view given a colour, so alpha is enough to tell it from the
  // empty ground.
  auto blackAt = [&](int x, int y) {
    const Image shot = Image::render({20, 20}, 1, [&](DrawContext& ctx) { parent->renderTree(ctx, 1); });
    return shot.pixel(x, y).alpha > 0.5;
  };
  EXPECT_TRUE(blackAt(10, 1));
  EXPECT_FALSE(blackAt(10, 3 + 8));
  Animation::animate(1.0, 0, AnimationCurve::Linear, [&] { bar->setRotation(3.14159265358979323846); });
  EXPECT_DOUBLE_EQ(bar->rotation(), 3.14159265358979323846) << "the model answers the new value at once";
  clock.advance(0.5);
  // Half of the time gives half of the angle on a linear curve.
  EXPECT_NEAR(bar->presentationRotation(), 3.14159265358979323846 / 2, 1e-9);
  clock.advance(0.6);
  EXPECT_DOUBLE_EQ(bar->presentationRotation(), bar->rotation());
  // Half a turn about its centre (10, 2) leaves the bar where it was.
  EXPECT_TRUE(blackAt(10, 1));
  bar->setRotation(3.14159265358979323846 / 2);  // now upright through (10, 2)
  // Upright, the bar is 4 wide and 20 tall about (10, 2), so it covers x 8 to 12 and y -8 to 12.
  // That takes in (10, 10) and leaves (2, 1) clear.
  EXPECT_TRUE(blackAt(10, 10));
  EXPECT_FALSE(blackAt(2, 1));
}
