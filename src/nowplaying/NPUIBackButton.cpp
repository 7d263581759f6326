/*
 * Gives a button centred content, an arrow and a background each for the normal and highlighted
 * states.
 */
#include "nowplaying/NPUIBackButton.h"

namespace yarvo {

using namespace platform::ui;

// A virtual call in a constructor runs this class's version, so a subclass's override isn't
// reached from here.
NPUIBackButton::NPUIBackButton(const Rect& frame) : Button(frame) { awakeFromNib(); }

void NPUIBackButton::awakeFromNib() {
  setContentVerticalAlignment(ContentVerticalAlignment::Center);
  setContentHorizontalAlignment(ContentHorizontalAlignment::Center);
  setBackgroundImage(Image::named("backButton.png").stretchableImage(12, 0), ControlState::Normal);
  setBackgroundImage(Image::named("backButtonPressed.png").stretchableImage(12, 0), ControlState::Highlighted);
  setImage(Image::named("left.png"), ControlState::Normal);
}

}  // namespace yarvo
