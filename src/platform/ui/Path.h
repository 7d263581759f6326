#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace yarvo::platform::ui {

// A shape made of lines and arcs, for fill and stroke. A value type.
// Angles are in radians from the +x axis towards +y; as y points down,
// growing angles turn clockwise on screen.
class Path {
 public:
  Path();
  Path(const Path& other);
  Path& operator=(const Path& other);
  ~Path();

  void moveTo(Point p);
  void lineTo(Point p);
  // An arc around center from startAngle to endAngle; clockwise as seen on
  // screen when clockwise is true. A line joins the current point to the
  // arc's start.
  void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
  // The rounding of the corner at p1 between the line from the current
  // point to p1 and the line from p1 to p2: a line to where the arc of the
  // radius touches the first line, then the arc to where it touches the
  // second. Without a current point it starts at p1.
  void addArcToPoint(Point p1, Point p2, double radius);
  void addRect(const Rect& r);
  void addEllipse(const Rect& r);
  void addRoundedRect(const Rect& r, double radius);
  void closeSubpath();

  bool isEmpty() const;
  Rect boundingRect() const;
  bool contains(Point p) const;
  bool hasCurrentPoint() const;
  Point currentPoint() const;

  struct Impl;
  const Impl* impl() const { return m_impl.get(); }

 private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace yarvo::platform::ui
