#include "app/YarvoAppAppDelegate.h"

#include <algorithm>

#include "app/BuiltinMenuItems.h"
#include "app/MainMenu.h"
#include "app/ScreenLibraries.h"
#include "app/ShellHooks.h"
#include "app/YVServerSearch.h"
#include "app/YVTabBarController.h"
#include "menus/YVMenu.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/YVJSONRPCRequest.h"
#include "server/YVPlayer.h"
#include "server/YVServer.h"
#include "shell/NowPlayingBase.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"
#include "shell/SocialServices.h"
#include "shell/YVPasswordScreen.h"

namespace yarvo {

using platform::ui::NavigationController;
using platform::ui::ViewController;

namespace {
constexpr int kSpinnerLabelTag = 2;
constexpr double kPasswordDialogDelay = 0.5;
}  // namespace

YarvoAppAppDelegate::YarvoAppAppDelegate() : YarvoAppAppDelegate(Options{}) {}

YarvoAppAppDelegate::YarvoAppAppDelegate(Options options) : m_options(options) {
  auto tabs = std::make_shared<YVTabBarController>();
  m_tabs = tabs.get();
  m_tabsController = tabs;
  m_mainMenu = std::make_unique<MainMenu>(*this, *m_tabs);
}

YarvoAppAppDelegate::~YarvoAppAppDelegate() {
  YVPlayer::unregisterNotifiersForTarget(this);
  YVServer::unregisterNotifiersForTarget(this);
  platform::Scheduler::main().cancelAll(this);
  m_mainMenu.reset();
  if (m_window) m_window->close();
}

YarvoAppAppDelegate* YarvoAppAppDelegate::appDelegate() { return dynamic_cast<YarvoAppAppDelegate*>(YVShell::appDelegate()); }

void YarvoAppAppDelegate::installModelHooks() { ShellHooks::install(); }

void YarvoAppAppDelegate::registerScreens() { ScreenLibraries::registerAll(); }

bool YarvoAppAppDelegate::didFinishLaunching() {
  setStartupVolume(-1);
  reloadAppData();
  if (m_options.searchServers) YVServerSearch::getPreferences();
  parseTXT2GlobalDict4CurrentLanguage();

  m_window = platform::ui::Window::create();
  m_window->setRootViewController(m_tabsController);

  initYarvoMenuItems(BuiltinMenuItems::kLaunchFlags);
  const auto server = YVServer::currentServer();
  initYarvoMenuItems(server ? server->getYarvoMenuItems() : 0);
  YVMenu::menusMaster();

  Value openTab = getAppStateForKey("openTab");
  if (!openTab.is_string()) openTab = "settings";
  platform::Scheduler::main().performAfter(this, "makeMainMenu", 0, [this, openTab] { makeMainMenu(openTab); });
  YVMenu::registerMasterNotifier(m_mainMenu.get(), MenuAnnounce::kMenuChanged);

  auto* app = platform::ui::Application::shared();
  if (app) app->setStatusBarStyle(platform::ui::StatusBarStyle::BlackOpaque);
  if (const auto& initTwitter = SocialServices::installed().initTwitter) initTwitter();

  m_window->makeKeyAndVisible();
  if (app) app->setStatusBarOrientation(platform::ui::InterfaceOrientation::Portrait, false);

  YVPlayer::registerPlayerNotifier(this, YVPlayerEvent::kCurrentPlayerChanged);
  return true;
}

std::shared_ptr<NowPlayingBase> YarvoAppAppDelegate::getNowPlaying() {
  if (m_nowPlaying) return m_nowPlaying;
  auto np = ScreenRegistry::loadLayout<NowPlayingBase>(layouts::kNowPlaying);
  if (!np) return nullptr;
  np->setHidesBottomBarWhenPushed(true);
  m_nowPlaying = std::move(np);
  return m_nowPlaying;
}

void YarvoAppAppDelegate::showNowPlayingOnController(NavigationController* nav, bool animated) {
  auto np = getNowPlaying();
  if (!np || !nav) return;
  np->setHidesBottomBarWhenPushed(true);
  const auto& stack = nav->viewControllers();
  if (std::find(stack.begin(), stack.end(), np) != stack.end()) return;
  // A screen is in one stack at a time: Now Playing leaves the one it is in.
  if (auto* other = np->navigationController()) {
    auto rest = other->viewControllers();
    std::erase(rest, np);
    other->setViewControllers(rest, false);
  }
  nav->pushViewController(np, animated);
}

std::shared_ptr<platform::ui::View> YarvoAppAppDelegate::spinner() {
  if (m_spinner) return m_spinner;
  auto view = ScreenRegistry::loadLayout<platform::ui::View>(layouts::kSpinner);
  if (!view) return nullptr;
  if (auto* label = dynamic_cast<platform::ui::Label*>(view->viewWithTag(kSpinnerLabelTag))) {
    label->setText(globalDictString("LOADING", "Loading..."));
  }
  m_spinner = std::move(view);
  return m_spinner;
}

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
  m_passwordController->setActive(true);
  return m_passwordController;
}

void YarvoAppAppDelegate::doShowPwdController() {
  if (m_pwdParent && !m_pwdParent->presentingViewController()) {
    m_tabsController->presentModalViewController(m_pwdParent, true);
  }
}

void YarvoAppAppDelegate::showContextMenu(std::shared_ptr<ViewController> menu) {
  m_mainMenu->showContextMenu(std::move(menu));
}

bool YarvoAppAppDelegate::npOnTop() const { return m_mainMenu->npOnTop(); }

void YarvoAppAppDelegate::setNpOnTop(bool onTop) { m_mainMenu->setNpOnTop(onTop); }

void YarvoAppAppDelegate::makeMainMenu(const Value& menuId) { m_mainMenu->makeMainMenu(menuId); }

void YarvoAppAppDelegate::storeTabState() { m_mainMenu->storeTabState(); }

void YarvoAppAppDelegate::announcePlayerChange(const std::shared_ptr<YVPlayer>&) { m_mainMenu->announcePlayerChange(); }

void YarvoAppAppDelegate::notifyServerChange(const platform::Notification&) { m_mainMenu->notifyServerChange(); }

void YarvoAppAppDelegate::applicationDidReceiveMemoryWarning() { YVJSONRPCRequest::collect_garbage(); }

void YarvoAppAppDelegate::addBuiltinMenuItems(uint32_t mask, const Value& originalItem) {
  BuiltinMenuItems::add(mask, originalItem);
}

void YarvoAppAppDelegate::removeBuiltinMenuItems(uint32_t mask) { BuiltinMenuItems::remove(mask); }

}  // namespace yarvo
