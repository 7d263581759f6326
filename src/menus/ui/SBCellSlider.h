#pragma once

#include <memory>
#include <string>

#include "browse/ui/SBCellBase.h"

namespace yarvo {

class NPUISlider;

namespace platform::ui {
class Label;
}

// The slider row: the item's label above a slider between the item's
// "min" and "max" (or its first loop row's, when that is the slider).
// Letting go of the slider sends the "do" action with the value, whole,
// under the name the action's "valtag" gives, and keeps the value as the
// item's "initial". Main thread only.
class SBCellSlider final : public SBCellBase {
 public:
  static constexpr const char* kIdentifier = "SBCellSlider";
  static constexpr double kCellHeight = 89;
  static constexpr int kSliderTag = -8;

  struct SliderFlags {
    bool isSlider = false;   // the item itself is the slider
    bool hasSlider = false;  // the item's first loop row is
  };

  static std::shared_ptr<SBCellSlider> produceCell();
  static double cellHeightForItem(const Value& item, const YVBaseList* list, BVBase& menu);

  explicit SBCellSlider(const std::string& reuseIdentifier = kIdentifier);
  ~SBCellSlider() override;

  void drawItem(const Value& item, const YVBaseList* list, BVBase& menu) override;
  // The finger left the slider: sends the value.
  void doSliderChange();
  std::string accessibilityLabel() const override;

  double cellHeight() const override { return kCellHeight; }
  std::string cellIdentifier() const override { return kIdentifier; }

  platform::ui::Label* label() const { return m_textLabel.get(); }
  NPUISlider* slider() const { return m_slider.get(); }
  const SliderFlags& sliderFlags() const { return m_sliderFlags; }
  float currentValue() const { return m_currentValue; }
  float minValue() const { return m_minValue; }
  float maxValue() const { return m_maxValue; }

 protected:
  void colourOwnViews(const platform::ui::Color& background) override;

 private:
  std::shared_ptr<platform::ui::Label> m_textLabel;
  std::shared_ptr<NPUISlider> m_slider;
  SliderFlags m_sliderFlags;
  float m_currentValue = 0;
  float m_minValue = 0;
  float m_maxValue = 0;
};

}  // namespace yarvo
