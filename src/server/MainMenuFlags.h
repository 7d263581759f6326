#pragma once

#include <cstdint>

namespace yarvo {

// The flag bits of the application's built-in main-menu items (the shell
// keeps the items themselves), as the model names them: the items a
// server offers or replaces by its own, and the player settings of the
// device's own player.
namespace MainMenuFlag {

inline constexpr uint32_t kAlbums = 0x1;
inline constexpr uint32_t kArtists = 0x2;
inline constexpr uint32_t kGenres = 0x4;
inline constexpr uint32_t kPlaylists = 0x8;
inline constexpr uint32_t kSearch = 0x10;
inline constexpr uint32_t kNewMusic = 0x20;
inline constexpr uint32_t kMusicFolder = 0x40;
inline constexpr uint32_t kRadios = 0x80;
inline constexpr uint32_t kPodcasts = 0x100;
inline constexpr uint32_t kFavorites = 0x200;
inline constexpr uint32_t kPlayerSettings = 0x10000;

// What a local server offers of them.
inline constexpr uint32_t kLocalServerItems = kAlbums | kArtists | kGenres | kPlaylists | kSearch | kRadios;

}  // namespace MainMenuFlag
}  // namespace yarvo
