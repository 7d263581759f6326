#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"
#include "server/players/PlayerAnnounce.h"
#include "server/ServerAnnounce.h"

namespace yarvo {

class NowPlayingBase;
class YVPasswordScreen;
class YVTabBarInterface;

namespace platform::ui {
class NavigationController;
class View;
class ViewController;
class Window;
}  // namespace platform::ui

// The application delegate's access points as the screens reach them: the
// base of YarvoAppAppDelegate (src/app), so that the screens' libraries call
// the shell here without knowing it. The delegate object becomes the
// application delegate when it is made and stops being it when it goes;
// the instance operations answer none, nothing or no on this base, and
// the class operations that need the delegate do nothing without one.
// Tests of screens derive a double from it. Main thread only.
//
// The delegate is a player-event target (0x1, announcePlayerChange) and a
// server-event target (0x100, notifyServerChange, which Now Playing
// registers when it disappears).
class YVShell : public PlayerAnnounce, public ServerAnnounce {
 public:
  ~YVShell() override;
  YVShell(const YVShell&) = delete;
  YVShell& operator=(const YVShell&) = delete;

  // The application delegate, or null.
  static YVShell* appDelegate();

  // --- the delegate's access points ---
  // The root container (tab bar controller or the tablet's container); its
  // view covers the screen area, its selected controller is the current
  // tab, and a modal screen it shows blocks the password dialog.
  virtual YVTabBarInterface* tabBarController() const { return nullptr; }
  virtual platform::ui::Window* window() const { return nullptr; }
  // The one Now Playing screen, made by the "NPMainWindow" layout on first
  // use; null while that cannot be made (the next call tries again).
  virtual std::shared_ptr<NowPlayingBase> getNowPlaying() { return nullptr; }
  // The Now Playing screen once made, else null.
  virtual std::shared_ptr<NowPlayingBase> NPviewController() const { return nullptr; }
  // Pushes Now Playing (hiding the bottom bar) onto the navigation
  // controller unless its stack holds it already.
  virtual void showNowPlayingOnController(platform::ui::NavigationController* nav, bool animated) {
    (void)nav;
    (void)animated;
  }
  void showNowPlayingOnController(platform::ui::NavigationController* nav) { showNowPlayingOnController(nav, true); }
  // The shared loading view (a label at tag 2 says "Loading..."); callers
  // add it to a view and remove it; null when it cannot be made.
  virtual std::shared_ptr<platform::ui::View> spinner() { return nullptr; }
  // The server-password dialog, presented 0.5 s later; null while a modal
  // screen is shown or the dialog is pending already.
  virtual std::shared_ptr<YVPasswordScreen> showPasswordQuest() { return nullptr; }
  // Shows a context menu on the current tab: over Now Playing when that is
  // the tab's top screen, else pushed onto the tab's navigation.
  virtual void showContextMenu(std::shared_ptr<platform::ui::ViewController> menu) { (void)menu; }
  // Whether Now Playing is brought back on top after a main-menu rebuild;
  // Now Playing clears it when the user leaves it with its own buttons.
  virtual bool npOnTop() const { return false; }
  virtual void setNpOnTop(bool onTop) { (void)onTop; }
  // The sleep state: 0 awake, -1 asleep, 1 only list loads running, 2 keep
  // running, 3 keep the connection on screen lock.
  virtual int sleepState() const { return 0; }
  // A remote-control command keeps the application running a while
  // (rcWakeMe after play, rcSleepMe after pause or stop); nothing while
  // the application is active.
  virtual void rcWakeMe() {}
  virtual void rcSleepMe() {}

  // --- class operations ---
  // The main-menu icon of a menu id (the built-in table, extended by
  // setMainMenuIcon); a null image when there is none.
  static platform::ui::Image getMainMenuIcon(const std::string& menuId);
  // Stores the image under the id; a null image is ignored.
  static void setMainMenuIcon(const platform::ui::Image& image, const std::string& menuId);
  // Marks the tab icon of the id to be rebuilt at the next main-menu build
  // (the menus call it when an item's icon has loaded); null is ignored.
  static void invalidateMenu4Key(const Value& menuId);
  // Takes the id out of the marked ones; answers whether it was marked.
  static bool takeInvalidatedMenuKey(const std::string& menuId);

  // Adds the built-in main-menu items of every flag bit of the mask; with a
  // server item, the item that the built-in one replaces (its title and
  // weight are kept). Removing takes them out again.
  static void initYarvoMenuItems(uint32_t mask);
  static void initYarvoMenuItems(uint32_t mask, const Value& originalItem);
  static void removeYarvoMenuItems(uint32_t mask);

  // Whether the application launched in portrait (set by Now Playing once
  // its view is loaded; read by the tab bar controller's rotation rule).
  static bool didFinishLaunchingInPortrait();
  // Turns the status bar to portrait and sets the flag.
  static void setFinishedLaunchingInPortrait();

  // Server icon paths whose images come from the application's resources
  // instead (path to image name).
  static const std::map<std::string, std::string>& replacementImages();

  // The loaded icon of a menu item whose "menuIcon" names a server image:
  // the image once it is cached, else null (the load is started, and the
  // menus mark the id and announce the node when it arrives). The menus
  // install the loader; without one every item answers null.
  using MenuIconLoader = std::function<platform::ui::Image(const Value& item)>;
  static void setMenuIconLoader(MenuIconLoader loader);
  static platform::ui::Image loadArtwork4Item(const Value& item);

 protected:
  // The object becomes the application delegate (replacing an earlier one)
  // and stops being it when it goes.
  YVShell();

  // What the menu-item class operations do on the delegate.
  virtual void addBuiltinMenuItems(uint32_t mask, const Value& originalItem) {
    (void)mask;
    (void)originalItem;
  }
  virtual void removeBuiltinMenuItems(uint32_t mask) { (void)mask; }
};

}  // namespace yarvo
