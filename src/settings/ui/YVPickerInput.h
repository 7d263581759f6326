#pragma once

#include <string>

#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "settings/ui/YVPicker.h"

namespace yarvo {

// A text field whose input is a slide-up picker in place of the keyboard:
// what the time field and the options field share. This platform's text
// fields take no input views, so the field puts its picker into the key
// window itself and posts the four keyboard notifications (with itself as
// object), as if a keyboard of 320 x 260 points came and went at the
// bottom of the key window. Editing begins and ends with the field's own
// delegate questions, asked once each; a picker's Done puts the picker's
// value into the text unless the delegate refuses to return. When the
// field goes while its picker shows, the picker goes without calling
// back. Main thread.
class YVPickerInput : public platform::ui::TextField, public YVPickerDelegate {
 public:
  ~YVPickerInput() override;

  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool canResignFirstResponder() const override;

  bool YVPickerShouldReturn(YVPicker& picker) override;
  void YVPickerDidShow(YVPicker& picker) override;
  void YVPickerWillHide(YVPicker& picker) override;
  // Posts the did-hide notification (0.3 s after will-hide).
  void didHide();

  // The user info of the four notifications for a key window of height h.
  static platform::ui::keyboard::Info willShowInfo(double h);
  static platform::ui::keyboard::Info didShowInfo(double h);
  static platform::ui::keyboard::Info hideInfo(double h);

 protected:
  explicit YVPickerInput(const platform::ui::Rect& frame);
  // The picker of the edit now, or null.
  YVPicker* currentPicker() const { return m_picker; }
  // Whether the field edits with a picker now (else it is a plain field).
  virtual bool usesPicker() const = 0;
  // A new picker for an edit, with this field as its delegate.
  virtual YVPicker* makePicker() = 0;
  // Whether the picker is made before the will-show notification.
  virtual bool makesPickerBeforeNotice() const = 0;
  // The text for the picker's value on Done.
  virtual std::string textForPicker(YVPicker& picker) = 0;

  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  YVPicker* m_picker = nullptr;  // the picker owns itself
  bool m_pickerEditing = false;
};

}  // namespace yarvo
