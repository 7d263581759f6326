#include "nowplaying/playlist/PlaylistScreens.h"

#include "nowplaying/NowPlayingLayouts.h"
#include "nowplaying/playlist/NPUIPlaylist.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"

namespace yarvo {

void registerPlaylistScreens() {
  // Now Playing makes its pages once, at its view's set-up.
  ScreenRegistry::registerLayout(layouts::kPlaylistPageLayout,
                                 layouts::ScreenFactory([] { return std::make_shared<NPUIPlaylist>(); }));
}

}  // namespace yarvo
