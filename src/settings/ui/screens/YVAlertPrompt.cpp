/*
 * Sets up an alert with a secure text field and acts as that field's delegate, so Return reaches
 * textFieldShouldReturn and closes the alert with the OK index.
 */
#include "settings/ui/screens/YVAlertPrompt.h"

#include "settings/ui/screens/SettingsTables.h"

namespace yarvo {

using namespace platform::ui;

YVAlertPrompt::YVAlertPrompt(const std::string& title, const std::string& message,
                             const std::string& cancelButtonTitle, const std::string& okButtonTitle)
    : AlertView(title, message, cancelButtonTitle, {okButtonTitle}) {
  // The style brings the field that adoptField looks up, so it is set first.
  setAlertViewStyle(AlertViewStyle::SecureTextInput);
  adoptField();
}

void YVAlertPrompt::adoptField() {
  TextField* field = textField();
  if (!field) return;
  field->setBorderStyle(TextBorderStyle::Bezel);
  field->setContentVerticalAlignment(ContentVerticalAlignment::Center);
  settings::configureEntryField(*field, KeyboardType::Default, true);
  field->setDelegate(this);
}

std::string YVAlertPrompt::enteredText() const {
  TextField* field = textField();
  return field ? field->text() : std::string();
}

bool YVAlertPrompt::textFieldShouldReturn(TextField& field) {
  // Dismissing may release the alert's last owner; this reference keeps it alive until the method
  // returns.
  auto keep = weak_from_this().lock();
  field.resignFirstResponder();
  dismissWithClickedButtonIndex(kOkButtonIndex, true);
  return true;
}

}  // namespace yarvo
