#pragma once

#include <memory>

#include "platform/ui/Button.h"

namespace yarvo {

// The Now Playing shortcut that every navigation bar carries. Callers add
// their own action (as a rule, show Now Playing on touch-up inside) and
// place it in a bar.
class YVZinnekButton : public platform::ui::Button {
 public:
  // A button 59 x 32 points at the origin, its image centred both ways,
  // spoken as "Now Playing" (the string table's "NOW_PLAYING").
  static std::shared_ptr<YVZinnekButton> createButton();

  explicit YVZinnekButton(const platform::ui::Rect& frame = {}) : Button(frame) {}
};

}  // namespace yarvo
