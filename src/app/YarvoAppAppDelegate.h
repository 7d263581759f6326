#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/AppModelShell.h"
#include "server/appstate/YVAppState.h"
#include "server/YVRunningTasks.h"
#include "shell/YVShell.h"

namespace yarvo {

class IncomingLinks;
class MainMenu;
class ModelShell;
class RatingPrompt;
class RemotePlaybackStatus;
class SleepController;

namespace platform::ui {
class NavigationController;
class Window;
}  // namespace platform::ui

// The application delegate: the launch, the root container and the main
// menu, the access points the screens use (Now Playing, the loading view,
// the password dialog, context menus), the life cycle. Its app-state,
// data-file and string-table operations come from YVAppState, its running
// tasks from YVRunningTasks and its screens-facing operations from
// YVShell, so the shell and the screens call them by this class's name.
// One object per process (tests make one per test); it becomes the
// application delegate when made. Main thread only.
class YarvoAppAppDelegate final : public YVAppState, public YVRunningTasks, public YVShell {
 public:
  struct Options {
    // Starts the server search at launch and at later wakes (tests leave
    // it to themselves).
    bool searchServers = true;
    // The tablet's container instead of the tab bar (by default as the
    // device is).
    std::optional<bool> tablet;
  };

  YarvoAppAppDelegate();
  explicit YarvoAppAppDelegate(Options options);
  ~YarvoAppAppDelegate() override;

  // The application's delegate, or null.
  static YarvoAppAppDelegate* appDelegate();

  // The application's answers to the model (AppModelShell), for the model
  // context made first thing at start-up; tests give seams of their own.
  static std::shared_ptr<ModelShell> makeModelShell(AppModelShell::Seams seams = {});
  // Fills the screen registry: every screens library's registration, then
  // the shell's own layouts and stand-ins where none is registered.
  static void registerScreens();

  // The launch sequence; answers true. Afterwards the delegate follows
  // the application's life cycle.
  bool didFinishLaunching();

  // --- life cycle ---
  void applicationWillResignActive();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  void applicationDidBecomeActive();
  void applicationWillTerminate();

  // --- incoming links ---
  // A URL opened with the application (argument or a later instance).
  bool handleOpenURL(const std::string& url);
  IncomingLinks& incomingLinks() { return *m_links; }

  // The rating prompt; "Rate it!" opens the store page.
  void ratingCheck();

  // --- YVShell ---
  YVTabBarInterface* tabBarController() const override { return m_tabs; }
  platform::ui::Window* window() const override { return m_window.get(); }
  std::shared_ptr<NowPlayingBase> getNowPlaying() override;
  std::shared_ptr<NowPlayingBase> NPviewController() const override { return m_nowPlaying; }
  void showNowPlayingOnController(platform::ui::NavigationController* nav, bool animated) override;
  using YVShell::showNowPlayingOnController;
  std::shared_ptr<platform::ui::View> spinner() override;
  std::shared_ptr<YVPasswordScreen> showPasswordQuest() override;
  void showContextMenu(std::shared_ptr<platform::ui::ViewController> menu) override;
  bool npOnTop() const override;
  void setNpOnTop(bool onTop) override;
  int sleepState() const override;
  void rcWakeMe() override;
  void rcSleepMe() override;
  // The sleep state machine; null only while the delegate goes.
  SleepController* sleepController() { return m_sleep.get(); }

  // --- main menu (forwarded to the main menu) ---
  void makeMainMenu(const Value& menuId);
  void storeTabState();
  MainMenu& mainMenu() { return *m_mainMenu; }

  // Player event 0x1 and server event 0x100.
  void announcePlayerChange(const std::shared_ptr<YVPlayer>& player) override;
  void notifyServerChange(const platform::Notification& notification) override;

  // The memory warning: unfinished requests are collected.
  void applicationDidReceiveMemoryWarning();

 protected:
  void addBuiltinMenuItems(uint32_t mask, const Value& originalItem) override;
  void removeBuiltinMenuItems(uint32_t mask) override;

 private:
  void doShowPwdController();
  void presentLaunchScreen();
  void storeLists();

  Options m_options;
  std::shared_ptr<platform::ui::Window> m_window;
  std::shared_ptr<platform::ui::ViewController> m_tabsController;
  YVTabBarInterface* m_tabs = nullptr;
  std::unique_ptr<MainMenu> m_mainMenu;
  std::unique_ptr<SleepController> m_sleep;
  std::unique_ptr<IncomingLinks> m_links;
  std::unique_ptr<RemotePlaybackStatus> m_remoteStatus;
  std::unique_ptr<RatingPrompt> m_rating;
  uint64_t m_lifecycleObserver = 0;
  std::shared_ptr<NowPlayingBase> m_nowPlaying;
  std::shared_ptr<platform::ui::View> m_spinner;
  std::shared_ptr<platform::ui::NavigationController> m_pwdParent;
  std::shared_ptr<YVPasswordScreen> m_passwordController;
};

}  // namespace yarvo
