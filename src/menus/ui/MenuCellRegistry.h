#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

class BVBase;
class SBCellBase;
class YVBaseList;

// The cell classes of menu rows by identifier ("SBCellBase", "SBCellImage",
// ...): each makes its cells and answers the height of a row. Filled where
// the cells are defined (registerMenuCells); a name nobody registered has
// no class. Main thread only.
class MenuCellRegistry {
 public:
  struct CellClass {
    // A new cell for the reuse identifier (produceCell).
    std::function<std::shared_ptr<SBCellBase>(const std::string& identifier)> produceCell;
    // The height of the item's row (cellHeightForItem:fromList:andMenu:).
    std::function<double(const Value& item, const YVBaseList* list, BVBase& menu)> cellHeightForItem;
  };

  // The identifier every other falls back to for its cells.
  static constexpr const char* kBaseCell = "SBCellBase";

  // Registers (or replaces) a class.
  static void registerCell(const std::string& identifier, CellClass cellClass);
  // The class, or null.
  static const CellClass* find(const std::string& identifier);
  static void clear();

  MenuCellRegistry() = delete;
};

}  // namespace yarvo
