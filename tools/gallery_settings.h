#pragma once

// The gallery's demos of the settings screens: the settings screen (its
// switches, and its additional servers), the party-mode password prompt,
// the party-mode screen with hidden items, the player settings (light, and
// dark inside a Now Playing page), a server's settings during a rescan, and
// the server password dialog.

#include <vector>

#include "gallery_structures.h"
#include "platform/foundation/Value.h"

namespace yarvo::gallery {

std::vector<StructureDemo> settingsDemos();
// The menu table the settings pages' party mode hides items of (the
// gallery's shell answers it).
Value demoMenuTable();

}  // namespace yarvo::gallery
