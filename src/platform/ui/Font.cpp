/*
 * Turns a Font, which is just a size and a bold flag, into a QFont and measures text with it. Each
 * measurement builds its QFont through qfont, as drawing does, so measured and drawn widths agree.
 * The line break mode is translated once, in elideMode, which both the measuring and the cutting
 * calls use.
 */
#include "platform/ui/Font.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

#include "platform/ui/detail/QtConvert.h"

namespace yarvo::platform::ui {

namespace detail {

// Sizes are rounded to whole pixels with a minimum of 1, since Qt refuses 0: 12.4 gives 12 and
// 12.5 gives 13. Two fonts with different sizes can therefore measure the same.
QFont qfont(const Font& font) {
  // Liberation Sans has the metrics of the phone's own system face, so
  // texts fit the widths the layouts give them.
  QFont f(QStringLiteral("Liberation Sans"));
  f.setStyleHint(QFont::SansSerif);
  // Pixel sizes are whole numbers; a point is one device-independent pixel.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize()))));
  f.setBold(font.isBold());
  return f;
}

// The wrapping and clipping modes give ElideNone, which callers read as "leave the text whole".
Qt::TextElideMode elideMode(LineBreakMode mode) {
  switch (mode) {
    case LineBreakMode::HeadTruncation:
      return Qt::ElideLeft;
    case LineBreakMode::MiddleTruncation:
      return Qt::ElideMiddle;
    case LineBreakMode::TailTruncation:
      return Qt::ElideRight;
    default:
      return Qt::ElideNone;
  }
}

}  // namespace detail

using detail::qfont;
using detail::qs;

Font Font::systemFont(double size) { return Font(size, false); }
Font Font::boldSystemFont(double size) { return Font(size, true); }
Font Font::withSize(double size) const { return Font(size, m_bold); }

double Font::lineHeight() const { return QFontMetricsF(qfont(*this)).height(); }
double Font::ascender() const { return QFontMetricsF(qfont(*this)).ascent(); }
double Font::descender() const { return QFontMetricsF(qfont(*this)).descent(); }

Size Font::sizeOfText(const std::string& text) const {
  QFontMetricsF fm(qfont(*this));
  return {fm.horizontalAdvance(qs(text)), fm.height()};
}

Size Font::sizeOfText(const std::string& text, double width, LineBreakMode mode) const {
  QFontMetricsF fm(qfont(*this));
  const QString cut = fm.elidedText(qs(text), detail::elideMode(mode), width);
  // Modes without an ellipsis keep the full text, so the min is what limits the width.
  return {std::min(width, fm.horizontalAdvance(cut)), fm.height()};
}

Size Font::sizeOfText(const std::string& text, Size constraint, LineBreakMode mode) const {
  QFontMetricsF fm(qfont(*this));
  const int flags = Qt::TextWordWrap | (mode == LineBreakMode::CharacterWrap ? Qt::TextWrapAnywhere : 0);
  // A width of 0 or less means unbounded, and lines then break at newlines alone.
  const double maxW = constraint.width > 0 ? constraint.width : 1e6;
  QRectF r = fm.boundingRect(QRectF(0, 0, maxW, 1e6), flags, qs(text));
  double h = r.height();
  if (constraint.height > 0) {
    // Whole lines only, as a label shows them.
    const double line = fm.height();
    // With lines of 15, a limit of 40 gives 30, and a limit of 10 gives 0.
    h = std::min(h, std::floor(constraint.height / line) * line);
  }
  return {std::min(maxW, r.width()), h};
}

std::string Font::truncated(const std::string& text, double width, LineBreakMode mode) const {
  if (detail::elideMode(mode) == Qt::ElideNone) return text;
  QFontMetricsF fm(qfont(*this));
  return detail::str(fm.elidedText(qs(text), detail::elideMode(mode), width));
}

double Font::fittingSize(const std::string& text, double width, double minimumSize) const {
  double size = m_size;
  // A font already at or below the minimum is returned as it is, never enlarged.
  if (size <= minimumSize) return size;
  while (size > minimumSize) {
    if (withSize(size).sizeOfText(text).width <= width) return size;
    // Never steps past the minimum: 14 with a minimum of 12.5 tries 14 and 13. The minimum itself
    // is returned without measuring, so callers must still expect text that is too wide.
    size = std::max(minimumSize, size - 1);
  }
  return minimumSize;
}

}  // namespace yarvo::platform::ui
