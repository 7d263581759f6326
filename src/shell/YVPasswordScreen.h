#pragma once

#include "platform/ui/ViewController.h"
#include "server/connection/YVPasswordQuest.h"

namespace yarvo {

// The server-password dialog as the shell shows it (YVUIPassword derives
// from it): a screen that the model configures through YVPasswordDialog and
// that carries an active mark while it is pending. The dialog clears the
// mark itself when the user is done or cancels. Main thread only.
class YVPasswordScreen : public platform::ui::ViewController, public YVPasswordDialog {
 public:
  virtual bool isActive() const = 0;
  virtual void setActive(bool active) = 0;
};

}  // namespace yarvo
