#pragma once

#include <functional>
#include <memory>
#include <string>

namespace yarvo {

namespace platform {
class Trackable;
}
namespace platform::ui {
class ViewController;
}

// What a settings row's "detailsClass" names: a class that handles the
// row's switch and opens as the row's detail screen. The names select only
// among the classes registered here (by the classes themselves); a name
// nobody registered makes the row a plain switch row. Main thread only.
struct SettingsDetailsClass {
  // Stores and announces the switch's new position itself
  // (executeSettingWithValue:forVC:, the settings screen being the second).
  std::function<void(bool value, platform::ui::ViewController& settings)> executeSettingWithValue;
  // The detail screen, made with no title and no command; null for none.
  std::function<std::shared_ptr<platform::ui::ViewController>()> makeScreen;
  // For rows with "usePassword": asks for the password, then runs the
  // action or, when it is refused or cancelled, the error action, each on
  // a later turn of the main loop and only while the target lives
  // (queryPasswordForTarget:action:andErrorAction:). Empty: no password.
  std::function<void(const platform::Trackable* target, std::function<void()> action,
                     std::function<void()> errorAction)>
      queryPassword;
};

class SettingsDetailsClasses {
 public:
  static void registerClass(const std::string& name, SettingsDetailsClass details);
  // Null for a name nobody registered (and for the empty name).
  static const SettingsDetailsClass* find(const std::string& name);
  // Forgets every class (tests start from an empty registry).
  static void clear();

  SettingsDetailsClasses() = delete;
};

}  // namespace yarvo
