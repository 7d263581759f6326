/*
 * Keeps one shared table from details-class names to their handlers; a later registration under
 * the same name replaces the earlier one.
 */
#include "settings/ui/screens/SettingsDetailsClasses.h"

#include <map>

namespace yarvo {

namespace {

std::map<std::string, SettingsDetailsClass>& classes() {
  static auto* table = new std::map<std::string, SettingsDetailsClass>;
  return *table;
}

}  // namespace

void SettingsDetailsClasses::registerClass(const std::string& name, SettingsDetailsClass details) {
  classes()[name] = std::move(details);
}

const SettingsDetailsClass* SettingsDetailsClasses::find(const std::string& name) {
  const auto it = classes().find(name);
  // The pointer stays good while other names are registered and dangles after clear().
  return it == classes().end() ? nullptr : &it->second;
}

void SettingsDetailsClasses::clear() { classes().clear(); }

}  // namespace yarvo
