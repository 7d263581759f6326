#pragma once

#include <memory>
#include <optional>
#include <string>

#include "menus/ui/BVContextMenu.h"
#include "platform/foundation/Value.h"

namespace yarvo {

// The context menu of an entry of the current playlist (Now Playing): the
// server menu of its command, with entries made from the track: share it
// and look it up (on top), and, after the server's entries, "Search for"
// its title, artist and album on a server with global search, and the
// album review, album credits and biography where the server's string
// table names those plugins. Main thread only.
class BVPlaylistItemContextMenu : public BVContextMenu {
 public:
  static std::shared_ptr<BVPlaylistItemContextMenu> initWithTitle(const std::string& title,
                                                                  const std::optional<std::string>& itemTitle,
                                                                  const Value& command, const Value& windowFields,
                                                                  const Value& context, const Value& track);

  // The entries made from the track, in order (share, look-up, searches,
  // plugins); an array, empty when there are none.
  static Value entriesForTrack(const Value& track);

 protected:
  BVPlaylistItemContextMenu() = default;
};

}  // namespace yarvo
