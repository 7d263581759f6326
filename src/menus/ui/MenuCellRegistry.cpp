/*
 * Keeps one process-wide table from identifier to cell class, filled by registration and read by
 * lookups that never add entries.
 */
#include "menus/ui/MenuCellRegistry.h"

#include <map>

namespace yarvo {

namespace {

std::map<std::string, MenuCellRegistry::CellClass>& classes() {
  static std::map<std::string, MenuCellRegistry::CellClass> table;
  return table;
}

}  // namespace

void MenuCellRegistry::registerCell(const std::string& identifier, CellClass cellClass) {
  classes()[identifier] = std::move(cellClass);
}

// The pointer stays valid until clear; registering the identifier again changes the class it
// points to.
const MenuCellRegistry::CellClass* MenuCellRegistry::find(const std::string& identifier) {
  const auto it = classes().find(identifier);
  return it == classes().end() ? nullptr : &it->second;
}

void MenuCellRegistry::clear() { classes().clear(); }

}  // namespace yarvo
