#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "nowplaying/NPUILevelOverlay.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace yarvo {

// The images of one slider look.
struct NPUISliderLook {
  platform::ui::Image thumb;
  platform::ui::Image minimumTrack;
  platform::ui::Image maximumTrack;

  // Puts the images on the slider for its normal state.
  void applyTo(platform::ui::Slider& slider) const;
};

// The volume slider: a slider whose look follows the tri-state mute flag
// (0 off, 1 mixed, 2147483647 on) and a dark variant, that shows a value
// overlay while it slides and sends a double-tap action (the screens mute
// with it). Main thread.
class NPUISlider : public platform::ui::Slider {
 public:
  static constexpr int64_t kMuted = 2147483647;
  static constexpr int64_t kMixed = 1;
  // Two taps closer than this make a double tap.
  static constexpr double kDoubleTapSeconds = 0.2;

  explicit NPUISlider(const platform::ui::Rect& frame = {});
  void awakeFromNib() override;

  // Wires the slider's own overlay actions to its events.
  void addActions();
  // Events 1 (touch down) sets the double-tap action (target held weakly);
  // any other value is ignored.
  void yvAddTarget(platform::ui::ControlAction action, platform::ui::ControlEvents events);

  // Applies the look table's images for the look and the dark flag;
  // nothing when the same pair was applied last.
  void visualize(int64_t look, bool dark);
  void visualize(int64_t look);
  int64_t appliedLook() const { return m_inverted; }
  bool appliedDark() const { return m_dark; }

  // The value overlay: shown and faded in while sliding, faded out and
  // hidden after; its label shows the value.
  void startSlide();
  void stopSlide();
  virtual void updateValueText();
  const std::shared_ptr<platform::ui::View>& levelDisplay() const { return m_overlay.display(); }
  void setLevelDisplay(std::shared_ptr<platform::ui::View> view) { m_overlay.setDisplay(std::move(view)); }
  const std::shared_ptr<platform::ui::Label>& levelText() const { return m_overlay.text(); }
  void setLevelText(std::shared_ptr<platform::ui::Label> label) { m_overlay.setText(std::move(label)); }

  // The look table, shared with the sliders that skin the system volume.
  static NPUISliderLook lookImages(bool small, int64_t look, bool dark);

  void touchesBegan(const platform::ui::Touches& touches, const platform::ui::Event& event) override;
  void touchesEnded(const platform::ui::Touches& touches, const platform::ui::Event& event) override;

 protected:
  NPUISlider(const platform::ui::Rect& frame, bool small);

 private:
  bool m_small;
  NPUILevelOverlay m_overlay;
  std::optional<double> m_lastTouch;
  platform::ui::ControlAction m_doubleClick;
  int64_t m_inverted = kMuted;
  bool m_dark = false;
};

// The small-image variant (Now Playing's seek slider builds on it).
class NPUISmallVolumeSlider : public NPUISlider {
 public:
  explicit NPUISmallVolumeSlider(const platform::ui::Rect& frame = {}) : NPUISlider(frame, true) {}
};

}  // namespace yarvo
