#pragma once

#include "platform/foundation/Value.h"
#include "settings/ui/YVOptionsPicker.h"
#include "settings/ui/YVPickerInput.h"

namespace yarvo {

// A text field for one value out of a fixed list: every edit opens a new
// options picker over the options (a list of texts, or a dictionary of
// key to title), on its first row, and Done writes the picked value (the
// key of a dictionary) into the text. Main thread.
class YVOptionsInput final : public YVPickerInput {
 public:
  explicit YVOptionsInput(const platform::ui::Rect& frame = {});

  const Value& options() const { return m_options; }
  void setOptions(const Value& options) { m_options = options; }
  // The picker of the edit now, or null.
  YVOptionsPicker* picker() const { return static_cast<YVOptionsPicker*>(currentPicker()); }

 protected:
  bool usesPicker() const override { return true; }
  YVPicker* makePicker() override { return _createPicker(); }
  bool makesPickerBeforeNotice() const override { return true; }
  std::string textForPicker(YVPicker& picker) override;

 private:
  YVOptionsPicker* _createPicker();
  Value m_options;
};

}  // namespace yarvo
