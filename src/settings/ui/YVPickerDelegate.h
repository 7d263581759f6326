#pragma once

namespace yarvo {

class YVPicker;

// What a slide-up picker tells the object it serves. A delegate is held
// weakly; one that goes while its picker is still shown clears the
// picker's delegate first (the picker fields do so).
class YVPickerDelegate {
 public:
  virtual ~YVPickerDelegate() = default;
  // The Done button was tapped. The picker ignores the answer; a delegate
  // that is not a text field takes the value and calls dismissMe itself
  // when it accepts it.
  virtual bool YVPickerShouldReturn(YVPicker& picker) = 0;
  // 0.5 s after the picker was made, when it has slid in.
  virtual void YVPickerDidShow(YVPicker& picker) { (void)picker; }
  // At the start of the picker's dismissMe.
  virtual void YVPickerWillHide(YVPicker& picker) { (void)picker; }
};

}  // namespace yarvo
