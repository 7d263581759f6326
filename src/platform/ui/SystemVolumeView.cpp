#include "platform/ui/SystemVolumeView.h"

#include <cmath>

#include "platform/audio/SystemVolume.h"
#include "platform/ui/Slider.h"

namespace yarvo::platform::ui {

namespace {

constexpr double kSliderHeight = 23;

}  // namespace

SystemVolumeView::SystemVolumeView(const Rect& frame) : View(frame), m_slider(std::make_shared<Slider>()) {
  m_slider->setMinimumValue(0);
  m_slider->setMaximumValue(1);
  m_slider->setValue(audio::SystemVolume::volume());
  m_slider->addTarget(ControlAction::make(this, "systemVolumeSlider", [this](Control*, const Event*) { sliderMoved(); }),
                      ControlEvent::ValueChanged);
  addSubview(m_slider);
  layoutSubviews();
  // The observer outlives nothing: it is removed when the view goes, and
  // guarded by the view's life until then.
  std::weak_ptr<const void> life = lifeToken();
  m_observer = audio::SystemVolume::addObserver([this, life](float volume) {
    if (!life.expired()) systemVolumeChanged(volume);
  });
}

SystemVolumeView::~SystemVolumeView() { audio::SystemVolume::removeObserver(m_observer); }

void SystemVolumeView::layoutSubviews() {
  const Rect b = bounds();
  m_slider->setFrame(Rect(0, std::round((b.height() - kSliderHeight) / 2), b.width(), kSliderHeight));
}

void SystemVolumeView::sliderMoved() { audio::SystemVolume::setVolume(static_cast<float>(m_slider->value())); }

void SystemVolumeView::systemVolumeChanged(float volume) {
  // While the finger is on it, the slider shows the finger's value.
  if (m_slider->isTracking()) return;
  m_slider->setValue(volume);
}

}  // namespace yarvo::platform::ui
