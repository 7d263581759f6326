#pragma once

#include <cstdint>
#include <memory>

#include "nowplaying/NPUILevelOverlay.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SystemVolumeView.h"

namespace yarvo {

// The system volume view skinned as a volume slider (the device's own
// player's volume): its inner slider takes the looks of NPUISlider (the
// tri-state mute flag, the dark variant) and shows the value overlay, as a
// percentage, while it moves. It has no double tap. Main thread.
class NPUIMPSlider : public platform::ui::SystemVolumeView {
 public:
  explicit NPUIMPSlider(const platform::ui::Rect& frame = {});

  // The inner slider found at creation; null when the view had none.
  platform::ui::Slider* slider() const { return m_mySlider; }

  // Applies the look table's images to the inner slider; nothing when the
  // same look and dark flag were applied last, or without inner slider.
  void visualize(int64_t look, bool dark);
  void visualize(int64_t look);
  int64_t appliedLook() const { return m_inverted; }
  bool appliedDark() const { return m_dark; }

  void startSlide();
  void stopSlide();
  // The value as a percentage of the maximum, "%1.0f".
  void updateValueText();
  const std::shared_ptr<platform::ui::View>& levelDisplay() const { return m_overlay.display(); }
  void setLevelDisplay(std::shared_ptr<platform::ui::View> view) { m_overlay.setDisplay(std::move(view)); }
  const std::shared_ptr<platform::ui::Label>& levelText() const { return m_overlay.text(); }
  void setLevelText(std::shared_ptr<platform::ui::Label> label) { m_overlay.setText(std::move(label)); }

 protected:
  NPUIMPSlider(const platform::ui::Rect& frame, bool small);

 private:
  bool m_small;
  platform::ui::Slider* m_mySlider = nullptr;  // owned by the view's tree
  NPUILevelOverlay m_overlay;
  int64_t m_inverted;
  bool m_dark = false;
};

// The small-image variant (the device's own row of the Multi Player page).
class NPUISmallMPVolumeSlider : public NPUIMPSlider {
 public:
  explicit NPUISmallMPVolumeSlider(const platform::ui::Rect& frame = {}) : NPUIMPSlider(frame, true) {}
};

}  // namespace yarvo
