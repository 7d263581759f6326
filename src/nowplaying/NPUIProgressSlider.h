#pragma once

#include <string>

#include "nowplaying/NPUISlider.h"

namespace yarvo {

// Now Playing's seek slider: a small-image slider whose value is the play
// position in seconds, shown and spoken as a play time.
class NPUIProgressSlider : public NPUISmallVolumeSlider {
 public:
  explicit NPUIProgressSlider(const platform::ui::Rect& frame = {}) : NPUISmallVolumeSlider(frame) {}

  void updateValueText() override;
  std::string accessibilityValue() const override;
};

}  // namespace yarvo
