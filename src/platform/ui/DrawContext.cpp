/*
 * Draws shapes, gradients, images and text through a QPainter, beside a second record of fill,
 * stroke, line width, alpha and shadow kept in the Impl. Setters for colour, width and shadow
 * change just that record, and the drawing calls turn it into pens, brushes and colours when they
 * run; alpha, transform, clip and blend mode go to the painter at once. Fills, text and drawImage
 * paint a shadow copy first when one is set, while strokes, gradients and drawImageBottomUp paint
 * once. save and restore move the painter and the record together, so the two stacks must stay the
 * same depth.
 */
#include "platform/ui/DrawContext.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Path.h"
#include "platform/ui/detail/DrawContextImpl.h"
#include "platform/ui/detail/ImageImpl.h"
#include "platform/ui/detail/PathImpl.h"
#include "platform/ui/detail/QtConvert.h"

namespace yarvo::platform::ui {

using detail::qc;
using detail::qfont;
using detail::qp;
using detail::qr;
using detail::qs;

// The starting alpha has to reach the painter before the first drawing call, because those calls
// don't apply it themselves.
DrawContext::DrawContext(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) { m_impl->applyAlpha(); }
DrawContext::~DrawContext() = default;

// The mode lives in the painter alone, not in the Impl's state, so it is the painter's own save
// and restore that keep it.
void DrawContext::setBlendMode(BlendMode mode) {
  switch (mode) {
    case BlendMode::Normal:
      m_impl->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
      break;
    case BlendMode::Exclusion:
      m_impl->painter->setCompositionMode(QPainter::CompositionMode_Exclusion);
      break;
    case BlendMode::DestinationAtop:
      m_impl->painter->setCompositionMode(QPainter::CompositionMode_DestinationAtop);
      break;
  }
}

// Both halves are pushed: the painter holds transform, clip and blend mode, the stack holds the
// record that the setters write.
void DrawContext::save() {
  m_impl->painter->save();
  m_impl->stack.push_back(m_impl->state);
}

void DrawContext::restore() {
  // The check also protects painter saves made outside this stack, which a surplus restore would
  // otherwise pop.
  if (m_impl->stack.empty()) return;  // unbalanced restore: ignored
  m_impl->painter->restore();
  m_impl->state = m_impl->stack.back();
  m_impl->stack.pop_back();
  // The popped record may hold another alpha, so it is applied again to keep the painter in step
  // with it.
  m_impl->applyAlpha();
}

void DrawContext::translate(double dx, double dy) { m_impl->painter->translate(dx, dy); }
void DrawContext::scale(double sx, double sy) { m_impl->painter->scale(sx, sy); }
// QPainter takes degrees: M_PI / 2 becomes 90.
void DrawContext::rotate(double radians) { m_impl->painter->rotate(radians * 180.0 / M_PI); }

// The later call acts on coordinates first, so y becomes -(y - height). With a height of 100, y =
// 10 lands at 90 and y = 100 at 0. Swapping the two calls would move the box out of place.
void DrawContext::flipVertically(double height) {
  scale(1, -1);
  translate(0, -height);
}

// Clips intersect with the one in force, so a clip can only shrink the drawable area; going back
// to a wider one takes a save before and a restore after.
void DrawContext::clipToRect(const Rect& r) { m_impl->painter->setClipRect(qr(r), Qt::IntersectClip); }
void DrawContext::clipToPath(const Path& path) {
  m_impl->painter->setClipPath(path.impl()->path, Qt::IntersectClip);
}

void DrawContext::setFillColor(const Color& c) { m_impl->state.fill = c; }
void DrawContext::setStrokeColor(const Color& c) { m_impl->state.stroke = c; }
Color DrawContext::fillColor() const { return m_impl->state.fill; }
// Negative widths become 0, which Qt draws as a line one pixel wide whatever the scale, not as no
// line.
void DrawContext::setLineWidth(double width) { m_impl->state.lineWidth = std::max(0.0, width); }

void DrawContext::setAlpha(double alpha) {
  m_impl->state.alpha = std::clamp(alpha, 0.0, 1.0);
  m_impl->applyAlpha();
}

void DrawContext::setShadow(Size offset, double /*blur*/, const Color& color) {
  // A fully clear colour switches the shadow off, which spares the drawing calls an invisible
  // extra pass.
  m_impl->state.shadow = !color.isClear();
  m_impl->state.shadowOffset = offset;
  m_impl->state.shadowColor = color;
}

void DrawContext::clearShadow() { m_impl->state.shadow = false; }

namespace {

// Built anew for each stroke, so the latest stroke colour and width count without the setters
// touching the painter.
QPen pen(const DrawContext::Impl& d) {
  QPen p(qc(d.state.stroke));
  p.setWidthF(d.state.lineWidth);
  p.setJoinStyle(Qt::MiterJoin);
  return p;
}

// Runs draw once offset in the shadow colour (when a shadow is set), then
// in place with the colour given.
template <class F>
void withShadow(DrawContext::Impl& d, const Color& color, F&& draw) {
  // The offset is a translation under the current transform, so a context scaled by 2 also doubles
  // it. The save here is the painter's own and leaves the Impl's stack alone; its restore also
  // drops the pen, brush or font the first run set, so the callback must set all it needs on each
  // run.
  if (d.state.shadow) {
    d.painter->save();
    d.painter->translate(d.state.shadowOffset.width, d.state.shadowOffset.height);
    draw(d.state.shadowColor);
    d.painter->restore();
  }
  draw(color);
}

}  // namespace

void DrawContext::fillRect(const Rect& r) {
  withShadow(*m_impl, m_impl->state.fill, [&](const Color& c) { m_impl->painter->fillRect(qr(r), qc(c)); });
}

void DrawContext::strokeRect(const Rect& r) {
  m_impl->painter->setPen(pen(*m_impl));
  // Fills such as fillEllipse leave their brush on the painter, and drawRect would fill the inside
  // with it.
  m_impl->painter->setBrush(Qt::NoBrush);
  m_impl->painter->drawRect(qr(r));
}

void DrawContext::clearRect(const Rect& r) {
  auto* p = m_impl->painter;
  // The painter's save brings the caller's blend mode back after the Clear mode used for this one
  // fill.
  p->save();
  p->setCompositionMode(QPainter::CompositionMode_Clear);
  p->fillRect(qr(r), Qt::transparent);
  p->restore();
}

void DrawContext::fillEllipse(const Rect& r) {
  withShadow(*m_impl, m_impl->state.fill, [&](const Color& c) {
    // Without this, a pen left by an earlier stroke or text call would outline the ellipse.
    m_impl->painter->setPen(Qt::NoPen);
    m_impl->painter->setBrush(qc(c));
    m_impl->painter->drawEllipse(qr(r));
  });
}

void DrawContext::strokeEllipse(const Rect& r) {
  m_impl->painter->setPen(pen(*m_impl));
  // Cleared for the same reason as in strokeRect: a brush left by a fill would colour the inside.
  m_impl->painter->setBrush(Qt::NoBrush);
  m_impl->painter->drawEllipse(qr(r));
}

void DrawContext::fillPath(const Path& path) {
  withShadow(*m_impl, m_impl->state.fill,
             [&](const Color& c) { m_impl->painter->fillPath(path.impl()->path, qc(c)); });
}

void DrawContext::strokePath(const Path& path) { m_impl->painter->strokePath(path.impl()->path, pen(*m_impl)); }

void DrawContext::strokeLine(Point from, Point to) {
  m_impl->painter->setPen(pen(*m_impl));
  m_impl->painter->drawLine(qp(from), qp(to));
}

namespace {
template <class G>
void addStops(G& g, const std::vector<GradientStop>& stops) {
  // Qt ignores positions outside 0 to 1, so a stop at 1.2 is moved to 1 instead of being lost.
  // With no stops at all Qt falls back to its default gradient from black to white.
  for (const auto& s : stops) g.setColorAt(std::clamp(s.location, 0.0, 1.0), qc(s.color));
}
}  // namespace

void DrawContext::drawLinearGradient(Point start, Point end, const std::vector<GradientStop>& stops) {
  QLinearGradient g(qp(start), qp(end));
  addStops(g, stops);
  auto* p = m_impl->painter;
  // The bounding rectangle may be larger than a clip made from a path, but the painter still cuts
  // the fill to the exact shape. With no clip the painter's window is filled. Beyond start and end
  // the gradient goes on in its end colours.
  const QRectF area = p->hasClipping() ? p->clipBoundingRect() : p->window();
  p->fillRect(area, g);
}

void DrawContext::drawRadialGradient(Point center, double radius, const std::vector<GradientStop>& stops) {
  QRadialGradient g(qp(center), radius);
  addStops(g, stops);
  auto* p = m_impl->painter;
  const QRectF area = p->hasClipping() ? p->clipBoundingRect() : p->window();
  p->fillRect(area, g);
}

namespace {

// Draws a stretchable image as nine parts: the corners keep their size, the
// edges stretch along one axis and the middle along both.
void drawStretched(QPainter* p, const Image::Impl& img, const QRectF& target) {
  // Source positions are in image pixels and target positions in points, with img.scale pixels to
  // the point. For an image 30 pixels wide at scale 2 with a left cap of 7, l is 14 and r is 30 -
  // 14 - 2 = 14, which leaves a middle column of 2 pixels, one point, to stretch.
  const QImage& q = img.image;
  const double s = img.scale;
  const double W = q.width(), H = q.height();
  // Cap sizes in pixels; a cap of 0 stretches the whole axis.
  const double l = img.leftCap > 0 ? std::min(W, img.leftCap * s) : 0;
  const double t = img.topCap > 0 ? std::min(H, img.topCap * s) : 0;
  // The far cap is what remains after the near cap and one point of middle, and it is 0 when
  // nothing remains.
  const double r = img.leftCap > 0 ? std::max(0.0, W - l - s) : 0;
  const double b = img.topCap > 0 ? std::max(0.0, H - t - s) : 0;
  const double xs[4] = {0, l, W - r, W};
  const double ys[4] = {0, t, H - b, H};
  // Cap sizes in points, as they appear in the target. In the example above both are 7, so a
  // target 100 wide is split into 7, 86 and 7.
  const double tl = l / s, tr = r / s, tt = t / s, tb = b / s;
  // Caps larger than the target shrink proportionally.
  const double fx = (tl + tr) > target.width() && (tl + tr) > 0 ? target.width() / (tl + tr) : 1;
  // With caps of 7 and 7 and a target of 10 the factor is 10 / 14, so each cap takes 5 and the
  // middle vanishes instead of the caps overlapping.
  const double fy = (tt + tb) > target.height() && (tt + tb) > 0 ? target.height() / (tt + tb) : 1;
  const double dx[4] = {target.left(), target.left() + tl * fx, target.right() - tr * fx, target.right()};
  const double dy[4] = {target.top(), target.top() + tt * fy, target.bottom() - tb * fy, target.bottom()};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const QRectF src(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
      const QRectF dst(dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
      // Parts without area are left out. A cap of 0 makes both outer columns or rows empty, and
      // the middle one then covers the whole axis.
      if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0) continue;
      p->drawImage(dst, q, src);
    }
  }
}

}  // namespace

void DrawContext::drawImage(const Image& image, const Rect& rect) {
  if (image.isNull() || rect.isEmpty()) return;
  const auto* img = image.impl();
  auto draw = [&](QPainter* p) {
    if (img->stretchable) {
      drawStretched(p, *img, qr(rect));
    } else {
      p->drawImage(qr(rect), img->image);
    }
  };
  if (m_impl->state.shadow) {
    // The shadow is a tinted copy of the image, drawn with the copy's own caps and stretchable
    // flag.
    const Image shadow = image.withOverlay(m_impl->state.shadowColor);
    m_impl->painter->save();
    m_impl->painter->translate(m_impl->state.shadowOffset.width, m_impl->state.shadowOffset.height);
    if (shadow.impl()->stretchable) {
      drawStretched(m_impl->painter, *shadow.impl(), qr(rect));
    } else {
      m_impl->painter->drawImage(qr(rect), shadow.impl()->image);
    }
    m_impl->painter->restore();
  }
  draw(m_impl->painter);
}

// A null image is caught by the overload called here.
void DrawContext::drawImage(const Image& image, Point at) { drawImage(image, Rect(at, image.size())); }

void DrawContext::drawImageBottomUp(const Image& image, const Rect& rect) {
  if (image.isNull() || rect.isEmpty()) return;
  auto* p = m_impl->painter;
  p->save();
  // Together with the scale this maps y to 2 * rect.y + height - y, a mirror about the middle of
  // rect. For y = 10 and height 20 the first row goes from 10 to 30, the bottom edge. Inside a
  // flipped context the two mirrors cancel and the image stands upright. Caps are not used here:
  // the whole image stretches.
  p->translate(0, rect.y() * 2 + rect.height());
  p->scale(1, -1);
  p->drawImage(qr(rect), image.impl()->image);
  p->restore();
}

namespace {

// Takes the start of the baseline, not the top left corner, so callers add the ascent. Text is
// painted with the pen, which is why the fill colour goes there.
void drawLine(DrawContext::Impl& d, const QString& text, const QFont& font, QPointF baselineStart) {
  withShadow(d, d.state.fill, [&](const Color& c) {
    d.painter->setFont(font);
    d.painter->setPen(qc(c));
    d.painter->drawText(baselineStart, text);
  });
}

}  // namespace

Size DrawContext::drawText(const std::string& text, Point at, const Font& font) {
  const QFont f = qfont(font);
  QFontMetricsF fm(f);
  const QString t = qs(text);
  drawLine(*m_impl, t, f, QPointF(at.x, at.y + fm.ascent()));
  return {fm.horizontalAdvance(t), fm.height()};
}

Size DrawContext::drawText(const std::string& text, Point at, double width, const Font& font, double minFontSize,
                           LineBreakMode mode, BaselineAdjustment adjustment, double* actualFontSize) {
  // A minFontSize of 0 or less turns shrinking off. Even at the smallest size the text can be too
  // wide, which the cutting below deals with.
  const double size = minFontSize > 0 ? font.fittingSize(text, width, minFontSize) : font.pointSize();
  if (actualFontSize) *actualFontSize = size;
  const Font used = font.withSize(size);
  const QFont f = qfont(used);
  QFontMetricsF fm(f);
  QFontMetricsF full(qfont(font));
  QString t = qs(text);
  if (fm.horizontalAdvance(t) > width) {
    if (detail::elideMode(mode) != Qt::ElideNone) t = fm.elidedText(t, detail::elideMode(mode), width);
  }
  double y = at.y + fm.ascent();
  switch (adjustment) {
    case BaselineAdjustment::AlignBaselines:
      // The baseline stays where the unshrunk font would have it: with a full ascent of 15 and a
      // shrunk one of 10, the smaller text sits 5 points lower than it would with None.
      y = at.y + full.ascent();
      break;
    case BaselineAdjustment::AlignCenters:
      // Centres the shrunk line in the height of the full one: heights of 20 and 14 move it down
      // by 3.
      y = at.y + (full.height() - fm.height()) / 2 + fm.ascent();
      break;
    case BaselineAdjustment::None:
      break;
  }
  m_impl->painter->save();
  if (mode == LineBreakMode::Clip || detail::elideMode(mode) == Qt::ElideNone) {
    // Modes without an ellipsis leave the text whole, so the clip does the cutting. It reaches
    // 10000 points above and below to cut at the sides alone, and it cuts the shadow copy too.
    m_impl->painter->setClipRect(QRectF(at.x, at.y - 1e4, width, 2e4), Qt::IntersectClip);
  }
  drawLine(*m_impl, t, f, QPointF(at.x, y));
  m_impl->painter->restore();
  return {std::min(width, fm.horizontalAdvance(t)), fm.height()};
}

Size DrawContext::drawText(const std::string& text, const Rect& rect, const Font& font, LineBreakMode mode,
                           TextAlignment alignment) {
  const QFont f = qfont(font);
  QFontMetricsF fm(f);
  const QString t = qs(text);
  const Qt::Alignment align = alignment == TextAlignment::Center  ? Qt::AlignHCenter
                              : alignment == TextAlignment::Right ? Qt::AlignRight
                                                                  : Qt::AlignLeft;
  const bool wraps = mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharacterWrap;
  if (!wraps) {
    // For modes without an ellipsis the text comes back whole. Its width is then limited to the
    // rectangle's, so text that is too long starts at the left edge under any alignment and the
    // clip cuts its end.
    const QString cut = fm.elidedText(t, detail::elideMode(mode), rect.width());
    const double w = std::min(rect.width(), fm.horizontalAdvance(cut));
    double x = rect.x();
    // In a rectangle 100 wide, text 60 wide starts 20 in when centred and 40 in when aligned
    // right.
    if (alignment == TextAlignment::Center) x += (rect.width() - w) / 2;
    if (alignment == TextAlignment::Right) x += rect.width() - w;
    m_impl->painter->save();
    m_impl->painter->setClipRect(qr(rect), Qt::IntersectClip);
    drawLine(*m_impl, cut, f, QPointF(x, rect.y() + fm.ascent()));
    m_impl->painter->restore();
    return {w, fm.height()};
  }
  // Wrapped: lines of whole words (or characters), as many as fit; the last
  // line that fits takes the rest of the text, cut with an ellipsis.
  const double lineH = fm.height();
  // At least one line is allowed, even in a rectangle lower than a line. With lines of 15, a
  // height of 45 gives 3 and 44 gives 2; the small addition keeps rounding from losing a line when
  // the height is an exact multiple.
  const int maxLines = std::max(1, static_cast<int>(std::floor(rect.height() / lineH + 1e-6)));
  const int flags = Qt::TextWordWrap | (mode == LineBreakMode::CharacterWrap ? Qt::TextWrapAnywhere : 0);
  // Measured in a box of nearly unlimited height, to learn what the whole text would need.
  const QRectF full = fm.boundingRect(QRectF(0, 0, rect.width(), 1e6), flags | align, t);
  m_impl->painter->save();
  m_impl->painter->setClipRect(qr(rect), Qt::IntersectClip);
  double drawnH = 0;
  double drawnW = 0;
  // Qt's wrapped height counts the leading between lines: what fits the
  // rectangle is drawn whole (newlines included).
  if (full.height() <= std::max(rect.height(), maxLines * lineH) + 1e-6) {
    withShadow(*m_impl, m_impl->state.fill, [&](const Color& c) {
      m_impl->painter->setFont(f);
      m_impl->painter->setPen(qc(c));
      m_impl->painter->drawText(qr(rect), flags | static_cast<int>(align) | Qt::AlignTop, t);
    });
    drawnH = full.height();
    drawnW = full.width();
  } else {
    // Break line by line so the last visible line can be cut.
    QString rest = t;
    for (int line = 0; line < maxLines && !rest.isEmpty(); ++line) {
      QString piece;
      if (line == maxLines - 1) {
        // Newlines and runs of spaces become single spaces first, so that all that remains can
        // share this one line before it is elided.
        piece = fm.elidedText(rest.simplified(), Qt::ElideRight, rect.width());
        rest.clear();
      } else {
        // A newline ends the line where it stands.
        const int newline = rest.indexOf(QLatin1Char('\n'));
        int cut = newline >= 0 ? newline : rest.size();
        // Shortens the piece until it fits. For "one two three" with room for "one two", cut goes
        // from 13 to the space at 7, and "three" is left for the next line. A word too wide by
        // itself loses one character at a time, and stopping at 1 ensures that the loop moves on.
        while (cut > 1 && fm.horizontalAdvance(rest.left(cut)) > rect.width()) {
          const int space = rest.lastIndexOf(QLatin1Char(' '), cut - 1);
          cut = (mode == LineBreakMode::WordWrap && space > 0) ? space : cut - 1;
        }
        piece = rest.left(cut);
        // Trimming drops the space or newline at the break, so the next line starts with text.
        rest = rest.mid(cut).trimmed();
      }
      const double w = fm.horizontalAdvance(piece);
      double x = rect.x();
      if (alignment == TextAlignment::Center) x += (rect.width() - w) / 2;
      if (alignment == TextAlignment::Right) x += rect.width() - w;
      drawLine(*m_impl, piece, f, QPointF(x, rect.y() + line * lineH + fm.ascent()));
      drawnH += lineH;
      drawnW = std::max(drawnW, w);
    }
  }
  m_impl->painter->restore();
  return {std::min(rect.width(), drawnW), drawnH};
}

}  // namespace yarvo::platform::ui
