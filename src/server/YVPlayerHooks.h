#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace yarvo {

class YVLocalAudioController;

// What the player model asks of the layers above it, installed by the shell
// at start-up, so the model never includes them. A hook left empty does
// nothing (and a missing controller counts as none). Main thread only.
struct YVPlayerHooks {
  // The process's one built-in player controller.
  std::function<std::shared_ptr<YVLocalAudioController>()> sharedNetPlayerController;
  // Adds or removes the built-in main-menu items of the flags.
  std::function<void(uint32_t flags)> initYarvoMenuItems;
  std::function<void(uint32_t flags)> removeYarvoMenuItems;
  // Now Playing ignores the next system volume change (the model's own).
  std::function<void()> beginBlockVolumeUpdates;
  // Sets the application's music volume, 0 to 1.
  std::function<void(double)> setSystemMusicVolume;

  static const YVPlayerHooks& installed();
  static void install(YVPlayerHooks hooks);
};

}  // namespace yarvo
