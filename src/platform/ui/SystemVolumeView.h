#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/View.h"

namespace yarvo::platform::ui {

class Slider;

// The system volume as a view: it holds a slider bound to the desktop's
// output volume (platform::audio::SystemVolume): moving the slider sets the
// volume, and a change made elsewhere (the desktop's volume keys, another
// program) moves the slider. The slider fills the view's width and sits in
// its vertical middle; screens skin it (its images and its events are
// theirs to add to). A phone's view can also offer a button that picks the
// audio route; a desktop has no route to pick, so none is shown.
// Main thread.
class SystemVolumeView : public View {
 public:
  explicit SystemVolumeView(const Rect& frame = {});
  ~SystemVolumeView() override;

  // The inner slider, 0 to 1; owned by this view.
  Slider* slider() const { return m_slider.get(); }
  bool showsVolumeSlider() const { return true; }
  bool showsRouteButton() const { return false; }

  void layoutSubviews() override;

 private:
  void sliderMoved();
  void systemVolumeChanged(float volume);

  std::shared_ptr<Slider> m_slider;
  uint64_t m_observer = 0;
};

}  // namespace yarvo::platform::ui
