#pragma once

// Conversions between the UI layer's value types and Qt's. Private to
// src/platform/ui: nothing outside the platform layer may include it.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextAttributes.h"

namespace yarvo::platform::ui::detail {

inline QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string str(const QString& s) {
  const QByteArray b = s.toUtf8();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}
inline QPointF qp(Point p) { return {p.x, p.y}; }
inline QRectF qr(const Rect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
inline Rect rect(const QRectF& r) { return {r.x(), r.y(), r.width(), r.height()}; }
inline QColor qc(const Color& c) {
  QColor q;
  q.setRgbF(static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue),
            static_cast<float>(c.alpha));
  return q;
}
inline Color color(const QColor& q) { return {q.redF(), q.greenF(), q.blueF(), q.alphaF()}; }

// The face every text of the application uses (Liberation Sans, from the
// project's font package), so that text measures the same on every machine.
QFont qfont(const Font& font);

Qt::TextElideMode elideMode(LineBreakMode mode);

}  // namespace yarvo::platform::ui::detail
