#pragma once

// The gallery's demos of the menu screens: a node menu of the home menu
// with its icons, a long server menu with its letters, a text page, the
// error row of a reply without rows, a set-up window, and a menu inside a
// Now Playing page. Their pages come from canned server replies through the
// lists' loader factory.

#include <vector>

#include "gallery_structures.h"

namespace yarvo::gallery {

std::vector<StructureDemo> menuDemos();

}  // namespace yarvo::gallery
