#pragma once

namespace yarvo {

// Registers the Playlist page of Now Playing (layouts::kPlaylistPageLayout)
// with the screen registry; called once at start-up.
void registerPlaylistScreens();

}  // namespace yarvo
