#pragma once

#include <vector>

#include "gallery_structures.h"

namespace yarvo::gallery {

// The Facebook screens: setup authorized, not authorized and not
// configured, and the mobile site's bar with Create New Post and Now
// Playing.
std::vector<StructureDemo> facebookDemos();

}  // namespace yarvo::gallery
