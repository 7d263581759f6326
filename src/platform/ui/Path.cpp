#include "platform/ui/Path.h"

#include <cmath>
#include <numbers>

#include "platform/ui/detail/PathImpl.h"
#include "platform/ui/detail/QtConvert.h"

namespace yarvo::platform::ui {

using detail::qp;

Path::Path() : m_impl(std::make_unique<Impl>()) {}
Path::Path(const Path& other) : m_impl(std::make_unique<Impl>(*other.m_impl)) {}
Path& Path::operator=(const Path& other) {
  if (this != &other) *m_impl = *other.m_impl;
  return *this;
}
Path::~Path() = default;

void Path::moveTo(Point p) {
  m_impl->path.moveTo(qp(p));
  m_impl->hasPoint = true;
}

void Path::lineTo(Point p) {
  if (!m_impl->hasPoint) {
    moveTo(p);
    return;
  }
  m_impl->path.lineTo(qp(p));
}

void Path::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  double sweep = endAngle - startAngle;
  // Normalise the sweep into the direction asked for, never more than a turn.
  if (clockwise) {
    while (sweep < 0) sweep += kTwoPi;
    if (sweep > kTwoPi) sweep = kTwoPi;
  } else {
    while (sweep > 0) sweep -= kTwoPi;
    if (sweep < -kTwoPi) sweep = -kTwoPi;
  }
  const Point start{center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle)};
  lineTo(start);
  const QRectF box(center.x - radius, center.y - radius, 2 * radius, 2 * radius);
  // Qt measures degrees counter-clockwise with y up; ours run with y down.
  m_impl->path.arcTo(box, -startAngle * 180 / std::numbers::pi, -sweep * 180 / std::numbers::pi);
}

void Path::addArcToPoint(Point p1, Point p2, double radius) {
  if (!m_impl->hasPoint) {
    moveTo(p1);
    return;
  }
  const Point p0 = currentPoint();
  const double ax = p0.x - p1.x, ay = p0.y - p1.y;
  const double bx = p2.x - p1.x, by = p2.y - p1.y;
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (la < 1e-9 || lb < 1e-9 || radius <= 0) {
    lineTo(p1);
    return;
  }
  const double cosTheta = std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0);
  const double theta = std::acos(cosTheta);  // angle at p1 between the two lines
  if (theta < 1e-9 || std::abs(theta - std::numbers::pi) < 1e-9) {
    lineTo(p1);  // collinear: no corner to round
    return;
  }
  const double dist = radius / std::tan(theta / 2);  // from p1 to each tangent point
  const Point t0{p1.x + ax / la * dist, p1.y + ay / la * dist};
  const Point t1{p1.x + bx / lb * dist, p1.y + by / lb * dist};
  // The centre lies on the bisector, radius / sin(theta / 2) away from p1.
  const double ux = ax / la + bx / lb, uy = ay / la + by / lb;
  const double ul = std::hypot(ux, uy);
  const double cd = radius / std::sin(theta / 2);
  const Point c{p1.x + ux / ul * cd, p1.y + uy / ul * cd};
  const double a0 = std::atan2(t0.y - c.y, t0.x - c.x);
  const double a1 = std::atan2(t1.y - c.y, t1.x - c.x);
  // Turning from the first line to the second: the cross product's sign
  // says which way round the corner goes.
  const double cross = (p1.x - p0.x) * (p2.y - p1.y) - (p1.y - p0.y) * (p2.x - p1.x);
  addArc(c, radius, a0, a1, cross > 0);
}

void Path::addRect(const Rect& r) {
  m_impl->path.addRect(detail::qr(r));
  m_impl->hasPoint = true;
}

void Path::addEllipse(const Rect& r) {
  m_impl->path.addEllipse(detail::qr(r));
  m_impl->hasPoint = true;
}

void Path::addRoundedRect(const Rect& r, double radius) {
  m_impl->path.addRoundedRect(detail::qr(r), radius, radius);
  m_impl->hasPoint = true;
}

void Path::closeSubpath() { m_impl->path.closeSubpath(); }

bool Path::isEmpty() const { return m_impl->path.isEmpty(); }
Rect Path::boundingRect() const { return detail::rect(m_impl->path.boundingRect()); }
bool Path::contains(Point p) const { return m_impl->path.contains(qp(p)); }
bool Path::hasCurrentPoint() const { return m_impl->hasPoint; }
Point Path::currentPoint() const {
  const QPointF p = m_impl->path.currentPosition();
  return {p.x(), p.y()};
}

}  // namespace yarvo::platform::ui
