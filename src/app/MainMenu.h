#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "menus/MenuAnnounce.h"
#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "shell/YVTabBarInterface.h"

namespace yarvo {

class YVShell;
class YVZinnekButton;

// The main menu: one tab per home-menu item of the nodes "myMusic" and
// "home", each a navigation controller around the item's screen, in the
// order of the items (and the user's "tabOrder"), with the More list for
// those beyond the fourth. It rebuilds on menu changes, keeps one
// navigation controller per menu id and one screen per built-in item, and
// brings Now Playing back on top after a rebuild when it showed. It is the
// root container's delegate and the More navigation controller's. Main
// thread only.
class MainMenu final : public platform::Trackable,
                       public MenuAnnounce,
                       public YVTabBarInterfaceDelegate,
                       public platform::ui::NavigationControllerDelegate {
 public:
  // The More list's Now Playing button carries this tag.
  static constexpr int kNowPlayingButtonTag = 33430;

  // The shell gives Now Playing; the container shows the tabs. Both outlive
  // the menu.
  MainMenu(YVShell& shell, YVTabBarInterface& tabs);
  ~MainMenu() override;

  // Builds the tab bar; with a menu id (a text), opens that tab with Now
  // Playing on top ("openTab" wins while it is stored).
  void makeMainMenu(const Value& menuId);
  // The navigation controller of one item's tab, or null.
  std::shared_ptr<platform::ui::NavigationController> makeMainMenuEntryFromNode(const Value& item);
  // The icon of an item that the icon table does not hold by id.
  static platform::ui::Image findMainMenuIcon(const Value& item);
  // An item's icon: the table's by id, else findMainMenuIcon, else for an
  // "opml..." id the icon of "music_stores".
  static platform::ui::Image iconForItem(const Value& item);
  // Menu event 0x10: rebuilds for a full reset (null) or a change of
  // "myMusic" or "home".
  void announceMenuChanged(const Value& nodeIds) override;
  // Stores the selected tab's id as "openTab" (not flushed).
  void storeTabState();
  // Whether Now Playing is the top screen of its navigation controller.
  bool npVisible() const;
  // The server changed (Now Playing registers for it) and the current
  // player changed: whether Now Playing comes back after the next rebuild.
  void notifyServerChange();
  void announcePlayerChange();
  bool npOnTop() const { return m_npOnTop; }
  void setNpOnTop(bool onTop) { m_npOnTop = onTop; }
  // Shows a context menu on the current tab.
  void showContextMenu(std::shared_ptr<platform::ui::ViewController> menu);
  // The More list's Now Playing button.
  void showNowPlaying();

  // The ordering of tab items: the receiver first (negative), equal (0) or
  // after (positive).
  static int compareMainMenuItems(const Value& a, const Value& b);
  // The menu id of a navigation controller made here; empty when none.
  std::string menuIdFor(const platform::ui::ViewController* controller) const;
  // The navigation controller of a menu id, or null.
  platform::ui::NavigationController* navigationFor(const std::string& menuId) const;

  // --- container and More navigation delegate ---
  bool tabsShouldSelectViewController(platform::ui::ViewController& controller) override;
  void tabsDidSelectViewController(platform::ui::ViewController& controller) override;
  void tabsDidEndCustomizing(const std::vector<std::shared_ptr<platform::ui::ViewController>>& controllers,
                             bool changed) override;
  void willShowViewController(platform::ui::NavigationController& nav, platform::ui::ViewController& controller,
                              bool animated) override;

 private:
  void setUpMoreList();
  void putNowPlayingButton(platform::ui::ViewController& list);
  void openWithNowPlaying(int openIndex, const std::vector<std::shared_ptr<platform::ui::ViewController>>& tabs);
  std::string currentTabId() const;
  platform::ui::NavigationController* currentNavigation() const;

  YVShell& m_shell;
  YVTabBarInterface& m_tabs;
  // Menu id to its tab's navigation controller, and to that tab's root
  // screen (the root stays known while the More list shows its stack).
  std::map<std::string, std::shared_ptr<platform::ui::NavigationController>> m_navigationCache;
  std::map<std::string, std::shared_ptr<platform::ui::ViewController>> m_navigationRoots;
  // Menu id to the screen of a built-in item, kept for the process.
  std::map<std::string, std::shared_ptr<platform::ui::ViewController>> m_screenCache;
  std::shared_ptr<YVZinnekButton> m_zinnek4more;
  bool m_npOnTop = false;
};

}  // namespace yarvo
