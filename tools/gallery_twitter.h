#pragma once

#include <vector>

#include "gallery_structures.h"

namespace yarvo::gallery {

// The Twitter screens: setup signed in and not configured, compose with a
// link, the timeline with music and web rows, and its header asking to
// release.
std::vector<StructureDemo> twitterDemos();

}  // namespace yarvo::gallery
