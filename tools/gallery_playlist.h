#pragma once

// The gallery's demos of Now Playing's Playlist page and its save dialog:
// 60 tracks with the current one marked, 250 tracks with headers and the
// index, edit mode with checks and the toolbar, and the dialog plain, with
// a name clash and with the error. The page gets its pages of tracks here,
// as its loader would hand them over.

#include <vector>

#include "gallery_structures.h"

namespace yarvo::gallery {

std::vector<StructureDemo> playlistDemos();

}  // namespace yarvo::gallery
