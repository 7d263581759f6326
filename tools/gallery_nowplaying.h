#pragma once

// The gallery's demos of the Now Playing screen: portrait with a track, its
// cover and a sync group; landscape with the overlay; the power-off-all
// sheet. The players are made here, without a server, and the cover is
// drawn here and handed to the screen as its image request would.

#include <vector>

#include "gallery_structures.h"

namespace yarvo::gallery {

std::vector<StructureDemo> nowPlayingDemos();

}  // namespace yarvo::gallery
