#pragma once

// The gallery's demos of the track menus and context menus: an album's
// track menu with its play-all row, the favourites, a server's context
// menu, an older server's with the application's playback entries, one
// under party mode, and a clipboard link's play menu. Their pages come from
// the menu demos' canned server.

#include <optional>
#include <vector>

#include "gallery_structures.h"
#include "platform/foundation/Value.h"

namespace yarvo::gallery {

std::vector<StructureDemo> contextMenuDemos();

// The canned server's reply to a command of these demos; nothing for
// others.
std::optional<Value> contextMenuReply(const Value& command);

}  // namespace yarvo::gallery
