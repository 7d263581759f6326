#pragma once

// The gallery's demos of the browse screens: the root Albums screen with
// covers and its index, an artist's albums with "All Songs", New Music, a
// failed load's banner, the cache-progress overlay of a master that loads,
// and the dark style inside a Now Playing page. Their lists come from a
// canned library through the lists' loader factory, their covers are drawn
// here.

#include <vector>

#include "gallery_structures.h"

namespace yarvo::gallery {

std::vector<StructureDemo> browseDemos();

}  // namespace yarvo::gallery
