#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "shell/ScreenRequest.h"

namespace yarvo {

namespace platform::ui {
class ViewController;
}

// Which registered screen opens a home-menu item, and with what: a node
// item opens "BVMenu" listing its nodes, a built-in item (type 128) the
// screen class it names, a server item "BVMenu" for its "go" action.
class MenuItemScreens {
 public:
  struct Choice {
    std::string screenClass;
    ScreenRequest request;
  };
  // Nothing for anything but a dictionary, a built-in item without a
  // class, or a server item without an "actions" dictionary.
  static std::optional<Choice> choiceFor(const Value& item);
  // The screen of the choice from the registry; null when none is
  // registered or it made none.
  static std::shared_ptr<platform::ui::ViewController> makeScreen(const Choice& choice);

  MenuItemScreens() = delete;
};

}  // namespace yarvo
