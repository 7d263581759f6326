/*
 * Tests the volume slider and the seek slider through injected touches and direct calls, and reads
 * back their images, texts and overlay. Fixture places a volume slider in a test window with a
 * target that counts double taps. Touch points are in window coordinates, so they include the
 * slider's origin at (10, 100). The double-tap and fade tests move the main scheduler's virtual
 * clock between touches, while the tests of images and play times need neither window nor clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "nowplaying/NPTimeText.h"
#include "nowplaying/NPUIProgressSlider.h"
#include "nowplaying/NPUISlider.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo;
using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

struct Fixture {
  std::shared_ptr<Window> window = yarvo::test::makeTestWindow();
  std::shared_ptr<NPUISlider> slider = std::make_shared<NPUISlider>(Rect(10, 100, 200, 30));
  Trackable screen;
  int doubleTaps = 0;
  Fixture() {
    // Switched on before any touch, so that the gap between two taps is the one given to advance()
    // and not the speed of the test run.
    Scheduler::main().useVirtualClock(true);
    slider->setMaximumValue(100);
    window->addSubview(slider);
    // Although registered for TouchDown, an action added this way runs on a double tap: two taps
    // 0.25 s apart leave the counter at 0.
    slider->yvAddTarget(ControlAction::make(&screen, "doMute:", [this](Control*, const Event*) { ++doubleTaps; }),
                        ControlEvent::TouchDown);
  }
};

}  // namespace

TEST(NPUISlider, TwoQuickTapsMakeADoubleTap) {
  struct Case {
    double gap;
    bool firstEndsInside;
    int expected;
  };
  // A gap of 0.15 s counts and 0.25 s does not, so the limit lies between them. The last row has
  // the short gap, but its first tap ends off the slider.
  const Case cases[] = {{0.15, true, 1}, {0.25, true, 0}, {0.15, false, 0}};
  for (const auto& c : cases) {
    // A new fixture for each case, so that neither the counter nor an earlier tap carries over.
    Fixture f;
    f.window->injectTouch(TouchPhase::Began, {50, 115});
    // The slider covers y from 100 to 130, so a release at 139 is outside it.
    f.window->injectTouch(TouchPhase::Ended, c.firstEndsInside ? Point{60, 115} : Point{60, 139});
    Scheduler::main().advance(c.gap);
    f.window->injectTap({50, 115});
    EXPECT_EQ(f.doubleTaps, c.expected) << "gap " << c.gap << (c.firstEndsInside ? " inside" : " outside");
  }
}

TEST(NPUISlider, OtherEventsDoNotSetTheDoubleTapAndAGoneTargetIsNotCalled) {
  Fixture f;
  int other = 0;
  // Even though both taps end inside the slider, this action must not run, nor may it displace the
  // double-tap action set by the fixture.
  f.slider->yvAddTarget(ControlAction::make(&f.screen, "x", [&](Control*, const Event*) { ++other; }),
                        ControlEvent::TouchUpInside);
  f.window->injectTap({50, 115});
  Scheduler::main().advance(0.1);
  f.window->injectTap({50, 115});
  EXPECT_EQ(f.doubleTaps, 1);
  EXPECT_EQ(other, 0);

  auto slider = std::make_shared<NPUISlider>(Rect(10, 200, 200, 30));
  f.window->addSubview(slider);
  int gone = 0;
  {
    // The target dies at the end of this block while its action stays with the slider. The double
    // tap below must then skip the action.
    Trackable target;
    slider->yvAddTarget(ControlAction::make(&target, "doMute:", [&](Control*, const Event*) { ++gone; }), 1);
  }
  f.window->injectTap({50, 215});
  Scheduler::main().advance(0.1);
  f.window->injectTap({50, 215});
  EXPECT_EQ(gone, 0);
}

TEST(NPUISlider, LooksFollowTheMuteTriState) {
  auto s = std::make_shared<NPUISlider>(Rect(0, 0, 200, 30));
  EXPECT_EQ(s->appliedLook(), 0);
  EXPECT_TRUE(s->thumbImageForState(ControlState::Normal).isSameImage(Image::named("HandleGr.png")));
  s->visualize(NPUISlider::kMuted);
  EXPECT_EQ(s->appliedLook(), NPUISlider::kMuted);
  EXPECT_TRUE(s->thumbImageForState(ControlState::Normal).isSameImage(Image::named("HandleMuteGr.png")));
  const Image maxTrack = s->maximumTrackImageForState(ControlState::Normal);
  EXPECT_TRUE(maxTrack.isStretchable());
  // A left cap of 10 and a top cap of 0 let the track stretch in width while its left end keeps
  // its shape.
  EXPECT_EQ(maxTrack.leftCapWidth(), 10);
  EXPECT_EQ(maxTrack.topCapHeight(), 0);

  struct Case {
    bool small;
    int64_t look;
    bool dark;
    const char* thumb;
    const char* minTrack;
    const char* maxTrack;
  };
  // The small set has no half-muted handle, so look 1 gives the plain one there. An unknown look
  // such as 5 falls back to the unmuted images, and the dark flag changes the tracks but not the
  // thumb.
  const Case cases[] = {
      {false, 1, false, "HandleHalfMuteGr.png", "slider_white_inverted.png", "slider_white.png"},
      {false, NPUISlider::kMuted, true, "HandleMuteGr.png", "slider_white_inverted.png", "slider_white_inverted.png"},
      {false, 0, true, "HandleGr.png", "slider_blue_inverted.png", "slider_white.png"},
      {false, 5, false, "HandleGr.png", "slider_blue.png", "slider_white.png"},
      {true, 1, false, "Handle.png", "slider_smallblue.png", "slider_smallwhite.png"},
      {true, NPUISlider::kMuted, false, "HandleMute.png", "slider_smallwhite_inv.png", "slider_smallwhite_inv.png"},
      {true, 0, true, "Handle.png", "slider_smallblue_inv.png", "slider_smallwhite.png"},
  };
  for (const auto& c : cases) {
    const NPUISliderLook look = NPUISlider::lookImages(c.small, c.look, c.dark);
    ASSERT_FALSE(look.thumb.isNull()) << c.thumb;
    // Images are loaded once: the same pixels as a fresh look-up by name.
    EXPECT_EQ(look.thumb.pixel(10, 10).argb32(), Image::named(c.thumb).pixel(10, 10).argb32()) << c.thumb;
    EXPECT_EQ(look.minimumTrack.pixel(3, 3).argb32(), Image::named(c.minTrack).pixel(3, 3).argb32()) << c.minTrack;
    EXPECT_EQ(look.maximumTrack.pixel(3, 3).argb32(), Image::named(c.maxTrack).pixel(3, 3).argb32()) << c.maxTrack;
    // A second look-up must give the same image object, not just equal pixels.
    EXPECT_TRUE(look.minimumTrack.isSameImage(NPUISlider::lookImages(c.small, c.look, c.dark).minimumTrack));
  }
}

TEST(NPUISlider, OverlayFadesInWhileSlidingAndHidesAfter) {
  Fixture f;
  auto overlay = std::make_shared<View>(Rect(0, 0, 100, 40));
  auto text = std::make_shared<Label>(Rect(0, 0, 100, 40));
  overlay->addSubview(text);
  overlay->setHidden(true);
  f.window->addSubview(overlay);
  f.window->addSubview(std::make_shared<View>(Rect(0, 0, 10, 10)));  // on top of the overlay
  f.slider->setLevelDisplay(overlay);
  f.slider->setLevelText(text);
  f.slider->setValue(42.4);

  // thumbRect() is in the slider's own coordinates, so the slider's x of 10 is added to land on
  // the thumb.
  f.window->injectTouch(TouchPhase::Began, {10 + f.slider->thumbRect().midX(), 115});
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_EQ(f.window->subviews().back(), overlay) << "brought to the front";
  EXPECT_EQ(text->text(), "42");
  // The overlay is unhidden at once but starts fully transparent, and the fade to 1 is over after
  // 0.2 s.
  EXPECT_DOUBLE_EQ(overlay->presentationAlpha(), 0);
  Scheduler::main().advance(0.2);
  EXPECT_DOUBLE_EQ(overlay->presentationAlpha(), 1);
  // Twenty points on a slider 200 wide with a range of 100 are worth at least 10, so 42.4 rises
  // above 50.
  f.window->injectTouch(TouchPhase::Moved, {10 + f.slider->thumbRect().midX() + 20, 115});
  EXPECT_GT(f.slider->value(), 50);
  EXPECT_EQ(text->text(), formatText("%1.0f", f.slider->value())) << "the value follows the thumb";
  f.window->injectTouch(TouchPhase::Ended, {10 + f.slider->thumbRect().midX(), 115});
  // The release only starts the fade-out. The overlay is hidden when that ends, not before.
  EXPECT_FALSE(overlay->isHidden());
  Scheduler::main().advance(0.2);
  EXPECT_TRUE(overlay->isHidden());

  // A new slide during the fade-out keeps the overlay on screen.
  f.window->injectTap({10 + f.slider->thumbRect().midX(), 115});
  Scheduler::main().advance(0.05);
  f.window->injectTouch(TouchPhase::Began, {10 + f.slider->thumbRect().midX(), 115});
  // Longer than the fade-out that was cut short, so its ending would have hidden the overlay by
  // now if it still counted.
  Scheduler::main().advance(0.5);
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_DOUBLE_EQ(overlay->presentationAlpha(), 1);
}

TEST(NPUIProgressSlider, ValueTextIsAPlayTime) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Fractions are cut off, so 59.9 gives 0:59. Hours appear only above 3600 s: exactly 3600 is
  // still 60:00, and 3725 = 3600 + 2 * 60 + 5 gives 1:02:05. Negative times read as 0:00.
  const Case cases[] = {{0, "0:00"},         {59.9, "0:59"},     {3599.5, "59:59"}, {3600, "60:00"},
                        {3601, "1:00:01"},   {3725, "1:02:05"},  {-4, "0:00"},      {36000, "10:00:00"}};
  auto slider = std::make_shared<NPUIProgressSlider>(Rect(0, 0, 200, 20));
  // Has to exceed the longest case, 36000 s, or the slider would cut the value before it is turned
  // into text.
  slider->setMaximumValue(100000);
  auto label = std::make_shared<Label>();
  slider->setLevelText(label);
  for (const auto& c : cases) {
    EXPECT_EQ(formatPlayTime(c.seconds), c.text) << c.seconds;
    slider->setValue(c.seconds);
    slider->updateValueText();
    EXPECT_EQ(label->text(), c.seconds < 0 ? std::string("0:00") : std::string(c.text));
    EXPECT_EQ(slider->accessibilityValue(), label->text());
  }
  EXPECT_TRUE(slider->thumbImageForState(ControlState::Normal).isSameImage(Image::named("Handle.png")))
      << "the seek slider has the small images";
}
