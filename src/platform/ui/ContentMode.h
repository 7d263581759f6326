#pragma once

#include "platform/ui/Geometry.h"

namespace yarvo::platform::ui {

// How a view lays out its content (an image view's image) in its bounds.
enum class ContentMode {
  ScaleToFill = 0,
  ScaleAspectFit = 1,
  ScaleAspectFill = 2,
  Redraw = 3,
  Center = 4,
  Top = 5,
  Bottom = 6,
  Left = 7,
  Right = 8,
  TopLeft = 9,
  TopRight = 10,
  BottomLeft = 11,
  BottomRight = 12,
};

// Where content of the given size goes inside bounds for the mode.
Rect contentRectForMode(ContentMode mode, Size content, const Rect& bounds);

}  // namespace yarvo::platform::ui
