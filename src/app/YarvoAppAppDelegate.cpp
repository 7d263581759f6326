#include "app/YarvoAppAppDelegate.h"

#include "app/NetPlayerLocalAudio.h"
#include "app/YVServerSearch.h"
#include "server/YVPlayerHooks.h"
#include "settings/BVSettings.h"

namespace yarvo {

void YarvoAppAppDelegate::installModelHooks() {
  Hooks hooks;
  hooks.notifyAllSettingsKeys = [] { BVSettings::notifyAllSettingsKeys(); };
  hooks.setSettingsDefaults = [] { BVSettings::setDefaults(); };
  // Now Playing re-initialises its texts here once that screen exists.
  hooks.stringTableChanged = [] {};
  setHooks(std::move(hooks));

  // The main-menu and volume hooks follow with the main menu and Now
  // Playing.
  YVPlayerHooks playerHooks;
  playerHooks.sharedNetPlayerController = [] { return NetPlayerLocalAudio::shared(); };
  YVPlayerHooks::install(std::move(playerHooks));
}

std::string YarvoAppAppDelegate::startUp() {
  installModelHooks();
  const bool cached = reloadAppData();
  YVServerSearch::getPreferences();
  parseTXT2GlobalDict4CurrentLanguage();
  return "language " + deviceLanguageCode() + ", " + std::to_string(globalDict().size()) + " texts" +
         (cached ? " (cache loaded)" : "") + ", device " + UUID();
}

}  // namespace yarvo
