/*
 * Passes the start-up registration of the layouts on to NowPlayingViewController.
 */
#include "nowplaying/NowPlayingScreens.h"

#include "nowplaying/NowPlayingViewController.h"

namespace yarvo {

void registerNowPlayingScreens() { NowPlayingViewController::registerLayouts(); }

}  // namespace yarvo
