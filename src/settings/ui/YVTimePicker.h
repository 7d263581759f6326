#pragma once

#include "settings/ui/YVPicker.h"

namespace yarvo {

namespace platform::ui {
class DatePicker;
}

// The slide-up time picker (layout "TimePicker"): a Done bar over a
// time-of-day date picker whose minute interval its user sets. It slides
// up to the bottom of the key window. Main thread.
class YVTimePicker final : public YVPicker {
 public:
  // Makes the picker (it keeps itself; see YVPicker) with the date shown,
  // in the system's time zone. The mode is not used: the layout's is.
  static YVTimePicker* initWithDate(double date, int mode);

  std::string NIBName() const override { return "TimePicker"; }
  double date() const;
  // Animated; the picker lays itself out again.
  void setDate(double date);
  platform::ui::DatePicker* picker() const { return m_picker.get(); }

  void loadView() override;

 private:
  std::shared_ptr<platform::ui::DatePicker> m_picker;
};

}  // namespace yarvo
