#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "shell/ScreenRequest.h"

namespace yarvo {

namespace platform::ui {
class ViewController;
}

// The screens and layouts the application can make, by name. Built-in
// menu items name their screen class ("BVAlbums", "BVSettings"); node and
// server items open "BVMenu"; the shell loads its layouts ("NPMainWindow",
// "Spinner", "PasswordQuest", ...) by name. Each screens library fills the
// registry from one registration function that the application calls once
// at start-up. A name nobody registered answers null: the screen or layout
// cannot be made, and the caller goes on without it. Names that come from
// outside select only among these entries. Main thread only.
class ScreenRegistry {
 public:
  using ScreenFactory = std::function<std::shared_ptr<platform::ui::ViewController>(const ScreenRequest&)>;

  // Registers (or replaces) the factory of a screen class.
  static void registerScreen(const std::string& className, ScreenFactory factory);
  static bool hasScreen(const std::string& className);
  // A new screen from the class's factory; null when the class is not
  // registered or its factory made nothing.
  static std::shared_ptr<platform::ui::ViewController> makeScreen(const std::string& className,
                                                                  const ScreenRequest& request);

  // Layouts: a factory of a result type T from arguments Args. The types
  // of a layout are fixed by its name (ShellLayouts.h lists those the
  // shell loads); loading with other types answers null and logs.
  template <class T, class... Args>
  static void registerLayout(const std::string& name, std::function<std::shared_ptr<T>(Args...)> factory) {
    putLayout(name, std::any(std::move(factory)));
  }
  template <class T, class... Args>
  static std::shared_ptr<T> loadLayout(const std::string& name, Args... args) {
    using Factory = std::function<std::shared_ptr<T>(Args...)>;
    const std::any* entry = findLayout(name);
    if (!entry) return nullptr;
    const Factory* factory = std::any_cast<Factory>(entry);
    if (!factory) {
      layoutTypeMismatch(name);
      return nullptr;
    }
    // The factory may register layouts meanwhile; call a copy.
    const Factory call = *factory;
    return call ? call(std::move(args)...) : nullptr;
  }
  static bool hasLayout(const std::string& name);

  // Forgets every screen and layout (tests start from an empty registry).
  static void clear();

  ScreenRegistry() = delete;

 private:
  static void putLayout(const std::string& name, std::any factory);
  static const std::any* findLayout(const std::string& name);
  static void layoutTypeMismatch(const std::string& name);
};

}  // namespace yarvo
