/*
 * Fills the cell registry by turning each listed cell type into a pair of callbacks, so that rows
 * can be made and measured by identifier alone.
 */
#include "menus/ui/MenuCells.h"

#include <memory>
#include <string>

#include "browse/ui/AVCellList.h"
#include "browse/ui/SBCellBase.h"
#include "browse/ui/SBCellImage.h"
#include "menus/ui/MenuCellRegistry.h"
#include "menus/ui/SBCellDual.h"
#include "menus/ui/SBCellInput.h"
#include "menus/ui/SBCellSelection.h"
#include "menus/ui/SBCellSlider.h"
#include "menus/ui/SBCellSwitch.h"
#include "menus/ui/SBCellVar.h"
#include "menus/ui/SBSpecialCell.h"

namespace yarvo {

namespace {

// Kind must offer a static kIdentifier, produceCell and cellHeightForItem. The lambda ignores the
// identifier it is given, so Kind::produceCell alone decides the cell's reuse identifier.
template <class Kind>
void registerKind() {
  MenuCellRegistry::registerCell(
      Kind::kIdentifier,
      {[](const std::string&) -> std::shared_ptr<SBCellBase> { return Kind::produceCell(); }, &Kind::cellHeightForItem});
}

}  // namespace

void registerMenuCells() {
  registerKind<SBCellBase>();
  registerKind<SBCellImage>();
  registerKind<AVCellList>();
  registerKind<SBSpecialCell>();
  registerKind<SBCellVar>();
  registerKind<SBCellDual>();
  registerKind<SBCellSelection>();
  registerKind<SBCellSwitch>();
  registerKind<SBCellSlider>();
  registerKind<SBCellInput>();
}

}  // namespace yarvo
