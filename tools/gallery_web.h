#pragma once

// The gallery's demos of the in-app browser: the browser screen (the
// engine draws no page into an image, so its bars show over an empty
// page), the bookmark sheet with a page offered as a new bookmark, and
// WebApps Setup in its editing mode.

#include <vector>

#include "gallery_structures.h"

namespace yarvo::gallery {

std::vector<StructureDemo> webDemos();

}  // namespace yarvo::gallery
