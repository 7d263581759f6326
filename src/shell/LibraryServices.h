#pragma once

#include <functional>

namespace yarvo {

// What the shell's life cycle asks of the library browsing beyond the
// albums lists it stores itself: the other stored master lists (artists,
// genres, playlists), the artwork's image stack, New Music's refill when
// the application comes back, and the library-cache check (the artists
// master refreshed with mode 2). The browse libraries install them from
// their registration functions; a member left empty does nothing. Main
// thread only.
struct LibraryServices {
  std::function<void()> storeLists;
  std::function<void()> clearImageStack;
  std::function<void()> rePopulateNewMusic;
  std::function<void()> refreshArtistsMaster;

  static const LibraryServices& installed();
  static void install(LibraryServices services);
};

}  // namespace yarvo
