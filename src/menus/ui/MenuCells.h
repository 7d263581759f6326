#pragma once

namespace yarvo {

// Registers every kind of menu row under its identifier in the menu cell
// registry (MenuCellRegistry): "SBCellBase", "SBCellImage", "AVCellList",
// "SBSpecialCell", "SBCellVar", "SBCellDual", "SBCellSelection",
// "SBCellSwitch", "SBCellSlider", "SBCellInput". Called by
// registerMenuScreens.
void registerMenuCells();

}  // namespace yarvo
