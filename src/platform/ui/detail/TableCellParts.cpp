/*
 * Paints the marks, controls and backgrounds of a table cell from their stored state and passes
 * the touches on them to the cell. The controls keep a raw pointer to the cell and decide nothing
 * themselves: a tap arrives there through editingControlTapped or deleteConfirmed, a drag as a run
 * of reorderTouch phases. Setters store a value and ask for a redraw, so a change shows only when
 * drawRect next runs. Grouped backgrounds take their outline from segmentPath, which serves both
 * as the clip for the fill and as the line of the border.
 */
#include "platform/ui/detail/TableCellParts.h"

#include <algorithm>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Localized.h"
#include "platform/ui/Path.h"

namespace yarvo::platform::ui::detail {

namespace {

constexpr double kCornerRadius = 8;

// The outline of a group segment: the corners of the rounded ends only.
Path segmentPath(const Rect& r, CellBackground::Position position) {
  const bool topRound = position == CellBackground::Position::Single || position == CellBackground::Position::Top;
  const bool bottomRound =
      position == CellBackground::Position::Single || position == CellBackground::Position::Bottom;
  // Half the shorter side caps the radius so that two corners on one side cannot overlap: an
  // outline 43 high keeps 8, one 10 high gets 5.
  const double k = std::min(kCornerRadius, std::min(r.width(), r.height()) / 2);
  Path p;
  // Starting halfway down the left side leaves both left corners free to become arcs; a start at a
  // corner would pin a sharp point there. From here the path runs along the top, down the right
  // side and back along the bottom.
  p.moveTo({r.minX(), r.midY()});
  if (topRound) {
    p.addArcToPoint({r.minX(), r.minY()}, {r.midX(), r.minY()}, k);
    p.addArcToPoint({r.maxX(), r.minY()}, {r.maxX(), r.midY()}, k);
  } else {
    p.lineTo({r.minX(), r.minY()});
    p.lineTo({r.maxX(), r.minY()});
  }
  if (bottomRound) {
    p.addArcToPoint({r.maxX(), r.maxY()}, {r.midX(), r.maxY()}, k);
    p.addArcToPoint({r.minX(), r.maxY()}, {r.minX(), r.midY()}, k);
  } else {
    p.lineTo({r.maxX(), r.maxY()});
    p.lineTo({r.minX(), r.maxY()});
  }
  p.closeSubpath();
  return p;
}

}  // namespace

// --- accessory marks ---

CellAccessoryMark::CellAccessoryMark(TableViewCellAccessoryType type) : View(Rect(0, 0, 20, 20)), m_type(type) {
  setUserInteractionEnabled(false);
}

// The points are offsets from the centre, so the mark keeps its size if the view grows. In the
// initial 20 by 20 view the check runs (4,10), (8,15), (16,4). Any type but Checkmark draws the
// chevron, so a view of this class never stays blank.
void CellAccessoryMark::drawRect(DrawContext& ctx, const Rect& r) {
  Path p;
  if (m_type == TableViewCellAccessoryType::Checkmark) {
    ctx.setStrokeColor(Color::rgb(0.2, 0.33, 0.53));
    ctx.setLineWidth(2.5);
    p.moveTo({r.midX() - 6, r.midY()});
    p.lineTo({r.midX() - 2, r.midY() + 5});
    p.lineTo({r.midX() + 6, r.midY() - 6});
  } else {
    ctx.setStrokeColor(Color::white(0.5));
    ctx.setLineWidth(3);
    p.moveTo({r.midX() - 3, r.midY() - 6});
    p.lineTo({r.midX() + 3, r.midY()});
    p.lineTo({r.midX() - 3, r.midY() + 6});
  }
  ctx.strokePath(p);
}

// --- editing control ---

CellEditingControl::CellEditingControl(TableViewCell* cell, TableViewCellEditingStyle style)
    : Control(Rect(0, 0, TableViewCell::kEditingIndentation, 44)), m_cell(cell), m_style(style) {}

void CellEditingControl::setStyle(TableViewCellEditingStyle style) {
  m_style = style;
  setNeedsDisplay();
}

void CellEditingControl::setConfirming(bool on) {
  m_confirming = on;
  setNeedsDisplay();
}

// A tap counts only if the finger lifts inside the control; sliding off before lifting drops it,
// and so does a null touch.
void CellEditingControl::endTracking(const Touch* touch, const Event*) {
  if (touch && bounds().contains(touch->locationInView(this))) m_cell->editingControlTapped();
}

void CellEditingControl::drawRect(DrawContext& ctx, const Rect& r) {
  if (m_style == TableViewCellEditingStyle::None) return;
  const double d = 20;
  const Rect c(r.midX() - d / 2, r.midY() - d / 2, d, d);
  const bool insert = m_style == TableViewCellEditingStyle::Insert;
  ctx.setFillColor(Color::whiteColor());
  // One point larger on each side than the coloured disc, which leaves a white ring around it.
  ctx.fillEllipse(c.insetBy(-1, -1));
  ctx.setFillColor(insert ? Color::rgb(0.2, 0.7, 0.25) : Color::rgb(0.87, 0.14, 0.14));
  ctx.fillEllipse(c);
  ctx.setFillColor(Color::whiteColor());
  const Rect bar(c.midX() - 6, c.midY() - 1.5, 12, 3);
  // The upright bar replaces the flat one here, turning the minus by a quarter. An insert control
  // ignores the confirming state and draws both bars, which together make the plus.
  if (m_confirming && !insert) {
    ctx.fillRect(Rect(c.midX() - 1.5, c.midY() - 6, 3, 12));
  } else {
    ctx.fillRect(bar);
  }
  if (insert) ctx.fillRect(Rect(c.midX() - 1.5, c.midY() - 6, 3, 12));
}

std::string CellEditingControl::accessibilityLabel() const {
  return localizedString(m_style == TableViewCellEditingStyle::Insert ? "Insert" : "Delete");
}

// --- reorder control ---

CellReorderControl::CellReorderControl(TableViewCell* cell)
    : View(Rect(0, 0, TableViewCell::kReorderControlWidth, 44)), m_cell(cell) {}

void CellReorderControl::drawRect(DrawContext& ctx, const Rect& r) {
  ctx.setFillColor(Color::white(0.6));
  // Three bars, 2 high and 5 apart, centred on the middle: in a control 44 high they start at 16,
  // 21 and 26.
  for (int i = -1; i <= 1; ++i) ctx.fillRect(Rect(r.midX() - 8, r.midY() + i * 5 - 1, 16, 2));
}

// The location is asked for with a null view instead of this control, because the control travels
// with the dragged row and its own coordinates would shift under the finger.
void CellReorderControl::touchesBegan(const Touches& touches, const Event&) {
  if (!touches.empty()) m_cell->reorderTouch(TouchPhase::Began, touches.front()->locationInView(nullptr));
}

void CellReorderControl::touchesMoved(const Touches& touches, const Event&) {
  if (!touches.empty()) m_cell->reorderTouch(TouchPhase::Moved, touches.front()->locationInView(nullptr));
}

void CellReorderControl::touchesEnded(const Touches& touches, const Event&) {
  if (!touches.empty()) m_cell->reorderTouch(TouchPhase::Ended, touches.front()->locationInView(nullptr));
}

// Unlike the other phases this one is reported even without a touch, with a default point, so that
// the cell still hears that a drag it was told about is over.
void CellReorderControl::touchesCancelled(const Touches& touches, const Event&) {
  m_cell->reorderTouch(TouchPhase::Cancelled, touches.empty() ? Point{} : touches.front()->locationInView(nullptr));
}

std::string CellReorderControl::accessibilityLabel() const { return localizedString("Reorder"); }

// --- delete button ---

CellDeleteButton::CellDeleteButton(TableViewCell* cell) : Control(Rect(0, 0, 64, 30)), m_cell(cell) {
  m_title = localizedString("Delete");
}

void CellDeleteButton::setTitle(const std::string& title) {
  m_title = title;
  setNeedsDisplay();
}

// Ignores the offered size. The font must be the one drawRect uses, or the title may be cut: text
// 70 wide gives 90, text 30 wide stays at the minimum of 64.
Size CellDeleteButton::sizeThatFits(Size) const {
  return {std::max(64.0, Font::boldSystemFont(14).sizeOfText(m_title).width + 20), 30};
}

void CellDeleteButton::endTracking(const Touch* touch, const Event*) {
  if (touch && bounds().contains(touch->locationInView(this))) m_cell->deleteConfirmed();
}

void CellDeleteButton::drawRect(DrawContext& ctx, const Rect& r) {
  Path p;
  p.addRoundedRect(r.insetBy(0.5, 0.5), 6);
  ctx.save();
  ctx.clipToPath(p);
  const double dim = isHighlighted() ? 0.75 : 1;
  ctx.drawLinearGradient({0, r.minY()}, {0, r.maxY()},
                         {{0, Color::rgb(0.93 * dim, 0.35 * dim, 0.35 * dim)}, {1, Color::rgb(0.78 * dim, 0.05, 0.05)}});
  // The clip has to go before the border is stroked, since it would cut off the outer half of the
  // line.
  ctx.restore();
  ctx.setStrokeColor(Color::rgb(0.55, 0.05, 0.05));
  ctx.setLineWidth(1);
  ctx.strokePath(p);
  ctx.setFillColor(Color::whiteColor());
  const Font f = Font::boldSystemFont(14);
  ctx.drawText(m_title, Rect(r.x(), r.midY() - f.lineHeight() / 2, r.width(), f.lineHeight()), f,
               LineBreakMode::TailTruncation, TextAlignment::Center);
}

// --- backgrounds ---

CellBackground::CellBackground(Kind kind) : m_kind(kind) {
  setUserInteractionEnabled(false);
  setAutoresizingMask(Autoresize::FlexibleSize);
}

void CellBackground::setPosition(Position position) {
  m_position = position;
  setNeedsDisplay();
}

void CellBackground::setFill(const Color& color) {
  m_fill = color;
  setNeedsDisplay();
}

void CellBackground::setLineColor(const Color& color) {
  m_line = color;
  setNeedsDisplay();
}

// Without a position the area is a plain rectangle with no border, and the line colour has no
// effect. The clip there bounds the gradients, which are given only a start and an end height.
void CellBackground::drawRect(DrawContext& ctx, const Rect& r) {
  auto paint = [&](const Rect& area) {
    switch (m_kind) {
      case Kind::Fill:
        ctx.setFillColor(m_fill);
        ctx.fillRect(area);
        break;
      case Kind::BlueSelection:
        ctx.drawLinearGradient({0, area.minY()}, {0, area.maxY()},
                               {{0, Color::rgb(0.02, 0.55, 0.96)}, {1, Color::rgb(0.0, 0.37, 0.89)}});
        break;
      case Kind::GraySelection:
        ctx.drawLinearGradient({0, area.minY()}, {0, area.maxY()}, {{0, Color::white(0.75)}, {1, Color::white(0.55)}});
        break;
    }
  };
  if (m_position == Position::None) {
    ctx.save();
    ctx.clipToRect(r);
    paint(r);
    ctx.restore();
    return;
  }
  // Half a point inwards keeps the whole of the 1 wide border inside the view, as a stroke lies
  // half on each side of its path.
  const Rect outline = r.insetBy(0.5, 0.5);
  const Path p = segmentPath(outline, m_position);
  ctx.save();
  ctx.clipToPath(p);
  paint(r);
  ctx.restore();
  ctx.setStrokeColor(m_line);
  ctx.setLineWidth(1);
  ctx.strokePath(p);
}

}  // namespace yarvo::platform::ui::detail
