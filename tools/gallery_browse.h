#pragma once

// The gallery's demos of the browse screens: the root Albums screen with
// covers and its index, an artist's albums with "All Songs", New Music, a
// failed load's banner, the cache-progress overlay of a master that loads,
// and the dark style inside a Now Playing page. Their lists come from a
// canned library through the lists' loader factory, their covers are drawn
// here.

#include <vector>

#include "gallery_structures.h"
#include "platform/foundation/Value.h"

namespace yarvo::gallery {

std::vector<StructureDemo> browseDemos();

// The canned library's album number i (ids from 1), and its covers in the
// artwork memory cache.
Value browseAlbum(int i);
void cacheBrowseCovers();
// Lets the lists' pages arrive and their sorts hand back before the
// screen on top of the navigation root is drawn, with the covers cached.
void settleBrowse(platform::ui::Window& window, platform::ui::ViewController& root);

}  // namespace yarvo::gallery
