#pragma once

// The gallery's demos of the shell: the tab-bar main menu with its More
// list and Now Playing button, a node menu in the shell's plain stand-in,
// and the tablet's container with its side menu. Their tabs are the
// application's own items with the drawn icons; the screens behind them
// are plain lists made here.

#include <vector>

#include "gallery_structures.h"

namespace yarvo::gallery {

std::vector<StructureDemo> shellDemos();

}  // namespace yarvo::gallery
