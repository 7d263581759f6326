/*
 * Answers the model's requests by passing them on to the shell, the screen registry, the menu, the
 * settings and the sleep controller. The object itself holds just the local audio controller and
 * an optional source for the menu table, both set at construction. The tab container, Now Playing
 * and the sleep controller are looked up anew at each call, since they may not exist yet or any
 * more. When one is absent, requests for a modal menu or a password dialog answer with a failure
 * text, while notices to Now Playing or the sleep controller are dropped.
 */
#include "app/AppModelShell.h"

#include "app/NetPlayerLocalAudio.h"
#include "app/SleepController.h"
#include "app/YarvoAppAppDelegate.h"
#include "menus/YVMenu.h"
#include "platform/audio/SystemVolume.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "server/connection/YVPasswordQuest.h"
#include "settings/BVSettingsBase.h"
#include "shell/ControllerHandle.h"
#include "shell/NowPlayingBase.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"
#include "shell/YVPasswordScreen.h"
#include "shell/YVShell.h"
#include "shell/YVTabBarInterface.h"

namespace yarvo {

namespace {

// Null when either the delegate or its tab bar controller is absent, so callers need one check.
// The pointer is borrowed and is fetched again for each request rather than kept.
platform::ui::ViewController* rootContainer() {
  auto* shell = YVShell::appDelegate();
  auto* tabs = shell ? shell->tabBarController() : nullptr;
  return tabs ? &tabs->containerController() : nullptr;
}

// Returns a shared pointer, so Now Playing stays alive while the caller works with it. It may be
// null, and both callers test it.
std::shared_ptr<NowPlayingBase> nowPlaying() {
  auto* shell = YVShell::appDelegate();
  return shell ? shell->NPviewController() : nullptr;
}

}  // namespace

// The condition is evaluated before the move, so the seam is moved from only when it holds a
// controller. An empty menuTable is stored as it is; menuItemTable() makes the choice at each
// call.
AppModelShell::AppModelShell(Seams seams)
    : m_localAudio(seams.builtinPlayer ? std::move(seams.builtinPlayer) : std::make_shared<NetPlayerLocalAudio>()),
      m_menuTable(std::move(seams.menuTable)) {}

AppModelShell::~AppModelShell() = default;

// --- screens ---

bool AppModelShell::presentsModalScreen() {
  // Without a tab container the answer is false, although presentModalServerMenu would then fail;
  // false does not promise that a menu can be presented.
  auto* root = rootContainer();
  return root && root->modalViewController();
}

Result<void> AppModelShell::presentModalServerMenu(const ServerMenuRequest& request) {
  ScreenRequest screen;
  screen.kind = ScreenRequest::Kind::ServerMenu;
  screen.title = request.title;
  screen.command = request.command;
  screen.windowFields = request.windowFields;
  screen.menuId = request.menuId;
  screen.sortOrder = request.sortOrder;
  screen.customItems = request.customItems;
  screen.modal = true;
  auto* root = rootContainer();
  // Tested before the registry is asked, so that no menu screen is built when there is nothing to
  // present it over.
  if (!root) return Failure{"no main tab bar controller to present over"};
  auto menu = ScreenRegistry::makeScreen("BVMenu", screen);
  if (!menu) return Failure{"no menu screen is registered"};
  // The menu is shown over the tabs, outside their navigation stacks, so it gets a navigation
  // controller of its own with itself as the root.
  auto nav = std::make_shared<platform::ui::NavigationController>(menu);
  nav->navigationBar()->setTintColor(platform::ui::Color::rgb255(23, 59, 102));
  nav->navigationBar()->setTranslucent(false);
  root->presentModalViewController(nav, true);
  return Result<void>::success();
}

Result<std::shared_ptr<ScreenHandle>> AppModelShell::makeServerConfigScreen(const std::shared_ptr<YVServer>& server) {
  auto screen =
      ScreenRegistry::loadLayout<platform::ui::ViewController, std::shared_ptr<YVServer>>(layouts::kServerConfig, server);
  if (!screen) return Failure{"the layout \"" + std::string(layouts::kServerConfig) + "\" is not registered"};
  // The handle hides the view controller from the model, which sees a ScreenHandle. The move
  // empties the local pointer, so the null test has to come before it.
  return std::shared_ptr<ScreenHandle>(std::make_shared<ControllerHandle>(std::move(screen)));
}

Result<std::shared_ptr<YVPasswordDialog>> AppModelShell::showPasswordQuest() {
  auto* shell = YVShell::appDelegate();
  if (!shell) return Failure{"no application delegate"};
  auto dialog = shell->showPasswordQuest();
  // The delegate answers null for each of these causes alike, so the text names them together.
  if (!dialog) return Failure{"a modal screen or another password dialog is up, or the dialog is not registered"};
  return std::shared_ptr<YVPasswordDialog>(std::move(dialog));
}

void AppModelShell::stringTableChanged() {
  if (auto np = nowPlaying()) np->reInit();
}

// --- the main menu ---

void AppModelShell::initYarvoMenuItems(uint32_t mask, const Value& originalItem) {
  YVShell::initYarvoMenuItems(mask, originalItem);
}

void AppModelShell::removeYarvoMenuItems(uint32_t mask) { YVShell::removeYarvoMenuItems(mask); }

void AppModelShell::invalidateMenu4Key(const Value& menuId) { YVShell::invalidateMenu4Key(menuId); }

// The function given at construction wins; calling an empty std::function would throw, hence the
// test.
Value AppModelShell::menuItemTable() { return m_menuTable ? m_menuTable() : YVMenu::allMenus(); }

// --- the device ---

std::shared_ptr<YVLocalAudioController> AppModelShell::sharedNetPlayerController() { return m_localAudio; }

// The source parameter is left unnamed because each source is treated the same way.
void AppModelShell::ownPlayerVolumeChanged(double volume, OwnVolumeSource) {
  // Whatever its source, the system's notice of this change is ours: Now
  // Playing lets it pass.
  if (auto np = nowPlaying()) np->beginBlockVolumeUpdates();
  // Set after the block has begun: the system's notice may follow at once, and Now Playing would
  // otherwise take it for a change from outside. The value is narrowed to float and not clamped
  // here.
  platform::audio::SystemVolume::setVolume(static_cast<float>(volume));
}

std::string AppModelShell::localizedString(const std::string& englishKey) {
  return platform::ui::localizedString(englishKey);
}

std::string AppModelShell::deviceModel() { return platform::ui::Device::model(); }

// --- the application's life ---

namespace {

// The delegate's sleep state; without a delegate the application counts as
// awake.
SleepController* sleepController() {
  auto* delegate = YarvoAppAppDelegate::appDelegate();
  return delegate ? delegate->sleepController() : nullptr;
}

}  // namespace

// No delegate or no controller gives false, which lets the caller carry on as when awake.
bool AppModelShell::shouldBeSleeping() {
  auto* controller = sleepController();
  return controller && controller->shouldBeSleeping();
}

void AppModelShell::runningTaskAdded() {
  if (auto* controller = sleepController()) controller->runningTaskAdded();
}

void AppModelShell::allRunningTasksEnded() {
  if (auto* controller = sleepController()) controller->allRunningTasksEnded();
}

// --- settings at start-up ---

void AppModelShell::notifyAllSettingsKeys() { BVSettingsBase::notifyAllSettingsKeys(); }

void AppModelShell::setSettingsDefaults() { BVSettingsBase::setDefaults(); }

}  // namespace yarvo
