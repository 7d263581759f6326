/*
 * Paints the background of a bar, the icons of system items and the button that stands for a bar
 * button item. Bar and button colours start from one base colour, taken from the tint or the bar
 * style, and are shaded by mixing in white or black, so a bar and its buttons match. The bar hands
 * a button its tint and height through setters, while title, image, width and style are read from
 * the item whenever the button is measured or drawn. An observer on the item turns its changes
 * into a repaint and a new layout of the superview. A tap ends in endTracking, which runs the
 * item's action.
 */
#include "platform/ui/detail/BarViews.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"

namespace yarvo::platform::ui::detail {

namespace {

// Moves all four channels from a towards b: t = 0 gives a, t = 1 gives b, and t is not clamped.
// Red 0.43 mixed 0.3 towards white becomes 0.43 + 0.57 * 0.3 = 0.601. Alpha moves too, so callers
// that want a certain alpha set it after mixing.
Color mix(const Color& a, const Color& b, double t) {
  return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t,
          a.alpha + (b.alpha - a.alpha) * t};
}

Color baseColor(const Color& tint, bool black) {
  // A clear tint counts as no tint and leaves the choice to the bar style. Any other tint is made
  // opaque here, because drawBarBackground puts its own alpha on every stop.
  if (!tint.isClear()) return tint.withAlpha(1);
  return black ? Color::white(0.08) : Color::rgb(0.43, 0.52, 0.64);
}

// Measuring and drawing both take the font from here; if they differed, titles would no longer fit
// the widths sizeThatFits answers.
Font buttonFont() { return Font::boldSystemFont(12); }

// The outline of a bordered button, or of a back button (an arrow to the
// left).
Path buttonPath(const Rect& r, bool back) {
  Path p;
  const double k = 5;
  if (!back) {
    p.addRoundedRect(r, k);
    return p;
  }
  // The slanted sides take up 3/8 of the height: a frame 29 points high gives a tip 10.875 points
  // deep.
  const double tip = r.height() / 2 * 0.75;
  p.moveTo({r.minX(), r.midY()});
  p.lineTo({r.minX() + tip, r.minY()});
  // The path runs clockwise from the tip at the left. Only the two right corners are rounded, and
  // closing the subpath draws the lower slant back to the tip.
  p.addArcToPoint({r.maxX(), r.minY()}, {r.maxX(), r.midY()}, k);
  p.addArcToPoint({r.maxX(), r.maxY()}, {r.midX(), r.maxY()}, k);
  p.lineTo({r.minX() + tip, r.maxY()});
  p.closeSubpath();
  return p;
}

}  // namespace

void drawBarBackground(DrawContext& ctx, const Rect& r, const Color& tint, bool black, double alpha, bool lineAtBottom) {
  const Color base = baseColor(tint, black);
  const Color top = mix(base, Color::whiteColor(), black ? 0.15 : 0.3);
  const Color mid = mix(base, Color::whiteColor(), black ? 0.05 : 0.08);
  ctx.save();
  ctx.clipToRect(r);
  // Two stops share the position 0.5, which makes a hard step in the middle instead of a blend:
  // the upper half looks glossy and the lower half starts at the plain base colour.
  ctx.drawLinearGradient({0, r.minY()}, {0, r.maxY()},
                         {{0, top.withAlpha(alpha)}, {0.5, mid.withAlpha(alpha)}, {0.5, base.withAlpha(alpha)},
                          {1, mix(base, Color::black(), 0.1).withAlpha(alpha)}});
  // A darker line one point thick closes the bar on the edge the caller picks. It lies inside r,
  // so it adds nothing to the bar's height.
  ctx.setFillColor(mix(base, Color::black(), 0.45).withAlpha(alpha));
  ctx.fillRect(lineAtBottom ? Rect(r.x(), r.maxY() - 1, r.width(), 1) : Rect(r.x(), r.y(), r.width(), 1));
  ctx.restore();
}

// Starts from the same base colour as the bar and darkens it by 18 %, so that the button stands
// out on any tint.
Color buttonColorForTint(const Color& tint, bool black) { return mix(baseColor(tint, black), Color::black(), 0.18); }

// Only the centre of r matters. The shapes use fixed offsets in points, reaching about 10 from the
// centre, so a smaller r neither shrinks nor clips an icon.
void drawSystemIcon(DrawContext& ctx, BarButtonSystemItem item, const Rect& r, const Color& color) {
  const double cx = r.midX(), cy = r.midY();
  ctx.setFillColor(color);
  ctx.setStrokeColor(color);
  ctx.setLineWidth(2);
  Path p;
  switch (item) {
    case BarButtonSystemItem::Add:
      ctx.fillRect(Rect(cx - 7, cy - 1.5, 14, 3));
      ctx.fillRect(Rect(cx - 1.5, cy - 7, 3, 14));
      return;
    case BarButtonSystemItem::Trash:
      ctx.fillRect(Rect(cx - 8, cy - 8, 16, 2));
      ctx.fillRect(Rect(cx - 3, cy - 10, 6, 2));
      p.moveTo({cx - 6.5, cy - 5});
      p.lineTo({cx + 6.5, cy - 5});
      p.lineTo({cx + 5, cy + 9});
      p.lineTo({cx - 5, cy + 9});
      p.closeSubpath();
      ctx.fillPath(p);
      return;
    case BarButtonSystemItem::Action:
      ctx.strokeRect(Rect(cx - 8, cy - 2, 16, 11));
      p.moveTo({cx - 4, cy + 4});
      p.lineTo({cx + 3, cy - 6});
      ctx.strokePath(p);
      ctx.fillRect(Rect(cx, cy - 9, 6, 6));
      return;
    case BarButtonSystemItem::Refresh:
      p.addArc({cx, cy}, 7, -2.6, 2.2, true);
      ctx.strokePath(p);
      ctx.fillRect(Rect(cx + 1, cy - 10, 6, 6));
      return;
    case BarButtonSystemItem::Stop:
      ctx.setLineWidth(3);
      ctx.strokeLine({cx - 7, cy - 7}, {cx + 7, cy + 7});
      ctx.strokeLine({cx + 7, cy - 7}, {cx - 7, cy + 7});
      return;
    case BarButtonSystemItem::Play:
      p.moveTo({cx - 6, cy - 8});
      p.lineTo({cx + 8, cy});
      p.lineTo({cx - 6, cy + 8});
      p.closeSubpath();
      ctx.fillPath(p);
      return;
    case BarButtonSystemItem::Pause:
      ctx.fillRect(Rect(cx - 7, cy - 8, 5, 16));
      ctx.fillRect(Rect(cx + 2, cy - 8, 5, 16));
      return;
    case BarButtonSystemItem::Rewind:
    case BarButtonSystemItem::FastForward: {
      // The factor d mirrors the pair of triangles about cx. For FastForward they span cx - 6 to
      // cx + 2 and cx + 2 to cx + 10; with d = -1 the same offsets run to the left.
      const double d = item == BarButtonSystemItem::Rewind ? -1 : 1;
      for (double off : {-6.0, 2.0}) {
        Path t;
        t.moveTo({cx + d * (off), cy - 7});
        t.lineTo({cx + d * (off + 8), cy});
        t.lineTo({cx + d * (off), cy + 7});
        t.closeSubpath();
        ctx.fillPath(t);
      }
      return;
    }
    case BarButtonSystemItem::Search:
      ctx.strokeEllipse(Rect(cx - 8, cy - 8, 11, 11));
      ctx.setLineWidth(3);
      ctx.strokeLine({cx + 1.5, cy + 1.5}, {cx + 7, cy + 7});
      return;
    case BarButtonSystemItem::Bookmarks:
      p.moveTo({cx - 6, cy - 9});
      p.lineTo({cx + 6, cy - 9});
      p.lineTo({cx + 6, cy + 9});
      p.lineTo({cx, cy + 4});
      p.lineTo({cx - 6, cy + 9});
      p.closeSubpath();
      ctx.fillPath(p);
      return;
    case BarButtonSystemItem::Compose:
      ctx.strokeRect(Rect(cx - 9, cy - 6, 14, 14));
      ctx.setLineWidth(3);
      ctx.strokeLine({cx - 2, cy + 2}, {cx + 8, cy - 8});
      return;
    case BarButtonSystemItem::Reply:
      p.moveTo({cx - 9, cy});
      p.lineTo({cx - 2, cy - 7});
      p.lineTo({cx - 2, cy + 7});
      p.closeSubpath();
      ctx.fillPath(p);
      ctx.setLineWidth(3);
      ctx.strokeLine({cx - 3, cy}, {cx + 8, cy + 5});
      return;
    case BarButtonSystemItem::Organize:
      ctx.strokeRect(Rect(cx - 9, cy - 5, 18, 13));
      ctx.fillRect(Rect(cx - 9, cy - 9, 8, 4));
      return;
    case BarButtonSystemItem::Camera:
      ctx.fillRect(Rect(cx - 10, cy - 5, 20, 13));
      ctx.fillRect(Rect(cx - 4, cy - 8, 8, 3));
      // Half-transparent black darkens the body just painted, so the lens shows whatever colour
      // the caller chose.
      ctx.setFillColor(Color::black().withAlpha(0.5));
      ctx.fillEllipse(Rect(cx - 4, cy - 3, 8, 8));
      return;
    // No icon is drawn for these. Naming them instead of using a default lets the compiler warn
    // when a new system item has no case.
    case BarButtonSystemItem::Done:
    case BarButtonSystemItem::Cancel:
    case BarButtonSystemItem::Edit:
    case BarButtonSystemItem::Save:
    case BarButtonSystemItem::FlexibleSpace:
    case BarButtonSystemItem::FixedSpace:
      return;
  }
}

// --- the button ---

BarButtonView::BarButtonView(std::shared_ptr<BarButtonItem> item, Place place, bool backButton)
    : m_item(std::move(item)), m_place(place), m_back(backButton) {
  // The callback captures this, so the destructor has to remove it: the item is shared and may
  // outlive the button. The superview is looked up at each change because the button has none yet
  // while it is being constructed. The bar lays out again since a new title or image can change
  // the button's width.
  m_item->addObserver(this, "item", [this](const std::string&, const Value&, const Value&) {
    setEnabled(m_item->isEnabled());
    setNeedsDisplay();
    if (View* bar = superview()) bar->setNeedsLayout();
  });
  setEnabled(m_item->isEnabled());
}

BarButtonView::~BarButtonView() { m_item->removeObserver(this); }

void BarButtonView::setTint(const Color& tint, bool black) {
  m_tint = tint;
  m_black = black;
  setNeedsDisplay();
}

// This changes the height sizeThatFits answers but requests only a repaint; a caller that needs
// the new size has to lay out itself.
void BarButtonView::setBarHeight(double height) {
  m_barHeight = height;
  setNeedsDisplay();
}

bool BarButtonView::bordered() const {
  if (m_back) return true;
  // Items of a navigation bar are always buttons with a border.
  return m_place == Place::NavigationBar || m_item->style() != BarButtonItemStyle::Plain;
}

Size BarButtonView::sizeThatFits(Size) const {
  // The button is 14 points lower than the bar, but at least 20: a bar of 44 gives 30, a bar of 32
  // gives 20 rather than 18.
  const double h = std::max(20.0, m_barHeight - 14);
  double w = 0;
  const auto sys = m_item->systemItem();
  // A title beats the system icon. drawRect makes the same choice in the same order (icon, image,
  // title), so change both together or the width will belong to other content.
  const bool icon = sys && m_item->title().empty();
  if (m_item->width() > 0) {
    w = m_item->width();
  } else if (icon) {
    w = bordered() ? 40 : 36;
  } else if (m_item->image()) {
    w = m_item->image().size().width + (bordered() ? 20 : 16);
  } else {
    // The back button gets 4 points more than the others because its arrow takes room from the
    // title.
    w = std::ceil(buttonFont().sizeOfText(m_item->title()).width) + (m_back ? 24 : 20);
  }
  // The minimum of 32 also applies to a width set on the item: 10 becomes 32.
  return {std::max(w, 32.0), h};
}

void BarButtonView::endTracking(const Touch* touch, const Event* event) {
  if (!touch || !isInsideForTracking(touch->locationInView(this))) return;
  // The action may change the bar's items and so destroy this button along with its m_item. The
  // local copy keeps the item alive until perform returns, and no member is touched after that.
  auto keepItem = m_item;
  m_item->perform(this, event);
}

void BarButtonView::drawRect(DrawContext& ctx, const Rect& r) {
  if (!isEnabled()) ctx.setAlpha(0.45);
  const bool pressed = isHighlighted();
  // The half-point inset centres the one-point outline inside the bounds, so its outer half is not
  // cut off.
  const Rect frame = r.insetBy(0.5, 0.5);
  if (bordered()) {
    // A Done item has a fixed blue whatever the tint, except when it is shown as a back button.
    Color fill = m_item->style() == BarButtonItemStyle::Done && !m_back ? Color::rgb(0.16, 0.4, 0.86)
                                                                         : buttonColorForTint(m_tint, m_black);
    if (pressed) fill = mix(fill, Color::black(), 0.3);
    const Path outline = buttonPath(frame, m_back);
    ctx.save();
    ctx.clipToPath(outline);
    ctx.drawLinearGradient({0, r.minY()}, {0, r.maxY()},
                           {{0, mix(fill, Color::whiteColor(), 0.25)}, {0.5, fill}, {1, mix(fill, Color::black(), 0.1)}});
    // The clip ends before the outline is stroked; otherwise the outer half of the line would be
    // lost.
    ctx.restore();
    ctx.setStrokeColor(mix(fill, Color::black(), 0.45));
    ctx.setLineWidth(1);
    ctx.strokePath(outline);
  } else if (pressed) {
    // With no border to darken, a pressed plain button shows a white glow that fades out at 0.7 of
    // its height from the centre.
    ctx.drawRadialGradient({r.midX(), r.midY()}, r.height() * 0.7,
                           {{0, Color::white(1, 0.6)}, {1, Color::white(1, 0)}});
  }
  const Color ink = Color::whiteColor();
  const auto sys = m_item->systemItem();
  Rect content = r;
  // Keeps the content off the arrow: at a height of 30 the left edge moves 9 points and the centre
  // 4.5.
  if (m_back) content = Rect(r.x() + r.height() * 0.3, r.y(), r.width() - r.height() * 0.3, r.height());
  if (sys && m_item->title().empty()) {
    drawSystemIcon(ctx, *sys, content, ink);
  } else if (m_item->image()) {
    const Size s = m_item->image().size();
    // Rounding down to whole points keeps the image from being blurred by a fractional position.
    ctx.drawImage(m_item->image(), Rect(std::floor(content.midX() - s.width / 2), std::floor(content.midY() - s.height / 2),
                                        s.width, s.height));
  } else {
    const Font f = buttonFont();
    ctx.setShadow({0, -1}, 0, Color::black().withAlpha(0.4));
    ctx.setFillColor(ink);
    // The margins here are smaller than the padding in sizeThatFits, so a title at its natural
    // width is not truncated. For a back button 30 points high, 24 of padding less 9 for the arrow
    // and 8 of margins leaves 7 to spare.
    ctx.drawText(m_item->title(), Rect(content.x() + 4, content.midY() - f.lineHeight() / 2, content.width() - 8,
                                       f.lineHeight()),
                 f, LineBreakMode::TailTruncation, TextAlignment::Center);
  }
}

std::string BarButtonView::accessibilityLabel() const {
  // A label set on the view itself wins over the item's.
  const std::string set = Control::accessibilityLabel();
  return set.empty() ? m_item->accessibilityLabel() : set;
}

uint64_t BarButtonView::accessibilityTraits() const {
  return Control::accessibilityTraits() | AccessibilityTrait::Button;
}

}  // namespace yarvo::platform::ui::detail
