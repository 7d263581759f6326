#pragma once

// The gallery's demos of the kinds of menu row: artwork rows with one to
// three lines, two-line rows, big pictures, links and radio choices, the
// setting rows (choices, switches, sliders, text entries), and a track
// list's play-all row with its track numbers. Their menus come from canned
// server replies, their covers from the browse demos' library.

#include <vector>

#include "gallery_structures.h"

namespace yarvo::gallery {

std::vector<StructureDemo> cellDemos();

}  // namespace yarvo::gallery
