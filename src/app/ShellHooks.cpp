/*
 * Fills the callback tables of the model classes with lambdas that call into the shell, the menus
 * and the sleep controller. install() builds each table locally and moves it into its owner. The
 * lambdas look up the shell or the application delegate when they are called, not when they are
 * installed, so they cope with either being absent at that moment.
 */
#include "app/ShellHooks.h"

#include "app/BuiltinMenuItems.h"
#include "app/NetPlayerLocalAudio.h"
#include "app/ShellServerScreens.h"
#include "app/SleepController.h"
#include "app/YarvoAppAppDelegate.h"
#include "menus/YVMenu.h"
#include "platform/audio/SystemVolume.h"
#include "server/ServerScreens.h"
#include "server/YVPasswordQuest.h"
#include "server/YVPlayerHooks.h"
#include "settings/BVSPartyModeBase.h"
#include "settings/BVSettingsBase.h"
#include "shell/NowPlayingBase.h"
#include "shell/YVPasswordScreen.h"

namespace yarvo {

namespace {

// Null when there is no shell or it has no Now Playing screen; the callers here then do nothing.
std::shared_ptr<NowPlayingBase> nowPlaying() {
  auto* shell = YVShell::appDelegate();
  return shell ? shell->NPviewController() : nullptr;
}

}  // namespace

void ShellHooks::install() {
  YVAppState::Hooks hooks;
  hooks.notifyAllSettingsKeys = [] { BVSettingsBase::notifyAllSettingsKeys(); };
  hooks.setSettingsDefaults = [] { BVSettingsBase::setDefaults(); };
  hooks.stringTableChanged = [] {
    if (auto np = nowPlaying()) np->reInit();
  };
  YVAppState::setHooks(std::move(hooks));

  YVPlayerHooks playerHooks;
  playerHooks.sharedNetPlayerController = [] { return NetPlayerLocalAudio::shared(); };
  // The player's hook passes flags alone, while the menu's hook of the same name further down also
  // passes the menu item. They reach different overloads, so keep both.
  playerHooks.initYarvoMenuItems = [](uint32_t flags) { YVShell::initYarvoMenuItems(flags); };
  playerHooks.removeYarvoMenuItems = [](uint32_t flags) { YVShell::removeYarvoMenuItems(flags); };
  playerHooks.beginBlockVolumeUpdates = [] {
    if (auto np = nowPlaying()) np->beginBlockVolumeUpdates();
  };
  playerHooks.setSystemMusicVolume = [](double volume) {
    platform::audio::SystemVolume::setVolume(static_cast<float>(volume));
  };
  YVPlayerHooks::install(std::move(playerHooks));

  YVMenu::ShellHooks menuHooks;
  menuHooks.initYarvoMenuItems = [](uint32_t flags, const Value& item) { YVShell::initYarvoMenuItems(flags, item); };
  menuHooks.invalidateMenu4Key = [](const Value& menuId) { YVShell::invalidateMenu4Key(menuId); };
  YVMenu::setShellHooks(std::move(menuHooks));
  // Party mode hides items of the menu table and offers them to hide.
  BVSPartyModeBase::setMenuTableSource([] { return YVMenu::allMenus(); });

  YVPasswordQuest::setPresenter([]() -> std::shared_ptr<YVPasswordDialog> {
    auto* shell = YVShell::appDelegate();
    return shell ? shell->showPasswordQuest() : nullptr;
  });
  ServerScreens::install(std::make_shared<ShellServerScreens>());

  YVRunningTasks::RunningTaskHooks taskHooks;
  // Captures nothing and is copied into the three task hooks, so they stay valid after install()
  // returns. The result may be null, and each hook checks it.
  auto sleep = []() -> SleepController* {
    auto* delegate = YarvoAppAppDelegate::appDelegate();
    return delegate ? delegate->sleepController() : nullptr;
  };
  // Without a controller the answer is false, so the tasks are treated as running in an awake
  // application.
  taskHooks.shouldBeSleeping = [sleep] {
    auto* controller = sleep();
    return controller && controller->shouldBeSleeping();
  };
  taskHooks.taskAdded = [sleep] {
    if (auto* controller = sleep()) controller->runningTaskAdded();
  };
  taskHooks.allTasksEnded = [sleep] {
    if (auto* controller = sleep()) controller->allRunningTasksEnded();
  };
  YVRunningTasks::setRunningTaskHooks(std::move(taskHooks));
}

}  // namespace yarvo
