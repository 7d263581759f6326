/*
 * Puts a volume look and a value overlay on the slider inside the system volume view. Touching
 * down shows the overlay, value changes refresh its text, and lifting or cancelling fades it out.
 * Without an inner slider nothing is wired.
 */
#include "nowplaying/NPUIMPSlider.h"

#include "nowplaying/NPUISlider.h"
#include "platform/foundation/Text.h"

namespace yarvo {

using namespace platform::ui;

NPUIMPSlider::NPUIMPSlider(const Rect& frame) : NPUIMPSlider(frame, false) {}

NPUIMPSlider::NPUIMPSlider(const Rect& frame, bool small)
    : SystemVolumeView(frame), m_small(small), m_inverted(NPUISlider::kMuted) {
  m_mySlider = findSubviewOfClass<Slider>();
  // The starting m_inverted has to differ from 0, or this first call would return early and apply
  // no images.
  visualize(0, false);
  if (!m_mySlider) return;
  m_mySlider->addTarget(ControlAction::make(this, "startSlide", &NPUIMPSlider::startSlide), ControlEvent::TouchDown);
  m_mySlider->addTarget(ControlAction::make(this, "stopSlide", &NPUIMPSlider::stopSlide),
                        ControlEvent::TouchUpInside | ControlEvent::TouchUpOutside | ControlEvent::TouchCancel);
  m_mySlider->addTarget(ControlAction::make(this, "updateValueText", &NPUIMPSlider::updateValueText),
                        ControlEvent::ValueChanged);
}

void NPUIMPSlider::visualize(int64_t look) { visualize(look, false); }

void NPUIMPSlider::visualize(int64_t look, bool dark) {
  if (!m_mySlider || (look == m_inverted && dark == m_dark)) return;
  NPUISlider::lookImages(m_small, look, dark).applyTo(*m_mySlider);
  m_inverted = look;
  m_dark = dark;
}

void NPUIMPSlider::startSlide() {
  m_overlay.fadeIn();
  // Fills the label at once, without waiting for the first value change.
  updateValueText();
}

void NPUIMPSlider::stopSlide() { m_overlay.fadeOut(); }

void NPUIMPSlider::updateValueText() {
  if (!m_mySlider) return;
  const double max = m_mySlider->maximumValue();
  // The test avoids dividing by a zero maximum; 0.25 of a maximum of 1 shows "25".
  m_overlay.showValue(platform::formatText("%1.0f", max > 0 ? m_mySlider->value() / max * 100 : 0.0));
}

}  // namespace yarvo
