/*
 * Maps the value to a thumb position and a dragged position back to a value, then paints track and
 * thumb from that state. thumbRect and valueForThumbCenter use the same span, the width less one
 * thumb, so drawing and dragging agree. A drag runs from beginTracking, which records the grab
 * offset and starting value, through continueTracking, which updates the value, to endTracking,
 * which closes it. Images follow the control's current state, so a state change can alter the
 * geometry too.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Text.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"

namespace yarvo::platform::ui {

namespace {
constexpr double kDefaultThumb = 23;
constexpr double kDefaultTrackHeight = 9;
// The thumb can be grabbed a little beyond its drawn edge.
constexpr double kThumbGrabSlack = 10;
}  // namespace

Slider::Slider(const Rect& frame) : Control(frame) { setIsAccessibilityElement(true); }

void Slider::setValue(double value, bool) {
  // std::clamp needs a lower bound no greater than the upper one, hence the inner max.
  const double v = std::clamp(value, m_min, std::max(m_min, m_max));
  if (v == m_value) return;
  m_value = v;
  setNeedsDisplay();
}

void Slider::setMinimumValue(double v) {
  m_min = v;
  // The other end is pushed along so the range can't invert: with 0 to 1, a minimum of 3 gives 3
  // to 3.
  if (m_max < m_min) m_max = m_min;
  setValue(m_value);
  // setValue returns early when the value still fits, yet the thumb moves: 0.5 is halfway in 0 to
  // 1 but a third of the way in 0.25 to 1.
  setNeedsDisplay();
}

void Slider::setMaximumValue(double v) {
  m_max = v;
  if (m_min > m_max) m_min = m_max;
  setValue(m_value);
  setNeedsDisplay();
}

// Falls back from the exact state to Highlighted, if that bit is set, then to Normal, and last to
// a null image, for which the callers use built-in sizes and drawing.
Image Slider::pick(const std::map<unsigned, Image>& images, unsigned state) {
  auto it = images.find(state);
  if (it == images.end() && (state & ControlState::Highlighted)) it = images.find(ControlState::Highlighted);
  if (it == images.end()) it = images.find(ControlState::Normal);
  return it == images.end() ? Image() : it->second;
}

void Slider::setThumbImage(const Image& image, unsigned state) {
  m_thumbs[state] = image;
  setNeedsDisplay();
}
Image Slider::thumbImageForState(unsigned state) const { return pick(m_thumbs, state); }

void Slider::setMinimumTrackImage(const Image& image, unsigned state) {
  m_minTracks[state] = image;
  setNeedsDisplay();
}
Image Slider::minimumTrackImageForState(unsigned state) const { return pick(m_minTracks, state); }

void Slider::setMaximumTrackImage(const Image& image, unsigned state) {
  m_maxTracks[state] = image;
  setNeedsDisplay();
}
Image Slider::maximumTrackImageForState(unsigned state) const { return pick(m_maxTracks, state); }

Size Slider::thumbSize() const {
  const Image t = currentThumbImage();
  return t.isNull() ? Size{kDefaultThumb, kDefaultThumb} : t.size();
}

Rect Slider::trackRect() const {
  const Rect b = bounds();
  const Image track = currentMinimumTrackImage();
  const double h = track.isNull() ? kDefaultTrackHeight : track.size().height;
  return {b.x(), b.midY() - h / 2, b.width(), h};
}

Rect Slider::thumbRect() const {
  const Rect b = bounds();
  const Size t = thumbSize();
  // Only the width less the thumb is travelled, so a thumb that fits stays inside at both ends.
  // With a width of 223, a 23-point thumb and 0.25 in 0 to 1, x is 50 and the centre 61.5.
  const double span = std::max(0.0, b.width() - t.width);
  const double range = m_max - m_min;
  const double f = range > 0 ? (m_value - m_min) / range : 0;
  return {b.x() + span * f, b.midY() - t.height / 2, t.width, t.height};
}

double Slider::valueForThumbCenter(double x) const {
  const Rect b = bounds();
  const Size t = thumbSize();
  const double span = b.width() - t.width;
  if (span <= 0) return m_min;
  const double f = std::clamp((x - b.x() - t.width / 2) / span, 0.0, 1.0);
  return m_min + f * (m_max - m_min);
}

bool Slider::beginTracking(const Touch& touch, const Event&) {
  const Point p = touch.locationInView(this);
  const Rect thumb = thumbRect();
  m_draggingThumb = thumb.insetBy(-kThumbGrabSlack, -kThumbGrabSlack).contains(p);
  // Keeping the finger's distance from the centre stops the thumb jumping on the first move:
  // grabbed at 65 with its centre at 61.5, it keeps 3.5.
  m_grabOffset = p.x - thumb.midX();
  m_valueAtStart = m_value;
  setNeedsDisplay();
  return true;
}

bool Slider::continueTracking(const Touch& touch, const Event& event) {
  if (!m_draggingThumb) return true;
  const double v = valueForThumbCenter(touch.locationInView(this).x - m_grabOffset);
  if (v != m_value) {
    // Written without the virtual setValue, so an override doesn't see drags; valueForThumbCenter
    // has already limited it. It is stored before the actions go out so that they read the new
    // value.
    m_value = v;
    setNeedsDisplay();
    if (m_continuous) sendActionsForControlEvents(ControlEvent::ValueChanged, &event);
  }
  return true;
}

void Slider::endTracking(const Touch*, const Event* event) {
  // Without continuous sending, a drag that ends on its starting value sends nothing.
  if (m_draggingThumb && !m_continuous && m_value != m_valueAtStart) {
    sendActionsForControlEvents(ControlEvent::ValueChanged, event);
  }
  m_draggingThumb = false;
  setNeedsDisplay();
}

void Slider::drawRect(DrawContext& ctx, const Rect&) {
  if (!isEnabled()) ctx.setAlpha(0.5);
  const Rect track = trackRect();
  const Rect thumb = thumbRect();
  const double split = thumb.midX();
  const Image minImg = currentMinimumTrackImage();
  const Image maxImg = currentMaximumTrackImage();
  if (!minImg.isNull() || !maxImg.isNull()) {
    // Each part is drawn over the whole track, clipped to its side, so the
    // images' rounded ends stay at the track's ends.
    if (!minImg.isNull()) {
      ctx.save();
      ctx.clipToRect(Rect(track.x(), track.y() - 1, split - track.x(), track.height() + 2));
      ctx.drawImage(minImg, track);
      ctx.restore();
    }
    if (!maxImg.isNull()) {
      ctx.save();
      ctx.clipToRect(Rect(split, track.y() - 1, track.maxX() - split, track.height() + 2));
      ctx.drawImage(maxImg, track);
      ctx.restore();
    }
  } else {
    const Rect bar(track.x() + 1, track.midY() - 2.5, track.width() - 2, 5);
    Path whole;
    whole.addRoundedRect(bar, 2.5);
    ctx.setFillColor(Color::white(0.85));
    ctx.fillPath(whole);
    ctx.save();
    // The same path is filled again, clipped to the left of the thumb's centre, so both parts
    // share the rounded ends.
    ctx.clipToRect(Rect(bar.x(), bar.y(), split - bar.x(), bar.height()));
    ctx.setFillColor(isEnabled() ? Color::rgb(0.2, 0.45, 0.9) : Color::white(0.6));
    ctx.fillPath(whole);
    ctx.restore();
    ctx.setStrokeColor(Color::white(0.45));
    ctx.setLineWidth(0.5);
    ctx.strokePath(whole);
  }
  const Image thumbImg = currentThumbImage();
  if (!thumbImg.isNull()) {
    ctx.drawImage(thumbImg, thumb);
  } else {
    const Rect knob = thumb.insetBy(1, 1);
    ctx.setShadow({0, 1}, 1, Color::black().withAlpha(0.3));
    ctx.setFillColor(isHighlighted() ? Color::white(0.88) : Color::whiteColor());
    ctx.fillEllipse(knob);
    // Cleared before the outline is stroked, or the stroke would cast a shadow too.
    ctx.clearShadow();
    ctx.setStrokeColor(Color::white(0.55));
    ctx.setLineWidth(0.5);
    ctx.strokeEllipse(knob);
  }
}

Size Slider::sizeThatFits(Size size) const {
  const Size t = thumbSize();
  return {std::max(size.width, t.width), std::max(t.height, trackRect().height())};
}

std::string Slider::accessibilityValue() const {
  const std::string set = View::accessibilityValue();
  // A text set on the view wins over the percentage, which counts from the minimum: 3 in 2 to 6
  // reads 25%.
  if (!set.empty()) return set;
  const double range = m_max - m_min;
  const double pct = range > 0 ? (m_value - m_min) / range * 100 : 0;
  return formatText("%d%%", static_cast<int>(std::lround(pct)));
}

uint64_t Slider::accessibilityTraits() const {
  return Control::accessibilityTraits() | AccessibilityTrait::Adjustable;
}

}  // namespace yarvo::platform::ui
