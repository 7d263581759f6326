#pragma once

#include <map>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace yarvo::platform::ui {

// A horizontal slider: a thumb on a track between a minimum and a maximum
// value. A drag that starts on the thumb moves it; the value follows the
// thumb and ValueChanged goes out on every move (continuous, the default)
// or once at the end. A tap elsewhere on the track sends the touch events
// but leaves the value alone. The part of the track left of the thumb
// shows the minimum track image, the part right of it the maximum track
// image; without images a plain track and a round thumb are drawn. An
// adjustable accessibility element whose value is the percentage.
// Main thread.
class Slider : public Control {
 public:
  explicit Slider(const Rect& frame = {});

  double value() const { return m_value; }
  // Clamped to the range; no ValueChanged is sent for a value set here.
  virtual void setValue(double value, bool animated = false);
  double minimumValue() const { return m_min; }
  void setMinimumValue(double v);
  double maximumValue() const { return m_max; }
  void setMaximumValue(double v);
  bool isContinuous() const { return m_continuous; }
  void setContinuous(bool on) { m_continuous = on; }

  void setThumbImage(const Image& image, unsigned state);
  Image thumbImageForState(unsigned state) const;
  void setMinimumTrackImage(const Image& image, unsigned state);
  Image minimumTrackImageForState(unsigned state) const;
  void setMaximumTrackImage(const Image& image, unsigned state);
  Image maximumTrackImageForState(unsigned state) const;
  Image currentThumbImage() const { return thumbImageForState(state()); }
  Image currentMinimumTrackImage() const { return minimumTrackImageForState(state()); }
  Image currentMaximumTrackImage() const { return maximumTrackImageForState(state()); }

  // Where the track and the thumb are drawn now, in bounds coordinates.
  Rect trackRect() const;
  Rect thumbRect() const;

  void drawRect(DrawContext& context, const Rect& rect) override;
  Size sizeThatFits(Size size) const override;
  std::string accessibilityValue() const override;
  uint64_t accessibilityTraits() const override;

 protected:
  bool beginTracking(const Touch& touch, const Event& event) override;
  bool continueTracking(const Touch& touch, const Event& event) override;
  void endTracking(const Touch* touch, const Event* event) override;

 private:
  Size thumbSize() const;
  double valueForThumbCenter(double x) const;
  static Image pick(const std::map<unsigned, Image>& images, unsigned state);

  double m_value = 0;
  double m_min = 0;
  double m_max = 1;
  bool m_continuous = true;
  std::map<unsigned, Image> m_thumbs;
  std::map<unsigned, Image> m_minTracks;
  std::map<unsigned, Image> m_maxTracks;
  bool m_draggingThumb = false;
  double m_grabOffset = 0;
  double m_valueAtStart = 0;
};

}  // namespace yarvo::platform::ui
