/*
 * Builds a bar button that shows one image at rest and another while pressed, and gives it a
 * spoken label because it has no title text to read out; no action is attached here.
 */
#include "nowplaying/YVZinnekButton.h"

#include "server/appstate/YVAppState.h"

namespace yarvo {

using namespace platform::ui;

std::shared_ptr<YVZinnekButton> YVZinnekButton::createButton() {
  auto b = std::make_shared<YVZinnekButton>(Rect(0, 0, 59, 32));
  b->setContentHorizontalAlignment(ContentHorizontalAlignment::Center);
  b->setContentVerticalAlignment(ContentVerticalAlignment::Center);
  b->setImage(Image::named("now_playing_59_on.png"), ControlState::Normal);
  b->setImage(Image::named("now_playing_59_off.png"), ControlState::Highlighted);
  b->setIsAccessibilityElement(true);
  b->setAccessibilityLabel(YVAppState::globalDictString("NOW_PLAYING", "Now Playing"));
  return b;
}

}  // namespace yarvo
