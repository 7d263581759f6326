/*
 * Builds the tab bar from the menu items under "myMusic" and "home" and rebuilds it when those
 * nodes, or the whole menu, change. makeMainMenu() sorts the items, applies the user's order,
 * reuses or makes one navigation controller per id, and then opens a tab if one was asked for.
 * Maps keyed by menu id hold the navigation controllers, their root screens and the built-in
 * screens, so a rebuild keeps what the user had open. The wishes "openTab" and "tabOrder" live in
 * the application state, and m_npOnTop remembers across server and player changes that Now Playing
 * was showing.
 */
#include "app/MainMenu.h"

#include <algorithm>

#include "app/BuiltinMenuItems.h"
#include "app/MenuItemScreens.h"
#include "menus/YVMenu.h"
#include "nowplaying/YVZinnekButton.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewController.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "shell/NowPlayingBase.h"
#include "shell/YVMasterTableScreen.h"
#include "shell/YVShell.h"

namespace yarvo {

using platform::ui::Color;
using platform::ui::NavigationController;
using platform::ui::ViewController;

namespace {

const Color kBarTint = Color::rgb255(23, 59, 102);
const Color kMoreBackground = Color::rgb255(243, 247, 252);
const Color kMoreSeparator = Color::rgb255(204, 232, 238).withAlpha(0.8);
constexpr int kTabItemTag = 1;
// Indexes 0 to 3 are the tabs with a place of their own; from 4 on a tab is reached through More.
constexpr int kMoreIndex = 4;
const std::vector<std::string> kFixedTabs = {"settings", "YarvoHelp", "extras"};
const std::vector<std::string> kTabNodes = {"myMusic", "home"};

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// No weight is kept apart from a weight of 0, because the comparison puts items without one last.
std::optional<int64_t> integerWeight(const Value& item) {
  const Value* weight = numericalForKey(item, "weight");
  if (!weight) return std::nullopt;
  return int32Of(*weight);
}

void setMoreListColours(ViewController& list) {
  list.view()->setBackgroundColor(kMoreBackground);
  if (auto* table = dynamic_cast<platform::ui::TableViewController*>(&list)) {
    table->tableView()->setBackgroundColor(kMoreBackground);
    table->tableView()->setSeparatorColor(kMoreSeparator);
  }
}

// Recognises the button by its tag, so it does not matter which button object the list carries.
bool carriesNowPlayingButton(ViewController& list) {
  auto* right = list.navigationItem()->rightBarButtonItem();
  return right && right->customView() && right->customView()->tag() == MainMenu::kNowPlayingButtonTag;
}

}  // namespace

MainMenu::MainMenu(YVShell& shell, YVTabBarInterface& tabs) : m_shell(shell), m_tabs(tabs) {
  m_tabs.setTabsDelegate(this, lifeToken());
}

MainMenu::~MainMenu() { YVMenu::unregisterNotifiersForTarget(this); }

// Orders by node, then by rising weight, with an absent node or weight last. An item of "myMusic"
// with weight 80 comes before one of "home" with weight 30, and within "home" 30 comes before 45.
int MainMenu::compareMainMenuItems(const Value& a, const Value& b) {
  const auto nodeA = stringForKey(a, "node");
  const auto nodeB = stringForKey(b, "node");
  if (!nodeA || !nodeB) return nodeA ? -1 : (nodeB ? 1 : 0);
  // Relies on there being just the two nodes of kTabNodes. With two different nodes that are both
  // not "myMusic" the answer would be 1 in either direction, which is no valid order for a sort.
  if (*nodeA != *nodeB) return *nodeA == "myMusic" ? -1 : 1;
  const auto weightA = integerWeight(a);
  const auto weightB = integerWeight(b);
  if (!weightA || !weightB) return weightA ? -1 : (weightB ? 1 : 0);
  return *weightA < *weightB ? -1 : (*weightA > *weightB ? 1 : 0);
}

// Searches by pointer and gives an empty text for null or for a controller that is not a tab made
// here, such as the More controller.
std::string MainMenu::menuIdFor(const ViewController* controller) const {
  if (!controller) return {};
  for (const auto& [id, nav] : m_navigationCache) {
    if (nav.get() == controller) return id;
  }
  return {};
}

NavigationController* MainMenu::navigationFor(const std::string& menuId) const {
  auto it = m_navigationCache.find(menuId);
  return it == m_navigationCache.end() ? nullptr : it->second.get();
}

void MainMenu::makeMainMenu(const Value& menuId) {
  // A stored wish wins over the tab asked for.
  const Value stored = YVAppState::getAppStateForKey("openTab");
  const std::optional<std::string> asked = menuId.is_string() ? std::optional(menuId.get<std::string>()) : std::nullopt;
  std::optional<std::string> openTab = asked;
  // A null menuId asks for a rebuild that leaves the selection alone, so the stored wish is not
  // used then.
  if (asked && stored.is_string()) openTab = stored.get<std::string>();

  std::vector<Value> items = YVMenu::menuForNodes(kTabNodes);
  // Stable, so items that compare equal keep the order of the menu table.
  std::stable_sort(items.begin(), items.end(),
                   [](const Value& a, const Value& b) { return compareMainMenuItems(a, b) < 0; });
  std::vector<std::string> ids;
  // ids runs parallel to items, with an empty text for a missing id; each move below has to be
  // made in both.
  for (const Value& item : items) ids.push_back(stringForKey(item, "id").value_or(""));

  const Value tabOrder = YVAppState::getAppStateForKey("tabOrder");
  if (tabOrder.is_array()) {
    // c is the next place to fill. Sorted ids myMusicArtists, myMusicAlbums, iradios with the wish
    // iradios, myMusicArtists become iradios, myMusicArtists, myMusicAlbums. A wished id that is
    // not in the menu takes no place, and items not wished for follow in their sorted order.
    size_t c = 0;
    for (const Value& wanted : tabOrder) {
      if (!wanted.is_string()) continue;
      auto found = std::find(ids.begin(), ids.end(), wanted.get<std::string>());
      if (found == ids.end()) continue;
      const size_t e = static_cast<size_t>(found - ids.begin());
      std::string id = std::move(ids[e]);
      Value item = std::move(items[e]);
      ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(e));
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(e));
      // An id listed twice can push c past the end: with a single item wished for twice, the
      // second round has c = 1 but an empty list after the erase, and the minimum gives 0.
      const size_t to = std::min(c, ids.size());
      ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(to), std::move(id));
      items.insert(items.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
      ++c;
    }
  }

  std::vector<std::shared_ptr<ViewController>> tabs;
  std::vector<std::string> tabIds;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string& id = ids[i];
    std::shared_ptr<NavigationController> nav;
    auto cached = m_navigationCache.find(id);
    if (cached != m_navigationCache.end()) {
      // Reusing the controller keeps its stack, so a rebuild does not throw the user back to the
      // tab's first screen.
      nav = cached->second;
    } else {
      nav = makeMainMenuEntryFromNode(items[i]);
      // A failure is not remembered, so the item is tried again at the next rebuild.
      if (nav) m_navigationCache[id] = nav;
    }
    if (!nav) continue;
    if (YVShell::takeInvalidatedMenuKey(id)) {
      platform::ui::Image icon = YVShell::getMainMenuIcon(id);
      if (icon.isNull()) icon = findMainMenuIcon(items[i]);
      // A cached tab would otherwise keep its old icon. The title is carried over from the old tab
      // item.
      nav->setTabBarItem(std::make_shared<platform::ui::TabBarItem>(nav->tabBarItem()->title(), icon, kTabItemTag));
    }
    // Both lists grow together, so a position found in tabIds is valid in tabs.
    tabs.push_back(nav);
    tabIds.push_back(id);
  }

  // The open tab is looked for among the tabs made: an item whose screen
  // is not registered has no tab and takes no place.
  int openIndex = 0;
  if (openTab) {
    const size_t firstFour = std::min<size_t>(4, tabIds.size());
    auto found = std::find(tabIds.begin(), tabIds.begin() + static_cast<std::ptrdiff_t>(firstFour), *openTab);
    if (found != tabIds.begin() + static_cast<std::ptrdiff_t>(firstFour)) {
      openIndex = static_cast<int>(found - tabIds.begin());
    } else {
      // The tab is not among the first four. From six tabs on, index 4 leads to More; with four or
      // five, openWithNowPlaying() turns it into 0; with three, the index is 3, which names no
      // tab, and nothing is selected.
      openIndex = tabIds.size() < 4 ? static_cast<int>(tabIds.size()) : kMoreIndex;
    }
  }

  // Comes before the More list is set up and a tab is opened, since both work on the tab bar as
  // filled here.
  m_tabs.setViewControllers(tabs, false);

  std::vector<std::shared_ptr<ViewController>> customizable = tabs;
  // Up to ten tabs can all be rearranged. Above that, settings, help and extras are taken out of
  // the choice when they stand at index 4 or later; one that stands among the first four stays in.
  if (customizable.size() > 10) {
    std::erase_if(customizable, [this, &tabs](const std::shared_ptr<ViewController>& c) {
      const std::string id = menuIdFor(c.get());
      if (std::find(kFixedTabs.begin(), kFixedTabs.end(), id) == kFixedTabs.end()) return false;
      // The position is taken from tabs, which stays unchanged, because erase_if shifts the
      // elements of the other list while it runs.
      const auto at = std::find(tabs.begin(), tabs.end(), c) - tabs.begin();
      return at >= kMoreIndex;
    });
  }
  m_tabs.setCustomizableViewControllers(customizable);
  setUpMoreList();

  if (openTab) openWithNowPlaying(openIndex, tabs);
}

// Moves Now Playing to the tab being opened: it is taken off the stack it is on, the tab is
// selected, and then it is shown on that tab's navigation controller.
void MainMenu::openWithNowPlaying(int openIndex, const std::vector<std::shared_ptr<ViewController>>& tabs) {
  const int n = static_cast<int>(tabs.size());
  // Below six tabs there is no More list: a tab among the first four opens
  // itself, any other the first.
  if (n < 6 && openIndex >= kMoreIndex) openIndex = 0;
  ViewController* target = nullptr;
  if (openIndex < n) {
    if (openIndex >= kMoreIndex) {
      target = m_tabs.moreNavigationController();
    } else {
      target = tabs[static_cast<size_t>(openIndex)].get();
    }
  }
  auto np = m_shell.getNowPlaying();
  if (np) {
    if (auto* npNav = np->navigationController()) {
      auto stack = npNav->viewControllers();
      // A screen must not sit in two stacks at once, so it leaves the old one before it is shown
      // on the new one. This happens even when no target was found.
      std::erase_if(stack, [&np](const std::shared_ptr<ViewController>& c) { return c == np; });
      npNav->setViewControllers(stack, false);
    }
  }
  if (!target) return;
  m_tabs.setSelectedViewController(target);
  if (!np) return;
  m_shell.showNowPlayingOnController(dynamic_cast<NavigationController*>(target), false);
  np->viewWillAppear(false);
}

// Null when the item is not an object, has no matching choice or its screen cannot be made; the
// caller then leaves the tab out.
std::shared_ptr<NavigationController> MainMenu::makeMainMenuEntryFromNode(const Value& item) {
  if (!item.is_object()) return nullptr;
  const std::string title = stringForKey(item, "text").value_or("");
  const std::string id = stringForKey(item, "id").value_or("");

  const platform::ui::Image icon = iconForItem(item);
  const auto choice = MenuItemScreens::choiceFor(item);
  if (!choice) return nullptr;
  std::shared_ptr<ViewController> screen;
  if (choice->request.kind == ScreenRequest::Kind::BuiltinScreen) {
    // Built-in screens are made once per id and kept.
    auto cached = m_screenCache.find(id);
    if (cached != m_screenCache.end()) {
      screen = cached->second;
    } else {
      screen = MenuItemScreens::makeScreen(*choice);
      // This map is not pruned when an item leaves the menu. If the item comes back, its old
      // screen becomes the root of a new navigation controller.
      if (screen) m_screenCache[id] = screen;
    }
  } else {
    screen = MenuItemScreens::makeScreen(*choice);
  }
  if (!screen) return nullptr;

  auto nav = std::make_shared<NavigationController>(screen);
  nav->setTabBarItem(std::make_shared<platform::ui::TabBarItem>(title, icon, kTabItemTag));
  nav->navigationBar()->setTintColor(kBarTint);
  // Kept because under More the root screen sits in More's own stack, where currentTabId() has to
  // recognise it without the tab's navigation controller.
  m_navigationRoots[id] = screen;
  return nav;
}

// Tries the icon stored for the id, then the icons the item names, and at last the "music_stores"
// icon for ids that begin with "opml", such as "opmlfacebook".
platform::ui::Image MainMenu::iconForItem(const Value& item) {
  const std::string id = stringForKey(item, "id").value_or("");
  platform::ui::Image icon = YVShell::getMainMenuIcon(id);
  if (icon.isNull()) icon = findMainMenuIcon(item);
  if (icon.isNull() && startsWith(id, "opml")) icon = YVShell::getMainMenuIcon("music_stores");
  return icon;
}

platform::ui::Image MainMenu::findMainMenuIcon(const Value& item) {
  if (const Value* iconId = nonNullObjextForKey(item, "menuIconID")) {
    // The icon's id may be something other than text, such as a number; its description then
    // serves as the key.
    const std::string text = iconId->is_string() ? iconId->get<std::string>() : descriptionOf(*iconId).value_or("");
    platform::ui::Image icon = YVShell::getMainMenuIcon(text);
    if (!icon.isNull()) return icon;
  }
  if (stringForKey(item, "menuIcon") && nonNullObjextForKey(item, "menuIcon")->is_string()) {
    platform::ui::Image icon = YVShell::loadArtwork4Item(item);
    if (!icon.isNull()) {
      // Stored under the item's id, so that the next lookup by that id can answer without loading
      // the artwork.
      if (const auto id = stringForKey(item, "id")) YVShell::setMainMenuIcon(icon, *id);
      return icon;
    }
  }
  return {};
}

std::string MainMenu::currentTabId() const {
  NavigationController* more = m_tabs.moreNavigationController();
  if (more && m_tabs.selectedIndex() != YVTabBarInterface::kNotFound && m_tabs.selectedIndex() >= kMoreIndex) {
    // In More's stack the list is at 0 and the opened item's root screen at 1, however deep the
    // user has gone from there.
    const auto& stack = more->viewControllers();
    if (stack.size() > 1) {
      for (const auto& [id, root] : m_navigationRoots) {
        // The roots are not pruned with the navigation cache, so the id has to be in both to count
        // as a present tab.
        if (root == stack[1] && m_navigationCache.contains(id)) return id;
      }
    }
    // Matches no menu id, so makeMainMenu() does not find it among the first four and, with six
    // tabs or more, opens More.
    return "moreViewController";
  }
  return menuIdFor(m_tabs.selectedViewController());
}

void MainMenu::announceMenuChanged(const Value& nodeIds) {
  // What is showing and where is read first, because the pops of a full reset below would change
  // both answers.
  const bool visible = npVisible();
  std::string current = currentTabId();

  const bool fullReset = nodeIds.is_null();
  if (fullReset) {
    // A null nodeIds is a full reset: each tab goes back to its root, and the built-in items are
    // added again, first those of the launch and then those the current server asks for.
    for (const auto& [id, nav] : m_navigationCache) nav->popToRootViewControllerAnimated(false);
    if (auto* more = m_tabs.moreNavigationController()) more->popToRootViewControllerAnimated(false);
    YVShell::initYarvoMenuItems(BuiltinMenuItems::kLaunchFlags);
    const auto server = YVServer::currentServer();
    YVShell::initYarvoMenuItems(server ? server->getYarvoMenuItems() : 0);
  }

  std::vector<std::string> present;
  for (const Value& item : YVMenu::menuForNodes(kTabNodes)) {
    if (auto id = stringForKey(item, "id")) present.push_back(*id);
  }
  // Drops the tabs whose items have left the menu; the others keep their controllers and stacks
  // for the rebuild.
  std::erase_if(m_navigationCache, [&present](const auto& entry) {
    return std::find(present.begin(), present.end(), entry.first) == present.end();
  });

  platform::logLine("CurrentNode: " + (current.empty() ? std::string("(null)") : current) +
                    " BringBack:" + std::to_string(m_npOnTop ? 1 : 0));
  // With Now Playing neither visible nor remembered as such, the rebuild gets a null and leaves
  // the selected tab alone. Otherwise it gets the current tab, so that Now Playing is brought back
  // on it.
  if (!visible && !m_npOnTop) current.clear();

  bool rebuild = fullReset;
  if (nodeIds.is_array()) {
    for (const Value& node : nodeIds) {
      // A change below another node, such as "extras", does not alter the tabs and so needs no
      // rebuild.
      if (node.is_string() && std::find(kTabNodes.begin(), kTabNodes.end(), node.get<std::string>()) != kTabNodes.end()) {
        rebuild = true;
      }
    }
  }
  if (rebuild) makeMainMenu(current.empty() ? Value() : Value(current));
}

void MainMenu::storeTabState() {
  const std::string id = menuIdFor(m_tabs.selectedViewController());
  // Under More the selected controller is not one of the cached tabs; the id is then empty and the
  // wish stored earlier stays.
  if (id.empty()) return;
  YVAppState::addAppState(Value(id), "openTab");
}

bool MainMenu::npVisible() const {
  auto np = m_shell.NPviewController();
  if (!np) return false;
  // When Now Playing is in a navigation controller, being its top screen is enough; whether that
  // tab is the selected one is not asked.
  if (auto* nav = np->navigationController()) return nav->topViewController() == np.get();
  auto* selected = dynamic_cast<NavigationController*>(m_tabs.selectedViewController());
  return selected && selected->topViewController() == np.get();
}

void MainMenu::notifyServerChange() {
  const bool was = m_npOnTop;
  m_npOnTop = npVisible();
  if (!was && m_npOnTop) platform::logLine("ServerChange creates NPOnTop Override");
}

// Can raise the flag but not lower it; notifyServerChange() sets it afresh from what is visible.
void MainMenu::announcePlayerChange() { m_npOnTop = m_npOnTop || npVisible(); }

NavigationController* MainMenu::currentNavigation() const {
  NavigationController* more = m_tabs.moreNavigationController();
  const int index = m_tabs.selectedIndex();
  // Without a More list (the tablet's container) every tab is its own.
  if (more && index != YVTabBarInterface::kNotFound && index >= kMoreIndex) return more;
  return dynamic_cast<NavigationController*>(m_tabs.selectedViewController());
}

void MainMenu::showContextMenu(std::shared_ptr<ViewController> menu) {
  if (!menu) return;
  NavigationController* nav = currentNavigation();
  if (!nav) return;
  auto np = m_shell.NPviewController();
  if (np && nav->topViewController() == np.get()) {
    // With Now Playing on top the menu is handed to it, rather than pushed over it here.
    np->showContextMenu(std::move(menu));
  } else {
    nav->pushViewController(std::move(menu), true);
  }
}

void MainMenu::showNowPlaying() {
  auto np = m_shell.getNowPlaying();
  NavigationController* more = m_tabs.moreNavigationController();
  if (!np || !more) return;
  np->setHidesBottomBarWhenPushed(true);
  if (more->topViewController() != np.get()) {
    const auto& stack = more->viewControllers();
    // If Now Playing lies deeper in the stack, the screens above it are popped; pushing it again
    // would put the same controller in twice.
    if (std::find(stack.begin(), stack.end(), np) != stack.end()) {
      more->popToViewController(np.get(), true);
    } else {
      m_shell.showNowPlayingOnController(more, true);
    }
  }
  if (auto* npNav = np->navigationController()) npNav->navigationBar()->setTranslucent(false);
}

void MainMenu::setUpMoreList() {
  NavigationController* more = m_tabs.moreNavigationController();
  if (!more) return;
  more->navigationBar()->setTintColor(kBarTint);
  more->setDelegate(this);
  ViewController* list = m_tabs.moreListController();
  if (!list) return;
  setMoreListColours(*list);
  // This runs at each rebuild, so the test is what keeps the steps below to one time per list. A
  // second pass would move the Now Playing button itself to the left side.
  if (carriesNowPlayingButton(*list)) return;
  auto* item = list->navigationItem();
  // The list's own right button moves to the left to free its place for Now Playing.
  item->setLeftBarButtonItem(item->rightBarButtonItemShared(), false);
  auto button = YVZinnekButton::createButton();
  button->addTarget(platform::ui::ControlAction::make(this, "showNowPlaying", &MainMenu::showNowPlaying),
                    platform::ui::ControlEvent::TouchUpInside);
  platform::ui::Rect frame = button->frame();
  // Puts the right edge at x = 95 whatever the width: a button 60 wide starts at 35.
  frame.origin.x = 95 - frame.size.width;
  button->setFrame(frame);
  button->setTag(kNowPlayingButtonTag);
  // The first button is kept and used again by putNowPlayingButton().
  if (!m_zinnek4more) m_zinnek4more = button;
  item->setRightBarButtonItem(std::make_shared<platform::ui::BarButtonItem>(button), false);
}

// Does nothing until setUpMoreList() has made the button, or while the list still carries it;
// otherwise it restores the button and the colours.
void MainMenu::putNowPlayingButton(ViewController& list) {
  if (!m_zinnek4more || carriesNowPlayingButton(list)) return;
  list.navigationItem()->setRightBarButtonItem(std::make_shared<platform::ui::BarButtonItem>(m_zinnek4more), false);
  setMoreListColours(list);
}

// Refuses no tab; the call is used to prepare the bars before the tab is shown.
bool MainMenu::tabsShouldSelectViewController(ViewController& controller) {
  auto* nav = dynamic_cast<NavigationController*>(&controller);
  if (!nav) return true;
  auto np = m_shell.NPviewController();
  if (np && nav->topViewController() == np.get()) {
    np->setHidesBottomBarWhenPushed(true);
  } else {
    const auto& stack = nav->viewControllers();
    // Now Playing lies below the top screen here, so going back to it must not hide the tab bar.
    if (np && std::find(stack.begin(), stack.end(), np) != stack.end()) np->setHidesBottomBarWhenPushed(false);
    nav->setNavigationBarHidden(false, false);
  }
  return true;
}

void MainMenu::tabsDidSelectViewController(ViewController& controller) {
  // The user's own choice ends the stored wish, which would otherwise win at the next
  // makeMainMenu() that names a tab.
  YVAppState::removeAppStateForKey("openTab");
  auto* nav = dynamic_cast<NavigationController*>(&controller);
  if (m_tabs.moreNavigationController() && m_tabs.selectedIndex() == kMoreIndex && nav) {
    // Choosing More shows its list, not the item last opened in it.
    nav->popToRootViewControllerAnimated(false);
  }
  // The tab's root screen builds its master list.
  ViewController* root = nav && !nav->viewControllers().empty() ? nav->viewControllers().front().get() : &controller;
  if (auto* master = dynamic_cast<YVMasterTableScreen*>(root)) master->initMasterTable();
}

void MainMenu::tabsDidEndCustomizing(const std::vector<std::shared_ptr<ViewController>>& controllers, bool changed) {
  if (!changed) return;
  Value order = Value::array();
  for (size_t i = 0; i < controllers.size() && i < 4; ++i) {
    const std::string id = menuIdFor(controllers[i].get());
    // An unknown controller is stored as null, which makeMainMenu() skips when it reads the order.
    order.push_back(id.empty() ? Value() : Value(id));
  }
  YVAppState::addAppState(order, "tabOrder");
  // Runs after the order is stored, because it reads it from there; the null leaves the selected
  // tab as it is.
  makeMainMenu(Value());
}

void MainMenu::willShowViewController(NavigationController& nav, ViewController& controller, bool) {
  // Only the root, the More list, gets the button; screens opened from it keep their own right
  // item.
  if (!nav.viewControllers().empty() && nav.viewControllers().front().get() == &controller) {
    putNowPlayingButton(controller);
  }
  auto np = m_shell.NPviewController();
  if (np && &controller == np.get()) nav.navigationBar()->setTranslucent(false);
}

}  // namespace yarvo
