#pragma once

namespace yarvo {

// Registers the browse screens in the shell's registry ("BVAlbums",
// "BVNewMusic", "BVArtists", "BVGenres", "BVPlaylists", "BVSearch",
// "BVMusicFolder", so the main menu's library items become tabs, and
// "BVTracks"; a request with a sort code makes the albums, artists, tracks
// or folder of the criterion in its command), installs the library's
// services of the application's life cycle (LibraryServices)
// and sets up the album artwork service for this device: the thumbnail
// size (75 pixels, 75 times the screen's scale on a sharper screen, 150 on
// a tablet) and the shell's replacement images. Called once at start-up.
void registerBrowseScreens();

// The thumbnail size S for the device.
int artworkThumbnailSize();

}  // namespace yarvo
