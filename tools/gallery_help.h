#pragma once

#include <vector>

#include "gallery_structures.h"

namespace yarvo::gallery {

// The help screens: each overlay on its first and its last page, the help
// page, the first-start splash and a text page with its edit menu.
std::vector<StructureDemo> helpDemos();

}  // namespace yarvo::gallery
