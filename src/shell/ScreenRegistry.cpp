#include "shell/ScreenRegistry.h"

#include <map>

#include "platform/foundation/Log.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

namespace {

struct Tables {
  std::map<std::string, ScreenRegistry::ScreenFactory> screens;
  std::map<std::string, std::any> layouts;
};

Tables& tables() {
  static Tables t;
  return t;
}

}  // namespace

void ScreenRegistry::registerScreen(const std::string& className, ScreenFactory factory) {
  if (!factory) return;
  tables().screens[className] = std::move(factory);
}

bool ScreenRegistry::hasScreen(const std::string& className) { return tables().screens.contains(className); }

std::shared_ptr<platform::ui::ViewController> ScreenRegistry::makeScreen(const std::string& className,
                                                                         const ScreenRequest& request) {
  auto it = tables().screens.find(className);
  if (it == tables().screens.end()) return nullptr;
  // The factory may register further screens; call a copy.
  const ScreenFactory factory = it->second;
  return factory(request);
}

void ScreenRegistry::putLayout(const std::string& name, std::any factory) {
  tables().layouts[name] = std::move(factory);
}

const std::any* ScreenRegistry::findLayout(const std::string& name) {
  auto it = tables().layouts.find(name);
  return it == tables().layouts.end() ? nullptr : &it->second;
}

bool ScreenRegistry::hasLayout(const std::string& name) { return tables().layouts.contains(name); }

void ScreenRegistry::layoutTypeMismatch(const std::string& name) {
  platform::logLine("Layout " + name + " was registered with other types than it is loaded with");
}

void ScreenRegistry::clear() {
  tables().screens.clear();
  tables().layouts.clear();
}

}  // namespace yarvo
