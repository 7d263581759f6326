#pragma once

// The gallery's demos of the settings screens: the settings screen (its
// switches, and its additional servers), the party-mode password prompt,
// the party-mode screen with hidden items, the player settings (light, and
// dark inside a Now Playing page), a server's settings during a rescan, and
// the server password dialog.

#include <vector>

#include "gallery_structures.h"

namespace yarvo::gallery {

std::vector<StructureDemo> settingsDemos();

}  // namespace yarvo::gallery
