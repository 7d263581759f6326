#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/audio/SystemVolume.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SystemVolumeView.h"

using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

// Puts the system volume back as it was (a sound server may be running).
struct KeepSystemVolume {
  float before = audio::SystemVolume::volume();
  ~KeepSystemVolume() { audio::SystemVolume::setVolume(before); }
};

}  // namespace

TEST(SystemVolumeView, TheSliderAndTheSystemVolumeFollowEachOther) {
  KeepSystemVolume keep;
  audio::SystemVolume::setVolume(0.25f);
  auto view = std::make_shared<SystemVolumeView>(Rect(0, 0, 200, 40));
  Slider* slider = view->slider();
  ASSERT_NE(slider, nullptr);
  EXPECT_NEAR(slider->value(), 0.25, 0.01);
  EXPECT_EQ(slider->frame().width(), 200);
  EXPECT_TRUE(view->showsVolumeSlider());
  EXPECT_FALSE(view->showsRouteButton()) << "a desktop has no audio route to pick";

  // The desktop's volume keys (or another program) move the slider.
  audio::SystemVolume::setVolume(0.75f);
  ASSERT_TRUE(runloop::runUntil([&] { return std::fabs(slider->value() - 0.75) < 0.01; }, 5));

  // Moving the slider sets the volume.
  slider->setValue(0.4);
  slider->sendActionsForControlEvents(ControlEvent::ValueChanged);
  EXPECT_NEAR(audio::SystemVolume::volume(), 0.4f, 0.01f);

  // A view that is gone hears no more.
  view.reset();
  audio::SystemVolume::setVolume(0.6f);
  runloop::runUntil([] { return false; }, 0.1);
}
