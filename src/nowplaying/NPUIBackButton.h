#pragma once

#include "platform/ui/Button.h"

namespace yarvo {

// The back button that Now Playing puts into the navigation bar of the
// screens it opens: a pointed bar button with a left arrow, stretching to
// the width it is given.
class NPUIBackButton : public platform::ui::Button {
 public:
  // Runs the same set-up as a button made from a layout.
  explicit NPUIBackButton(const platform::ui::Rect& frame = {});
  void awakeFromNib() override;
};

}  // namespace yarvo
