/*
 * Builds a picker around one date picker and starts its slide from the key window's bottom edge.
 * The setters load the view first, while date() doesn't load it and answers 0 until then.
 */
#include "settings/ui/YVTimePicker.h"

#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/View.h"

namespace yarvo {

using namespace platform::ui;

void YVTimePicker::loadView() {
  // The "TimePicker" layout.
  m_picker = std::make_shared<DatePicker>(Rect(0, 0, 320, PickerView::kHeight));
  buildLayout(m_picker);
}

YVTimePicker* YVTimePicker::initWithDate(double date, int /*mode*/) {
  auto picker = std::make_shared<YVTimePicker>();
  // loadView creates m_picker, so the view must load before the two calls below use it.
  picker->view();
  picker->m_picker->setTimeZone(std::string());
  picker->m_picker->setDate(date, false);
  picker->start({0, keyWindowHeight()});
  return picker.get();
}

double YVTimePicker::date() const { return m_picker ? m_picker->date() : 0; }

void YVTimePicker::setDate(double date) {
  view();
  m_picker->setDate(date, true);
  m_picker->setNeedsLayout();
}

}  // namespace yarvo
