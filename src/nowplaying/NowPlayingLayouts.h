#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

namespace platform::ui {
class ViewController;
}

// The layouts Now Playing loads by name from the screen registry, with the
// factory type each is registered with. Until its library registers it,
// Now Playing goes without: the hold on the cover opens no menu.
namespace layouts {

// The context menu of a track of the playlist (BVPlaylistItemContextMenu).
inline constexpr const char* kPlaylistItemContextMenu = "BVPlaylistItemContextMenu";
struct PlaylistItemContextMenuRequest {
  std::string title;                     // "Song Info"
  std::optional<std::string> itemTitle;  // none from Now Playing
  Value command;                         // {"cmd": [...], "params": {...}}
  Value windowFields;                    // null
  Value context;                         // null or {"context": "playlist", ...}
  Value item;                            // the track record
};
using PlaylistItemContextMenuFactory =
    std::function<std::shared_ptr<platform::ui::ViewController>(PlaylistItemContextMenuRequest)>;

// The Playlist page (NPUIPlaylist) of the pager's third slot, a
// layouts::ScreenFactory; without it the slot holds a page with its name.
inline constexpr const char* kPlaylistPageLayout = "NPUIPlaylist";

}  // namespace layouts

}  // namespace yarvo
