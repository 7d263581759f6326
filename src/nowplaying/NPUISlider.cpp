/*
 * Swaps slider images by mute state, runs the value overlay and detects double taps. Construction
 * goes through awakeFromNib, which puts on the plain look and wires the slider's own events: touch
 * down fades the overlay in, a value change rewrites its text, and a lift or cancel fades it out.
 * Double taps take a separate path through the raw touch handlers, which share the time of the
 * last lift.
 */
#include "nowplaying/NPUISlider.h"

#include <map>
#include <string>

#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// Loaded once and shared by every slider: thumbs as they are, tracks
// stretchable with a left cap of 10 and no top cap.
Image sliderImage(const std::string& name, bool track) {
  // The key is the name alone, so a name has to serve as a thumb or as a track, not both: the
  // first request decides whether the stored image is stretchable.
  static std::map<std::string, Image> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  Image img = Image::named(name);
  if (track) img = img.stretchableImage(10, 0);
  cache.emplace(name, img);
  return img;
}

}  // namespace

void NPUISliderLook::applyTo(Slider& slider) const {
  slider.setThumbImage(thumb, ControlState::Normal);
  slider.setMinimumTrackImage(minimumTrack, ControlState::Normal);
  slider.setMaximumTrackImage(maximumTrack, ControlState::Normal);
}

NPUISliderLook NPUISlider::lookImages(bool small, int64_t look, bool dark) {
  auto t = [](const char* n) { return sliderImage(n, true); };
  auto h = [](const char* n) { return sliderImage(n, false); };
  if (small) {
    // Small sliders have no mixed look: 1 falls through to the ordinary images below.
    if (look == kMuted) return {h("HandleMute.png"), t("slider_smallwhite_inv.png"), t("slider_smallwhite_inv.png")};
    return {h("Handle.png"), t(dark ? "slider_smallblue_inv.png" : "slider_smallblue.png"), t("slider_smallwhite.png")};
  }
  if (look == kMixed) return {h("HandleHalfMuteGr.png"), t("slider_white_inverted.png"), t("slider_white.png")};
  if (look == kMuted) return {h("HandleMuteGr.png"), t("slider_white_inverted.png"), t("slider_white_inverted.png")};
  return {h("HandleGr.png"), t(dark ? "slider_blue_inverted.png" : "slider_blue.png"), t("slider_white.png")};
}

NPUISlider::NPUISlider(const Rect& frame) : NPUISlider(frame, false) {}

NPUISlider::NPUISlider(const Rect& frame, bool small) : Slider(frame), m_small(small) {
  m_doubleClick = ControlAction();
  awakeFromNib();
}

void NPUISlider::awakeFromNib() {
  // Marked as showing the muted look, so that look 0 is applied for real.
  m_inverted = kMuted;
  m_dark = false;
  visualize(0, false);
  addActions();
  m_lastTouch.reset();
}

void NPUISlider::addActions() {
  addTarget(ControlAction::make(this, "startSlide", &NPUISlider::startSlide), ControlEvent::TouchDown);
  addTarget(ControlAction::make(this, "stopSlide", &NPUISlider::stopSlide),
            ControlEvent::TouchUpInside | ControlEvent::TouchUpOutside | ControlEvent::TouchCancel);
  // The lambda makes a virtual call, so a subclass's updateValueText runs when the value changes.
  addTarget(ControlAction::make(this, "updateValueText", [this](Control*, const Event*) { updateValueText(); }),
            ControlEvent::ValueChanged);
}

void NPUISlider::yvAddTarget(ControlAction action, ControlEvents events) {
  if (events == ControlEvent::TouchDown) m_doubleClick = std::move(action);
}

void NPUISlider::visualize(int64_t look) { visualize(look, false); }

void NPUISlider::visualize(int64_t look, bool dark) {
  if (look == m_inverted && dark == m_dark) return;
  lookImages(m_small, look, dark).applyTo(*this);
  m_inverted = look;
  m_dark = dark;
}

void NPUISlider::startSlide() {
  m_overlay.fadeIn();
  updateValueText();
}

void NPUISlider::stopSlide() { m_overlay.fadeOut(); }

void NPUISlider::updateValueText() {
  m_overlay.showValue(platform::formatText("%1.0f", value()));
}

void NPUISlider::touchesBegan(const Touches& touches, const Event& event) {
  Slider::touchesBegan(touches, event);
  const double now = platform::Scheduler::main().now();
  // The gap runs from the last lift to this touch down: a lift at 10.00 s and a touch at 10.15 s
  // fire the action, while a touch at 10.25 s clears the mark instead. A negative gap, from a
  // clock set back, doesn't count.
  if (m_lastTouch && now - *m_lastTouch < kDoubleTapSeconds && now - *m_lastTouch >= 0) {
    m_doubleClick(this, &event);
  } else {
    m_lastTouch.reset();
  }
}

void NPUISlider::touchesEnded(const Touches& touches, const Event& event) {
  Slider::touchesEnded(touches, event);
  if (touches.empty()) return;
  const Point p = touches.front()->locationInView(this);
  const Rect b = bounds();
  // A lift outside the bounds sets no new mark, so dragging off the slider doesn't start a double
  // tap. The edges count as inside.
  if (p.x >= 0 && p.x <= b.width() && p.y >= 0 && p.y <= b.height()) {
    m_lastTouch = platform::Scheduler::main().now();
  }
}

}  // namespace yarvo
