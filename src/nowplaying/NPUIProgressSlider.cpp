/*
 * Turns the slider's value into a play time, both for the overlay's label and for the screen
 * reader.
 */
#include "nowplaying/NPUIProgressSlider.h"

#include "nowplaying/NPTimeText.h"

namespace yarvo {

void NPUIProgressSlider::updateValueText() {
  if (levelText()) levelText()->setText(formatPlayTime(value()));
}

std::string NPUIProgressSlider::accessibilityValue() const { return formatPlayTime(value()); }

}  // namespace yarvo
