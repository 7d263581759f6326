/*
 * Plain value types for positions, sizes, margins and rectangles, with the arithmetic that layout,
 * drawing and hit testing share. A Rect stores its origin and size as given, even when a size is
 * negative; the min and max accessors put the edges in order, and the tests and set operations
 * build on them. Operations return new values and leave their operands unchanged.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace yarvo::platform::ui {

// Geometry in points. A point is one device-independent pixel of the desktop;
// the screen's pixel ratio scales it. The y axis points down: (0, 0) is the
// top left corner of a view's bounds.

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
  Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
};

struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(const Size&, const Size&) = default;
  // Negative sizes count as empty too, and one such side is enough.
  bool isEmpty() const { return width <= 0 || height <= 0; }
};

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

struct Rect {
  Point origin;
  Size size;

  Rect() = default;
  Rect(Point o, Size s) : origin(o), size(s) {}
  Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}

  friend bool operator==(const Rect&, const Rect&) = default;

  double x() const { return origin.x; }
  double y() const { return origin.y; }
  double width() const { return size.width; }
  double height() const { return size.height; }
  // A negative width extends to the left of the origin: x = 10 with width -4 has minX 6 and maxX
  // 10.
  double minX() const { return std::min(origin.x, origin.x + size.width); }
  double minY() const { return std::min(origin.y, origin.y + size.height); }
  double maxX() const { return std::max(origin.x, origin.x + size.width); }
  double maxY() const { return std::max(origin.y, origin.y + size.height); }
  double midX() const { return origin.x + size.width / 2; }
  double midY() const { return origin.y + size.height / 2; }
  Point center() const { return {midX(), midY()}; }
  bool isEmpty() const { return size.isEmpty(); }

  // Half-open on the far edges, as touch hit tests expect: a rect of width 10
  // holds x = 0 to 9.999.
  bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
  bool intersects(const Rect& o) const {
    // The comparisons are strict, so rectangles that merely share an edge, such as 0 to 10 and 10
    // to 20, do not intersect.
    return minX() < o.maxX() && o.minX() < maxX() && minY() < o.maxY() && o.minY() < maxY();
  }
  Rect offsetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
  Rect insetBy(double dx, double dy) const {
    // The size is not held at 0: a width of 10 inset by 6 becomes -2, which isEmpty reports as
    // empty. Negative insets enlarge the rectangle.
    return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
  }
  Rect inset(const EdgeInsets& i) const {
    // A width of 100 with left 10 and right 5 becomes 85, starting 10 further right.
    return {origin.x + i.left, origin.y + i.top, size.width - i.left - i.right, size.height - i.top - i.bottom};
  }
  Rect intersection(const Rect& o) const {
    const double x0 = std::max(minX(), o.minX());
    const double y0 = std::max(minY(), o.minY());
    const double x1 = std::min(maxX(), o.maxX());
    const double y1 = std::min(maxY(), o.maxY());
    // Without a shared area the result is the zero rectangle at (0, 0), so its origin says nothing
    // about where the two lie.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
  }
  Rect integral() const {
    // Rounds outwards so that the result covers the whole rectangle: edges at 1.5 and 4.2 become 1
    // and 5. The width is taken from the rounded edges, as rounding 2.7 up to 3 by itself would
    // end at 4 and cut the far side.
    const double x0 = std::floor(minX());
    const double y0 = std::floor(minY());
    return {x0, y0, std::ceil(maxX()) - x0, std::ceil(maxY()) - y0};
  }
};

}  // namespace yarvo::platform::ui
