#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "menus/MenuAnnounce.h"
#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "server/YVNotifierList.h"

namespace yarvo {

// The class side of the menu model: the one table from item id to menu
// item that the home menu, the node menus and the main menu's tabs read,
// the precedence by which items meet in it, the items of given nodes, and
// the announcements of changed nodes to registered targets. Items are
// dictionaries; "YarvoItemType" tells who made one (a larger type wins).
// Main thread only.
class YVMenu {
 public:
  // "YarvoItemType" values.
  static constexpr int kItemTypeServerNode = 2;
  static constexpr int kItemTypeServerItem = 8;
  static constexpr int kItemTypeBuiltinScreen = 128;
  static constexpr int kItemTypeModalScreen = 256;
  // The weight an item gets when it has none.
  static constexpr int kDefaultWeight = 9999;

  // Merges one item into the table; answers whether the table changed in a
  // way that the item's node must be announced. Anything but a dictionary,
  // an id on the current server's ignore list, an item without id and an
  // item that meets a stored one of higher type (replace off) are refused.
  // A server item whose id the current server maps to a built-in flag is
  // handed to the shell instead (initYarvoMenuItems with the item).
  static bool addMenuItem(Value item, bool replace);
  // Removes the stored item with the dictionary's "id"; a built-in screen
  // item (type 128) only with enforce. Answers the removed item's "node",
  // or null when nothing was removed.
  static Value removeMenuItem(const Value& item, bool enforce);
  static Value removeMenuItem(const Value& item) { return removeMenuItem(item, false); }
  // The stored items whose "node" is one of the ids, leaving out those
  // party mode hides and node items without children; in no order.
  static std::vector<Value> menuForNodes(const std::vector<std::string>& nodeIds);
  // The table itself: id to item.
  static const Value& allMenus();
  // The stored item of the id, or null.
  static const Value* menuItem(const std::string& id);
  // Empties the table (a new current server).
  static void clearAllMenus();

  // --- menu events ---
  // For every target registered for 0x10, announceMenuChanged with the
  // nodes (an array of ids, or null for everything) on the next turn of
  // the main loop.
  static void notifyMenus(const Value& nodeIds);
  // Adds the target, or ORs the mask into its registration; null is
  // ignored. The target is held weakly.
  static void registerMasterNotifier(MenuAnnounce* target, std::weak_ptr<const void> life, uint32_t mask);
  template <class T>
    requires std::is_base_of_v<platform::Trackable, T> && std::is_convertible_v<T*, MenuAnnounce*>
  static void registerMasterNotifier(T* target, uint32_t mask) {
    if (target) registerMasterNotifier(target, target->lifeToken(), mask);
  }
  // Removes the target's first registration.
  static void unregisterNotifiersForTarget(const void* target);
  static const YVNotifierList<MenuAnnounce>& masterNotifiers();

  // --- the home-menu master list ---
  // The first call registers the class for current-server changes and
  // makes the master list through the maker the server menus install (none
  // is made while no maker is installed; a later call makes it then).
  using MasterMaker = std::function<void()>;
  static void setMasterMaker(MasterMaker maker);
  static void menusMaster();
  // A new current server (or a rebuild asked for with the same server):
  // the table is emptied, everything is announced as changed (null), and a
  // new master is made.
  static void notifyServerChange();

  // What the table asks of the shell: add the built-in items of a flag in
  // place of a server item, and mark a menu id's tab icon for rebuilding.
  struct ShellHooks {
    std::function<void(uint32_t flags, const Value& originalItem)> initYarvoMenuItems;
    std::function<void(const Value& menuId)> invalidateMenu4Key;
  };
  static void setShellHooks(ShellHooks hooks);
  static const ShellHooks& shellHooks();

};

}  // namespace yarvo
