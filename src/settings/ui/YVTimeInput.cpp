/*
 * Turns the field's text into the picker's starting time and the picked time back into text, using
 * YVTimeFormatter both ways.
 */
#include "settings/ui/YVTimeInput.h"

#include <ctime>

#include "platform/ui/DatePicker.h"
#include "server/YVTimeFormatter.h"

namespace yarvo {

YVTimeInput::YVTimeInput(const platform::ui::Rect& frame) : YVPickerInput(frame) {}

YVPicker* YVTimeInput::makePicker() {
  const double date = YVTimeFormatter::dateFromString(text()).value_or(static_cast<double>(std::time(nullptr)));
  YVTimePicker* p = YVTimePicker::initWithDate(date, 0);
  p->setDelegate(this);
  p->picker()->setMinuteInterval(5);
  p->picker()->layoutIfNeeded();
  return p;
}

std::string YVTimeInput::textForPicker(YVPicker& picker) {
  // The cast relies on makePicker making nothing but a YVTimePicker.
  return YVTimeFormatter::stringFromDate(static_cast<YVTimePicker&>(picker).date());
}

}  // namespace yarvo
