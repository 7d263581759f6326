#pragma once

#include <memory>
#include <string>

#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

namespace yarvo {

// An alert that asks for one secret: a secure text field under the title,
// the cancel button (index 0) and the OK button (index 1). Return in the
// field closes the alert as OK would. Main thread only.
class YVAlertPrompt final : public platform::ui::AlertView, public platform::ui::TextFieldDelegate {
 public:
  static constexpr int kOkButtonIndex = 1;

  YVAlertPrompt(const std::string& title, const std::string& message, const std::string& cancelButtonTitle,
                const std::string& okButtonTitle);
  // initWithTitle:message:delegate:cancelButtonTitle:okButtonTitle:
  template <class D>
  static std::shared_ptr<YVAlertPrompt> initWithTitle(const std::string& title, const std::string& message, D* delegate,
                                                      const std::string& cancelButtonTitle,
                                                      const std::string& okButtonTitle) {
    auto prompt = std::make_shared<YVAlertPrompt>(title, message, cancelButtonTitle, okButtonTitle);
    prompt->setDelegate(delegate);
    return prompt;
  }

  platform::ui::TextField* textField() const { return textFieldAtIndex(0); }
  // The field's text now.
  std::string enteredText() const;

  bool textFieldShouldReturn(platform::ui::TextField& field) override;

 private:
  void adoptField();
};

}  // namespace yarvo
