/*
 * Chooses the picker's form from the options: an object opens as a dictionary, anything else as an
 * array.
 */
#include "settings/ui/YVOptionsInput.h"

namespace yarvo {

YVOptionsInput::YVOptionsInput(const platform::ui::Rect& frame) : YVPickerInput(frame) {}

YVOptionsPicker* YVOptionsInput::_createPicker() {
  YVOptionsPicker* p = m_options.is_object() ? YVOptionsPicker::initWithDictionary(m_options)
                                              : YVOptionsPicker::initWithArray(m_options);
  p->setDelegate(this);
  return p;
}

std::string YVOptionsInput::textForPicker(YVPicker& picker) {
  // The cast relies on makePicker creating only options pickers; no selection gives an empty text.
  return static_cast<YVOptionsPicker&>(picker).value().value_or(std::string());
}

}  // namespace yarvo
