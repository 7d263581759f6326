#pragma once

#include <optional>

#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"

namespace yarvo::platform::ui {

// Points, sizes and rectangles boxed as values, for notification user
// info: {"x", "y"}, {"width", "height"} and {"x", "y", "width", "height"},
// numbers in points. Reading gives nothing for a value of another shape.
Value pointValue(Point point);
Value sizeValue(Size size);
Value rectValue(const Rect& rect);
std::optional<Point> pointFromValue(const Value& value);
std::optional<Size> sizeFromValue(const Value& value);
std::optional<Rect> rectFromValue(const Value& value);

}  // namespace yarvo::platform::ui
