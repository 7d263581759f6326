/*
 * Checks the system volume slider's wrapper: the thumb images it gives its inner slider for each
 * look, and the level overlay it shows during a touch. Events are sent straight to the inner
 * slider, and the virtual clock stands in for the wait before the overlay hides.
 */
#include <gtest/gtest.h>

#include <memory>

#include "nowplaying/NPUIMPSlider.h"
#include "nowplaying/NPUISlider.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo;
using namespace yarvo::platform;
using namespace yarvo::platform::ui;

TEST(NPUIMPSlider, SkinsTheInnerSliderAndShowsAPercentage) {
  Scheduler::main().useVirtualClock(true);
  auto window = test::makeTestWindow();
  auto slider = std::make_shared<NPUIMPSlider>(Rect(10, 100, 200, 30));
  window->addSubview(slider);
  Slider* inner = slider->slider();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(slider->appliedLook(), 0);
  EXPECT_TRUE(inner->thumbImageForState(ControlState::Normal).isSameImage(NPUISlider::lookImages(false, 0, false).thumb));
  // The muted look right after creation is applied for real.
  slider->visualize(NPUISlider::kMuted);
  EXPECT_TRUE(inner->thumbImageForState(ControlState::Normal).isSameImage(Image::named("HandleMuteGr.png")));
  slider->visualize(NPUISlider::kMixed, true);
  EXPECT_TRUE(inner->thumbImageForState(ControlState::Normal).isSameImage(Image::named("HandleHalfMuteGr.png")));

  // The small slider falls back to the ordinary handle when asked for the mixed look.
  auto small = std::make_shared<NPUISmallMPVolumeSlider>(Rect(0, 0, 100, 20));
  small->visualize(NPUISlider::kMixed);
  EXPECT_TRUE(small->slider()->thumbImageForState(ControlState::Normal).isSameImage(Image::named("Handle.png")))
      << "the small one has no mixed look";

  auto overlay = std::make_shared<View>(Rect(0, 0, 100, 40));
  auto text = std::make_shared<Label>(Rect(0, 0, 100, 40));
  overlay->addSubview(text);
  overlay->setHidden(true);
  window->addSubview(overlay);
  slider->setLevelDisplay(overlay);
  slider->setLevelText(text);
  // Set before the touch begins, because the text is checked right after TouchDown: 0.42 has to
  // read as 42.
  inner->setValue(0.42);
  inner->sendActionsForControlEvents(ControlEvent::TouchDown);
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_EQ(text->text(), "42");
  inner->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  // The overlay goes by way of the scheduler, so the virtual clock must move on before it can be
  // seen hidden.
  Scheduler::main().advance(0.2);
  EXPECT_TRUE(overlay->isHidden());
  // The scheduler is shared by the whole process, so later tests need the real clock back.
  Scheduler::main().useVirtualClock(false);
}
