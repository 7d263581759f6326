#pragma once

// The gallery's demos of the library screens: the root Artists screen with
// "All Albums" and its index, an album's tracks with the cover row, a
// playlist's tracks, search results, and the music folder (its root and a
// folder of tracks). Their lists come from a canned library through the
// lists' loader factory.

#include <vector>

#include "gallery_structures.h"

namespace yarvo::gallery {

std::vector<StructureDemo> libraryDemos();

}  // namespace yarvo::gallery
