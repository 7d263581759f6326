/*
 * Keeps a row of segments and two indexes into it, the selected segment and the one under a press,
 * and paints both as highlighted. rectForSegment is the one source of segment geometry: hit
 * testing, drawing and accessibility all go through it. A touch sets the pressed index, may lose
 * it by sliding away, and becomes a selection with a ValueChanged action only when it ends on the
 * same segment. Changes made from code ask for a redraw but send no action.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"

namespace yarvo::platform::ui {

SegmentedControl::SegmentedControl(const std::vector<std::string>& titles, const Rect& frame) : Control(frame) {
  for (const auto& t : titles) m_segments.push_back({t, Image(), true, 0});
  // An empty frame keeps its origin and gets 60 points per title by 44: three titles give 180 by
  // 44. With no titles the width is 1.
  if (frame.isEmpty()) setFrame(Rect(frame.origin, Size{std::max(1.0, 60.0 * titles.size()), 44}));
}

void SegmentedControl::insertSegment(const std::string& title, size_t index) {
  m_segments.insert(m_segments.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_segments.size())),
                    Segment{title, Image(), true, 0});
  // The selection follows its segment, not its position: with segment 2 selected, an insert at 1
  // or at 2 makes it 3.
  if (m_selected >= static_cast<int>(index)) ++m_selected;
  setNeedsDisplay();
}

void SegmentedControl::insertSegment(const Image& image, size_t index) {
  m_segments.insert(m_segments.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_segments.size())),
                    Segment{std::string(), image, true, 0});
  if (m_selected >= static_cast<int>(index)) ++m_selected;
  setNeedsDisplay();
}

void SegmentedControl::removeSegment(size_t index) {
  if (index >= m_segments.size()) return;
  m_segments.erase(m_segments.begin() + static_cast<std::ptrdiff_t>(index));
  // Removing the selected segment leaves none selected; removing an earlier one shifts the index,
  // so 2 becomes 1 after segment 0 goes.
  if (m_selected == static_cast<int>(index)) {
    m_selected = kNoSegment;
  } else if (m_selected > static_cast<int>(index)) {
    --m_selected;
  }
  setNeedsDisplay();
}

void SegmentedControl::removeAllSegments() {
  m_segments.clear();
  m_selected = kNoSegment;
  setNeedsDisplay();
}

void SegmentedControl::setTitle(const std::string& title, size_t segment) {
  if (segment >= m_segments.size()) return;
  m_segments[segment].title = title;
  // A segment shows either a title or an image. drawRect prefers the image, so one left here would
  // hide the new title.
  m_segments[segment].image = Image();
  setNeedsDisplay();
}

std::string SegmentedControl::titleForSegment(size_t segment) const {
  return segment < m_segments.size() ? m_segments[segment].title : std::string();
}

void SegmentedControl::setImage(const Image& image, size_t segment) {
  if (segment >= m_segments.size()) return;
  m_segments[segment].image = image;
  m_segments[segment].title.clear();
  setNeedsDisplay();
}

Image SegmentedControl::imageForSegment(size_t segment) const {
  return segment < m_segments.size() ? m_segments[segment].image : Image();
}

void SegmentedControl::setEnabled(bool enabled, size_t segment) {
  if (segment >= m_segments.size()) return;
  m_segments[segment].enabled = enabled;
  setNeedsDisplay();
}

bool SegmentedControl::isEnabledForSegment(size_t segment) const {
  return segment < m_segments.size() && m_segments[segment].enabled;
}

void SegmentedControl::setWidth(double width, size_t segment) {
  if (segment >= m_segments.size()) return;
  m_segments[segment].width = std::max(0.0, width);
  setNeedsDisplay();
}

double SegmentedControl::widthForSegment(size_t segment) const {
  return segment < m_segments.size() ? m_segments[segment].width : 0;
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  // An index out of range clears the selection. The size is cast to int because a negative index
  // compared with a size_t would turn into a huge number.
  if (index < kNoSegment || index >= static_cast<int>(m_segments.size())) index = kNoSegment;
  m_selected = index;
  setNeedsDisplay();
}

void SegmentedControl::setStyle(SegmentedControlStyle style) {
  m_style = style;
  setNeedsDisplay();
}

void SegmentedControl::setTintColor(const Color& color) {
  m_tint = color;
  setNeedsDisplay();
}

// Segments with a width of their own keep it; those at 0 split what is left evenly. In 320 points,
// widths 120, 0 and 0 give the last two 100 each, and segment 2 starts at 220. If the fixed widths
// exceed the bounds, the shared ones shrink to 0 and the fixed ones run past the edge.
Rect SegmentedControl::rectForSegment(size_t segment) const {
  const Rect b = bounds();
  if (segment >= m_segments.size()) return {};
  double fixed = 0;
  size_t shared = 0;
  for (const auto& s : m_segments) {
    if (s.width > 0) {
      fixed += s.width;
    } else {
      ++shared;
    }
  }
  const double each = shared ? std::max(0.0, b.width() - fixed) / shared : 0;
  double x = b.x();
  for (size_t i = 0; i < segment; ++i) x += m_segments[i].width > 0 ? m_segments[i].width : each;
  const double w = m_segments[segment].width > 0 ? m_segments[segment].width : each;
  return {x, b.y(), w, b.height()};
}

int SegmentedControl::segmentAtPoint(Point p) const {
  for (size_t i = 0; i < m_segments.size(); ++i) {
    if (rectForSegment(i).contains(p)) return static_cast<int>(i);
  }
  return kNoSegment;
}

bool SegmentedControl::beginTracking(const Touch& touch, const Event&) {
  m_pressed = segmentAtPoint(touch.locationInView(this));
  // A disabled segment counts as no press. Tracking still goes on, but endTracking then finds
  // nothing to select.
  if (m_pressed != kNoSegment && !m_segments[static_cast<size_t>(m_pressed)].enabled) m_pressed = kNoSegment;
  setNeedsDisplay();
  return true;
}

// Once let go, a press is not regained by sliding back, nor passed to a neighbour; that takes a
// new touch.
bool SegmentedControl::continueTracking(const Touch& touch, const Event&) {
  const int now = segmentAtPoint(touch.locationInView(this));
  if (now != m_pressed) {
    // Sliding off the pressed segment lets go of it.
    m_pressed = kNoSegment;
    setNeedsDisplay();
  }
  return true;
}

void SegmentedControl::endTracking(const Touch* touch, const Event* event) {
  // The press is cleared before any action is sent, so a handler runs with the control already
  // released. A null touch ends the press without selecting.
  const int pressed = m_pressed;
  m_pressed = kNoSegment;
  setNeedsDisplay();
  if (!touch || pressed == kNoSegment || segmentAtPoint(touch->locationInView(this)) != pressed) return;
  if (m_momentary) {
    // The action reads the segment touched; the control keeps no selection.
    m_selected = pressed;
    sendActionsForControlEvents(ControlEvent::ValueChanged, event);
    m_selected = kNoSegment;
    return;
  }
  if (pressed == m_selected) return;
  // Set before the action goes out, so that a handler reading the selection gets the new segment.
  m_selected = pressed;
  sendActionsForControlEvents(ControlEvent::ValueChanged, event);
}

void SegmentedControl::cancelTracking(const Event*) {
  m_pressed = kNoSegment;
  setNeedsDisplay();
}

void SegmentedControl::drawRect(DrawContext& ctx, const Rect& rect) {
  if (!isEnabled()) ctx.setAlpha(0.5);
  const double radius = m_style == SegmentedControlStyle::Bar ? 5 : 8;
  const Rect body = rect.insetBy(0.5, 0.5);
  Path outline;
  outline.addRoundedRect(body, radius);
  ctx.save();
  // Segment fills are plain rectangles; the clip rounds the outer corners of the first and last.
  ctx.clipToPath(outline);
  const bool bar = m_style == SegmentedControlStyle::Bar;
  const Color base = bar ? m_tint : Color::whiteColor();
  ctx.setFillColor(base);
  ctx.fillRect(body);
  for (size_t i = 0; i < m_segments.size(); ++i) {
    const Rect r = rectForSegment(i);
    // During a press the old selection stays highlighted beside the pressed segment, since the
    // selection moves only when the touch ends.
    const bool on = static_cast<int>(i) == m_selected || static_cast<int>(i) == m_pressed;
    if (on) {
      const Color c = bar ? Color::rgb(m_tint.red * 0.7, m_tint.green * 0.7, m_tint.blue * 0.7) : Color::rgb(0.16, 0.4, 0.85);
      ctx.setFillColor(c);
      ctx.fillRect(r);
    }
    const auto& s = m_segments[i];
    const Color textColor = (on || bar) ? Color::whiteColor() : Color::white(0.35);
    ctx.save();
    if (!s.enabled) ctx.setAlpha(0.4);
    if (!s.image.isNull()) {
      const Size is = s.image.size();
      ctx.drawImage(s.image, Rect(r.midX() - is.width / 2, r.midY() - is.height / 2, is.width, is.height));
    } else {
      const Font f = Font::boldSystemFont(bar ? 12 : 13);
      ctx.setFillColor(textColor);
      ctx.drawText(s.title, Rect(r.x() + 4, r.midY() - f.lineHeight() / 2, r.width() - 8, f.lineHeight()), f,
                   LineBreakMode::TailTruncation, TextAlignment::Center);
    }
    ctx.restore();
    if (i + 1 < m_segments.size()) {
      ctx.setStrokeColor(Color::white(0.55));
      ctx.setLineWidth(1);
      ctx.strokeLine({r.maxX(), r.y()}, {r.maxX(), r.maxY()});
    }
  }
  ctx.restore();
  // Stroked after the clip is lifted, which would otherwise cut off the outer half of the line.
  ctx.setStrokeColor(Color::white(bar ? 0.2 : 0.55));
  ctx.setLineWidth(1);
  ctx.strokePath(outline);
}

// Elements are cached by index, so a segment's pointer stays the same between calls, while label,
// frame and traits are refreshed each time. After segments are removed, the next call destroys the
// surplus elements, and pointers to them from earlier calls become invalid.
std::vector<const AccessibilityElement*> SegmentedControl::accessibilityElements() const {
  m_elements.resize(m_segments.size());
  std::vector<const AccessibilityElement*> out;
  for (size_t i = 0; i < m_segments.size(); ++i) {
    if (!m_elements[i]) m_elements[i] = std::make_unique<AccessibilityElement>(const_cast<SegmentedControl*>(this));
    auto& e = *m_elements[i];
    e.label = m_segments[i].title;
    e.frame = rectForSegment(i);
    e.traits = AccessibilityTrait::Button;
    if (static_cast<int>(i) == m_selected) e.traits |= AccessibilityTrait::Selected;
    if (!m_segments[i].enabled || !isEnabled()) e.traits |= AccessibilityTrait::NotEnabled;
    out.push_back(&e);
  }
  return out;
}

}  // namespace yarvo::platform::ui
