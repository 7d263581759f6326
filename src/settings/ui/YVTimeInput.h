#pragma once

#include "settings/ui/YVPickerInput.h"
#include "settings/ui/YVTimePicker.h"

namespace yarvo {

// A text field for a time of day: with isTimePicker set, editing opens a
// time picker (minute interval 5) on the field's time, and Done writes the
// picked time in the user's short time style; otherwise it edits with the
// keyboard like any field. A text that is no time opens the picker on the
// time now. Main thread.
class YVTimeInput final : public YVPickerInput {
 public:
  explicit YVTimeInput(const platform::ui::Rect& frame = {});

  bool isTimePicker() const { return m_isTimePicker; }
  void setIsTimePicker(bool on) { m_isTimePicker = on; }
  // The picker of the edit now, or null.
  YVTimePicker* picker() const { return static_cast<YVTimePicker*>(currentPicker()); }

 protected:
  bool usesPicker() const override { return m_isTimePicker; }
  YVPicker* makePicker() override;
  bool makesPickerBeforeNotice() const override { return false; }
  std::string textForPicker(YVPicker& picker) override;

 private:
  bool m_isTimePicker = false;
};

}  // namespace yarvo
