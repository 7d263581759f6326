/*
 * Follows banners through their life on a virtual clock: slide in, wait, slide out, release. The
 * tests put a banner into a view, step Scheduler::main() by hand to just before and just after a
 * deadline, and look at frames, tags and weak pointers to see what has happened. Banners own
 * themselves while they live, so their end is seen through an expired weak pointer or
 * YVSlidingBanner::livingCount(), a count that does not depend on which test made them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Window.h"
#include "settings/ui/YVCacheProgress.h"
#include "settings/ui/YVError.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo;
using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

// The virtual clock goes on before the window is shown and before a test makes a banner, so time
// passes only when a test calls advance().
struct Fixture {
  std::shared_ptr<Window> window = yarvo::test::makeTestWindow();
  std::shared_ptr<View> screen = std::make_shared<View>(Rect(0, 20, 320, 460));
  Fixture() {
    Scheduler::main().useVirtualClock(true);
    window->makeKeyAndVisible();
    window->addSubview(screen);
  }
  ~Fixture() { window->close(); }
};

}  // namespace

TEST(YVError, SlidesInStaysFifteenSecondsSlidesOutAndGoes) {
  Fixture f;
  // Watches the banner without owning it. The inner block drops the test's strong pointer, so
  // whatever is still alive afterwards is not held by the test.
  std::weak_ptr<YVError> weak;
  {
    auto banner = YVError::initWithErrorString("[CONN] Cannot connect to server.");
    weak = banner;
    banner->view()->setTag(YVError::kViewTag);
    f.screen->addSubview(banner->viewShared());
    EXPECT_EQ(banner->label()->text(), "[CONN] Cannot connect to server.");
    // The frame is the model's final place, while presentationFrame() is what is drawn during the
    // animation. The two differ until the slide-in has run.
    const Rect frame = banner->view()->frame();
    EXPECT_EQ(frame.width(), 320);
    EXPECT_EQ(frame.y(), 0) << "the model is at its place at once";
    EXPECT_EQ(banner->view()->presentationFrame().y(), -frame.height()) << "shown above the top edge first";
  }
  ASSERT_FALSE(weak.expired()) << "the banner keeps itself alive";
  Scheduler::main().advance(0.5);
  EXPECT_EQ(weak.lock()->view()->presentationFrame().y(), 0);
  // Brings the clock to 0.5 + 14.4 = 14.9 s, just short of the dismissal; the next step of 0.1 s
  // reaches it.
  Scheduler::main().advance(14.4);
  EXPECT_FALSE(weak.lock()->isDismissing());
  Scheduler::main().advance(0.1);  // 15 s
  ASSERT_TRUE(weak.lock()->isDismissing());
  // The slide-out aims 10 points beyond the banner's own height, so a banner 50 high would end at
  // y = -60.
  const double h = weak.lock()->view()->frame().height();
  EXPECT_EQ(weak.lock()->view()->frame().y(), -10 - h);
  // Stops at 0.69 s of the 0.7 s slide-out, when banner and view must both still exist. The
  // following 0.02 s passes the end at 0.71 s.
  Scheduler::main().advance(0.69);
  ASSERT_FALSE(weak.expired());
  EXPECT_NE(f.screen->viewWithTag(YVError::kViewTag), nullptr);
  Scheduler::main().advance(0.02);
  EXPECT_TRUE(weak.expired()) << "released 0.7 s after the slide-out began";
  EXPECT_EQ(f.screen->viewWithTag(YVError::kViewTag), nullptr) << "its view left the screen";
  EXPECT_EQ(YVSlidingBanner::livingCount(), 0u);
}

TEST(YVError, OneBannerAtATimeAndDismissingTwiceIsHarmless) {
  Fixture f;
  EXPECT_TRUE(YVError::showInView(*f.screen, "first"));
  EXPECT_FALSE(YVError::showInView(*f.screen, "second")) << "a banner with tag -4709 is on screen";
  auto* shown = f.screen->viewWithTag(YVError::kViewTag);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(f.screen->subviews().size(), 1u);
  // The first banner needs 15 s plus 0.7 s to go, so 16 s is enough to free the tag for the third.
  Scheduler::main().advance(16);
  EXPECT_EQ(f.screen->viewWithTag(YVError::kViewTag), nullptr);
  EXPECT_TRUE(YVError::showInView(*f.screen, "third"));

  // This banner never enters a view, so its dismissal has to work without a superview.
  auto banner = YVError::initWithErrorString("x");
  banner->dismissMe();
  banner->dismissMe();
  banner.reset();
  // Also long enough for "third", which is still on screen and needs 15.7 s.
  Scheduler::main().advance(20);
  EXPECT_EQ(YVSlidingBanner::livingCount(), 0u);
}

TEST(YVError, LandscapeBannersAreWideAndShowBrieflyKeepsItsWidth) {
  Fixture f;
  // The turn comes before the banners are made, because a new banner takes its width from the
  // orientation at that moment.
  f.window->setInterfaceOrientation(InterfaceOrientation::LandscapeLeft, false, true);
  auto wide = YVError::initWithErrorString("wide");
  EXPECT_EQ(wide->view()->frame().width(), 480);
  auto brief = YVShowBriefly::initWithString("brief", Image());
  EXPECT_EQ(brief->view()->frame().width(), 320);
  EXPECT_TRUE(wide->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeRight));
  EXPECT_FALSE(brief->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeRight));
  EXPECT_TRUE(brief->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
  // Dismissed while still in landscape, where a banner that follows the orientation would become
  // 480 wide.
  brief->dismissMe();
  EXPECT_EQ(brief->view()->frame().width(), 320);
  f.window->setInterfaceOrientation(InterfaceOrientation::Portrait, false, true);
  wide->dismissMe();
  EXPECT_EQ(wide->view()->frame().width(), 320) << "it slides out with the width of the orientation now";
}

namespace {
// The log entry records where the model frame stood when the call came: still at the offset of 64,
// or already moved by the slide-out.
struct ListScreen : YVCacheProgressDelegate, Trackable {
  std::shared_ptr<YVCacheProgress> overlay;
  std::vector<std::string> log;
  void YVCacheProgressWillDismiss(YVCacheProgress& o) override {
    log.push_back(o.view()->frame().y() == 64 ? "told before the slide" : "told late");
    // Gives up the owner's reference from inside the overlay's own dismissMe(), so the overlay
    // must keep itself alive until the slide-out is over.
    overlay.reset();
  }
};
}  // namespace

TEST(YVCacheProgress, SlidesToItsOffsetAndTellsTheDelegateBeforeLeaving) {
  Fixture f;
  ListScreen list;
  // Without a text the overlay shows its default one; 64 is the y it comes to rest at.
  list.overlay = YVCacheProgress::initWithString(std::nullopt, 64);
  list.overlay->setDelegate(&list);
  f.window->addSubview(list.overlay->viewShared());
  EXPECT_EQ(list.overlay->label()->text(), "Synchronizing Cache...");
  EXPECT_DOUBLE_EQ(list.overlay->progressValue(), 0);
  EXPECT_EQ(list.overlay->view()->frame().y(), 64);
  EXPECT_TRUE(list.overlay->view()->autoresizingMask() & Autoresize::FlexibleWidth);
  list.overlay->setProgressValue(0.25);
  EXPECT_DOUBLE_EQ(list.overlay->progressValue(), 0.25);
  // Values above the range are clamped, so 7 reads back as 1.
  list.overlay->setProgressValue(7);
  EXPECT_DOUBLE_EQ(list.overlay->progressValue(), 1);
  Scheduler::main().advance(60);
  EXPECT_EQ(YVSlidingBanner::livingCount(), 1u) << "no timer: it stays until dismissed";

  // Taken before dismissMe(), since the delegate empties list.overlay during that call and it must
  // not be used afterwards.
  std::weak_ptr<YVCacheProgress> weak = list.overlay;
  list.overlay->dismissMe();
  EXPECT_EQ(list.log, std::vector<std::string>{"told before the slide"});
  EXPECT_FALSE(weak.expired());
  Scheduler::main().advance(0.8);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(f.window->subviews().size(), 1u) << "only the screen is left";
}

TEST(YVCacheProgress, ATextOfItsOwnAndADelegateThatWentAway) {
  Fixture f;
  auto overlay = YVCacheProgress::initWithString(std::string("Loading albums"), 44);
  EXPECT_EQ(overlay->label()->text(), "Loading albums");
  {
    // The delegate is destroyed while still set. Being Trackable, it then reads back as null
    // instead of leaving a dangling pointer.
    ListScreen gone;
    overlay->setDelegate(&gone);
  }
  EXPECT_EQ(overlay->delegate(), nullptr);
  overlay->dismissMe();  // tells nobody, fails at nothing
  Scheduler::main().advance(1);
  EXPECT_EQ(YVSlidingBanner::livingCount(), 0u);
}
