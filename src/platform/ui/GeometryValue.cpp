/*
 * Converts geometry to keyed number values and back. Writing cannot fail, while reading yields
 * nullopt unless each needed key holds a number, so a half-filled value never becomes partial
 * geometry.
 */
#include "platform/ui/GeometryValue.h"

namespace yarvo::platform::ui {

namespace {
// Integers pass is_number too and come back as double.
std::optional<double> number(const Value& v, const char* key) {
  if (!v.is_object()) return std::nullopt;
  auto it = v.find(key);
  if (it == v.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}
}  // namespace

Value pointValue(Point p) { return Value{{"x", p.x}, {"y", p.y}}; }
Value sizeValue(Size s) { return Value{{"width", s.width}, {"height", s.height}}; }
Value rectValue(const Rect& r) {
  return Value{{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

std::optional<Point> pointFromValue(const Value& v) {
  auto x = number(v, "x"), y = number(v, "y");
  if (!x || !y) return std::nullopt;
  return Point{*x, *y};
}

std::optional<Size> sizeFromValue(const Value& v) {
  auto w = number(v, "width"), h = number(v, "height");
  if (!w || !h) return std::nullopt;
  return Size{*w, *h};
}

// Other keys are ignored, so a rectangle's value also reads as a point or as a size.
std::optional<Rect> rectFromValue(const Value& v) {
  auto p = pointFromValue(v);
  auto s = sizeFromValue(v);
  if (!p || !s) return std::nullopt;
  return Rect(*p, *s);
}

}  // namespace yarvo::platform::ui
