/*
 * Builds the application's shell and runs its life cycle. The constructor makes the root container
 * and the helper objects, and didFinishLaunching puts them into a window and subscribes to
 * settings, life-cycle and player events. Later calls are largely passed on to the helper that
 * holds the state: the main menu, the sleep controller or the links. Now Playing, the spinner and
 * the password dialog are loaded on first use and then kept for reuse. The destructor cuts off the
 * callbacks first, then closes the window, and lets the helpers go last.
 */
#include "app/YarvoAppAppDelegate.h"

#include <algorithm>
#include <chrono>

#include "app/AppModelShell.h"
#include "app/BuiltinMenuItems.h"
#include "app/IncomingLinks.h"
#include "app/MainMenu.h"
#include "app/RatingPrompt.h"
#include "app/RemotePlaybackStatus.h"
#include "app/ScreenLibraries.h"
#include "app/SleepController.h"
#include "app/YVServerSearch.h"
#include "app/YVTabBarController.h"
#include "app/YVUINoTabBarController.h"
#include "browse/YVAlbums.h"
#include "browse/YVSortedAlbums.h"
#include "menus/YVMenu.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/SettingChange.h"
#include "server/connection/YVJSONRPCRequest.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "shell/LibraryServices.h"
#include "shell/NowPlayingBase.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"
#include "shell/SocialServices.h"
#include "shell/YVPasswordScreen.h"

namespace yarvo {

using platform::ui::LifecycleEvent;
using platform::ui::NavigationController;
using platform::ui::ViewController;

namespace {

// Has to match the tag of the label in the spinner layout; spinner() finds the label by it.
constexpr int kSpinnerLabelTag = 2;
constexpr double kPasswordDialogDelay = 0.5;
// Stored under both splash keys, but the two are tested differently. "lastStartupVersion" is
// compared with this text, so a new value here shows the splash once more; "seeniPadSplash" is
// tested for null alone, so a new value does not bring the announcement back.
constexpr const char* kSeenVersion = "1.2";

bool switchOn(const char* key) {
  const Value value = YVAppState::getAppStateForKey(key);
  return boolOf(&value);
}

// Wall-clock time rather than a steady clock, so that values from different launches can be
// compared; it jumps when the device's clock is set.
double secondsSinceEpoch() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

YarvoAppAppDelegate::YarvoAppAppDelegate() : YarvoAppAppDelegate(Options{}) {}

YarvoAppAppDelegate::YarvoAppAppDelegate(Options options) : m_options(options) {
  // An explicit option wins over the device; without one the device decides.
  const bool tablet = m_options.tablet.value_or(platform::ui::Device::isPad());
  if (tablet) {
    auto container = std::make_shared<YVUINoTabBarController>();
    // The same object seen through two types: m_tabsController owns it, m_tabs is a plain pointer
    // to its tab interface. Set and clear them together.
    m_tabs = container.get();
    m_tabsController = container;
  } else {
    auto tabs = std::make_shared<YVTabBarController>();
    m_tabs = tabs.get();
    m_tabsController = tabs;
  }
  // The menu is given a reference to the container, so the container is made before it and has to
  // outlive it.
  m_mainMenu = std::make_unique<MainMenu>(*this, *m_tabs);
  m_links = std::make_unique<IncomingLinks>(*this);
  SleepController::Hooks sleepHooks;
  // Without searchServers the hook stays an empty function. The pasteboard hook reads m_links when
  // it runs, not when it is made.
  if (m_options.searchServers) sleepHooks.searchServersOnWake = [] { YVServerSearch::getPreferences(true); };
  sleepHooks.handlePasteboardURL = [this] { m_links->handlePasteboardURL(); };
  m_sleep = std::make_unique<SleepController>(*this, std::move(sleepHooks));
  m_remoteStatus = std::make_unique<RemotePlaybackStatus>(*this);
  m_rating = std::make_unique<RatingPrompt>();
}

YarvoAppAppDelegate::~YarvoAppAppDelegate() {
  // The observer id is 0 until didFinishLaunching registers, so a delegate that was never launched
  // has nothing to remove.
  if (auto* app = platform::ui::Application::shared(); app && m_lifecycleObserver) {
    app->removeLifecycleObserver(m_lifecycleObserver);
  }
  // These registrations and timers were made with this object as their target. Cancelling also
  // drops a main menu build or password dialog that is still waiting in the scheduler.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  YVPlayer::unregisterNotifiersForTarget(this);
  YVServer::unregisterNotifiersForTarget(this);
  platform::Scheduler::main().cancelAll(this);
  // The screens go first: while they go they still end their list loads,
  // which the sleep state hears.
  if (m_window) {
    // The window is shared and could outlive the reset below, while its handler captures this
    // object; hence the handler is cleared explicitly.
    m_window->setRemoteControlHandler(nullptr);
    m_window->close();
    m_window.reset();
  }
  // The menu holds a reference to the container and so goes before it. The sleep controller is
  // reset last; m_links, which its pasteboard hook uses, is not reset here and still exists at
  // that point.
  m_mainMenu.reset();
  m_tabs = nullptr;
  m_tabsController.reset();
  m_nowPlaying.reset();
  m_pwdParent.reset();
  m_passwordController.reset();
  m_remoteStatus.reset();
  m_sleep.reset();
}

YarvoAppAppDelegate* YarvoAppAppDelegate::appDelegate() {
  // Null when there is no delegate yet, and also when the shell's delegate is of another class.
  return dynamic_cast<YarvoAppAppDelegate*>(YVShell::appDelegate());
}

std::shared_ptr<ModelShell> YarvoAppAppDelegate::makeModelShell(AppModelShell::Seams seams) {
  return std::make_shared<AppModelShell>(std::move(seams));
}

void YarvoAppAppDelegate::registerScreens() { ScreenLibraries::registerAll(); }

bool YarvoAppAppDelegate::didFinishLaunching() {
  // 1-3: app data, the server search, the launch settings.
  setStartupVolume(-1);
  // Has to come before the first switchOn or getAppStateForKey below, since those read the app
  // state.
  reloadAppData();
  if (m_options.searchServers) YVServerSearch::getPreferences();
  auto* app = platform::ui::Application::shared();
  // At launch the timer is touched just for a setting that is on; the observer below handles
  // changes in both directions.
  if (app && switchOn("preventSleep")) app->setIdleTimerDisabled(true);
  // A changed "preventSleep" applies at once; the proximity sensor a
  // desktop does not have.
  platform::NotificationCenter::defaultCenter().addObserver(
      this, kYarvoBoolSettingChanged, nullptr, [](const platform::Notification& note) {
        // The notification is shared by the boolean settings, so other names are filtered out
        // here.
        if (stringForKey(note.userInfo, kYarvoSettingName) != "preventSleep") return;
        if (auto* application = platform::ui::Application::shared()) {
          application->setIdleTimerDisabled(intForKey(note.userInfo, kYarvoSettingValue) != 0);
        }
      });
  // 4: the string file of the device's language.
  parseTXT2GlobalDict4CurrentLanguage();

  // 5-6: the root container in the window.
  m_window = platform::ui::Window::create();
  m_window->setRootViewController(m_tabsController);

  // 7-10: the built-in items, the home-menu master, the first build.
  initYarvoMenuItems(BuiltinMenuItems::kLaunchFlags);
  const auto server = YVServer::currentServer();
  // The launch flags go first, then what the current server reports; with no server the mask is 0.
  initYarvoMenuItems(server ? server->getYarvoMenuItems() : 0);
  YVMenu::menusMaster();
  Value openTab = getAppStateForKey("openTab");
  // A missing value, or one of another type, falls back to the settings tab.
  if (!openTab.is_string()) openTab = "settings";
  // Goes through the scheduler in spite of the zero delay, under this object as target so that the
  // destructor can cancel it. The tab is captured by value because the local may be gone when the
  // build runs.
  platform::Scheduler::main().performAfter(this, "makeMainMenu", 0, [this, openTab] { makeMainMenu(openTab); });
  YVMenu::registerMasterNotifier(m_mainMenu.get(), MenuAnnounce::kMenuChanged);

  // 11-14: the status bar, Twitter, the window with its remote control.
  if (app) app->setStatusBarStyle(platform::ui::StatusBarStyle::BlackOpaque);
  if (const auto& initTwitter = SocialServices::installed().initTwitter) initTwitter();
  // Uses the member and not getNowPlaying(), so a remote-control key does not load the screen;
  // events that arrive before Now Playing was first made are dropped.
  m_window->setRemoteControlHandler([this](const platform::ui::RemoteControlEvent& event) {
    if (event.type != platform::ui::RemoteControlEvent::kType) return;
    if (m_nowPlaying) m_nowPlaying->remoteControlReceivedWithEvent(event);
  });
  if (app) {
    // The id is kept for the destructor. Without an application object no life-cycle event reaches
    // the delegate.
    m_lifecycleObserver = app->addLifecycleObserver(this, [this](LifecycleEvent event) {
      switch (event) {
        case LifecycleEvent::WillResignActive:
          applicationWillResignActive();
          break;
        case LifecycleEvent::DidEnterBackground:
          applicationDidEnterBackground();
          break;
        case LifecycleEvent::WillEnterForeground:
          applicationWillEnterForeground();
          break;
        case LifecycleEvent::DidBecomeActive:
          applicationDidBecomeActive();
          break;
        case LifecycleEvent::WillTerminate:
          applicationWillTerminate();
          break;
      }
    });
    app->followSessionLock();
  }
  m_window->makeKeyAndVisible();
  if (app) app->setStatusBarOrientation(platform::ui::InterfaceOrientation::Portrait, false);

  // 15: one screen at most; 16: player events.
  presentLaunchScreen();
  // Arrives in announcePlayerChange, which tells the main menu.
  YVPlayer::registerPlayerNotifier(this, YVPlayerEvent::kCurrentPlayerChanged);
  m_remoteStatus->follow();
  return true;
}

// At most one screen appears per launch. If the layouts load, a new tablet shows the splash on its
// first launch, the announcement on its second, and reaches the rating check on its third; a phone
// reaches the rating check on its second.
void YarvoAppAppDelegate::presentLaunchScreen() {
  // A screen that cannot be made is not marked seen; the next choice is
  // tried instead.
  if (getAppStateForKey("lastStartupVersion") != kSeenVersion) {
    if (auto splash = ScreenRegistry::loadLayout<ViewController>(layouts::kSplash)) {
      m_tabsController->presentModalViewController(splash, true);
      addAppState(kSeenVersion, "lastStartupVersion");
      return;
    }
  }
  if (platform::ui::Device::isPad() && getAppStateForKey("seeniPadSplash").is_null()) {
    if (auto announcement = ScreenRegistry::loadLayout<ViewController>(layouts::kEditionAnnounceSplash)) {
      m_tabsController->presentModalViewController(announcement, true);
      addAppState(kSeenVersion, "seeniPadSplash");
      return;
    }
  }
  ratingCheck();
}

void YarvoAppAppDelegate::ratingCheck() { m_rating->ratingCheck(secondsSinceEpoch()); }

// --- life cycle ---

void YarvoAppAppDelegate::applicationWillResignActive() { m_sleep->suspendApp(true); }

void YarvoAppAppDelegate::storeLists() {
  YVAlbums::storeList();
  YVSortedAlbums::storeList();
  if (const auto& store = LibraryServices::installed().storeLists) store();
}

// Saves the same state as applicationWillTerminate. The tab state is stored before the app data,
// so that whatever it leaves in the app state is part of the same write.
void YarvoAppAppDelegate::applicationDidEnterBackground() {
  m_sleep->suspendApp(false);
  storeTabState();
  storeLists();
  storeAppData();
  if (const auto& clear = LibraryServices::installed().clearImageStack) clear();
}

void YarvoAppAppDelegate::applicationWillEnterForeground() {
  if (const auto& refill = LibraryServices::installed().rePopulateNewMusic) refill();
}

void YarvoAppAppDelegate::applicationDidBecomeActive() { m_sleep->wakeApp(); }

// After the run loop ends, main stores the app data once more, but not the tab state or the lists.
void YarvoAppAppDelegate::applicationWillTerminate() {
  storeTabState();
  storeLists();
  storeAppData();
  if (const auto& endTwitter = SocialServices::installed().endTwitter) endTwitter();
}

bool YarvoAppAppDelegate::handleOpenURL(const std::string& url) { return m_links->handleOpenURL(url); }

// --- access points ---

std::shared_ptr<NowPlayingBase> YarvoAppAppDelegate::getNowPlaying() {
  // One screen serves the whole process. A failed load is not remembered, so the next call tries
  // again; NPviewController() answers the member without loading.
  if (m_nowPlaying) return m_nowPlaying;
  auto np = ScreenRegistry::loadLayout<NowPlayingBase>(layouts::kNowPlaying);
  if (!np) return nullptr;
  np->setHidesBottomBarWhenPushed(true);
  m_nowPlaying = std::move(np);
  // The member is set first, so that whatever is read back through the delegate already finds the
  // screen.
  m_remoteStatus->follow();
  return m_nowPlaying;
}

void YarvoAppAppDelegate::showNowPlayingOnController(NavigationController* nav, bool animated) {
  auto np = getNowPlaying();
  if (!np || !nav) return;
  np->setHidesBottomBarWhenPushed(true);
  const auto& stack = nav->viewControllers();
  // Already in this stack, on top or further down: the stack stays as it is, because a push would
  // put the same controller into it twice.
  if (std::find(stack.begin(), stack.end(), np) != stack.end()) return;
  // A screen is in one stack at a time: Now Playing leaves the one it is in.
  if (auto* other = np->navigationController()) {
    // A copy is edited and handed back: a stack of menu, list and Now Playing becomes menu and
    // list, without animation.
    auto rest = other->viewControllers();
    std::erase(rest, np);
    other->setViewControllers(rest, false);
  }
  nav->pushViewController(np, animated);
}

std::shared_ptr<platform::ui::View> YarvoAppAppDelegate::spinner() {
  // Callers share one view. A layout without the tagged label is still accepted and keeps its own
  // text.
  if (m_spinner) return m_spinner;
  auto view = ScreenRegistry::loadLayout<platform::ui::View>(layouts::kSpinner);
  if (!view) return nullptr;
  if (auto* label = dynamic_cast<platform::ui::Label*>(view->viewWithTag(kSpinnerLabelTag))) {
    label->setText(globalDictString("LOADING", "Loading..."));
  }
  m_spinner = std::move(view);
  return m_spinner;
}

// A null answer means that no new dialog will come: another modal screen is up, the layout cannot
// be loaded, or the dialog is active already.
std::shared_ptr<YVPasswordScreen> YarvoAppAppDelegate::showPasswordQuest() {
  if (m_tabsController->modalViewController()) return nullptr;
  if (!m_passwordController) {
    auto dialog = ScreenRegistry::loadLayout<YVPasswordScreen>(layouts::kPasswordQuest);
    if (!dialog) return nullptr;
    m_passwordController = dialog;
    m_pwdParent = std::make_shared<NavigationController>(dialog);
  }
  if (m_passwordController->isActive()) return nullptr;
  platform::Scheduler::main().performAfter(this, "doShowPwdController", kPasswordDialogDelay,
                                           [this] { doShowPwdController(); });
  // Marked active now and not when it appears, so that a second request within the half second
  // gets null instead of another timer.
  m_passwordController->setActive(true);
  return m_passwordController;
}

void YarvoAppAppDelegate::doShowPwdController() {
  // Asked when the delay is over, because presenting a controller that is still presented has to
  // be avoided.
  if (m_pwdParent && !m_pwdParent->presentingViewController()) {
    m_tabsController->presentModalViewController(m_pwdParent, true);
  }
}

void YarvoAppAppDelegate::showContextMenu(std::shared_ptr<ViewController> menu) {
  m_mainMenu->showContextMenu(std::move(menu));
}

bool YarvoAppAppDelegate::npOnTop() const { return m_mainMenu->npOnTop(); }

void YarvoAppAppDelegate::setNpOnTop(bool onTop) { m_mainMenu->setNpOnTop(onTop); }

int YarvoAppAppDelegate::sleepState() const { return m_sleep->sleepState(); }

void YarvoAppAppDelegate::rcWakeMe() { m_sleep->rcWakeMe(); }

void YarvoAppAppDelegate::rcSleepMe() { m_sleep->rcSleepMe(); }

void YarvoAppAppDelegate::makeMainMenu(const Value& menuId) { m_mainMenu->makeMainMenu(menuId); }

void YarvoAppAppDelegate::storeTabState() { m_mainMenu->storeTabState(); }

// The player itself is not passed on; the menu gets just the signal.
void YarvoAppAppDelegate::announcePlayerChange(const std::shared_ptr<YVPlayer>&) { m_mainMenu->announcePlayerChange(); }

void YarvoAppAppDelegate::notifyServerChange(const platform::Notification&) { m_mainMenu->notifyServerChange(); }

void YarvoAppAppDelegate::applicationDidReceiveMemoryWarning() { YVJSONRPCRequest::collect_garbage(); }

void YarvoAppAppDelegate::addBuiltinMenuItems(uint32_t mask, const Value& originalItem) {
  BuiltinMenuItems::add(mask, originalItem);
}

void YarvoAppAppDelegate::removeBuiltinMenuItems(uint32_t mask) { BuiltinMenuItems::remove(mask); }

}  // namespace yarvo
