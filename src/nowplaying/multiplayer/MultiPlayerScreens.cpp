/*
 * Hands the registry a factory and builds no page itself; each call of the factory makes a new
 * page and wraps it as the root of a new container.
 */
#include "nowplaying/multiplayer/MultiPlayerScreens.h"

#include "nowplaying/NowPlayingLayouts.h"
#include "nowplaying/multiplayer/MPRootView.h"
#include "nowplaying/multiplayer/NPUIMultiPlayer.h"
#include "shell/ScreenRegistry.h"

namespace yarvo {

void registerMultiPlayerScreens() {
  ScreenRegistry::registerLayout(
      layouts::kMultiPlayerPage,
      layouts::MultiPlayerPageFactory([](NowPlayingViewController* nowPlaying) -> std::shared_ptr<platform::ui::ViewController> {
        return std::make_shared<MPRootView>(std::make_shared<NPUIMultiPlayer>(nowPlaying));
      }));
}

}  // namespace yarvo
