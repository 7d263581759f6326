#pragma once

// The gallery's demos of the Multi Player page: two sync groups of the
// current server, a player waiting for a server and another server with
// its players; edit mode with checked players; each picker. The servers
// answer nothing (nothing listens at their addresses); the players are
// made here.

#include <vector>

#include "gallery_structures.h"

namespace yarvo::gallery {

std::vector<StructureDemo> multiPlayerDemos();

}  // namespace yarvo::gallery
