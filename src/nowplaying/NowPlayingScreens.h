#pragma once

namespace yarvo {

// Registers Now Playing's screens and layouts ("NPMainWindow"); the
// application calls it once at start-up.
void registerNowPlayingScreens();

}  // namespace yarvo
