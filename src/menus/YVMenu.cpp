/*
 * Keeps one table of menu items by id in the current model context, and decides how an arriving
 * item meets what is already there. An item passes the server's ignore list, the fixed node remap
 * and a possible hand-over to the shell before it is stored or merged. Readers then collect the
 * items of a node from the table, with party mode's hidden ids left out at reading time. Changes
 * are announced separately through notifyMenus: adding announces only a parent's node by itself,
 * and the boolean or node that adding and removing return lets the caller announce the rest.
 */
#include "menus/YVMenu.h"

#include <algorithm>
#include <map>

#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/YVServer.h"
#include "settings/BVSPartyModeBase.h"

namespace yarvo {

namespace {

// A part of the model context.
struct MenuClassState {
  Value table = Value::object();
  YVNotifierList<MenuAnnounce> notifiers;
};

MenuClassState& tableState() { return ModelContext::instance().part<MenuClassState>(); }

// Ids whose items are listed under another node than the one they name.
const std::map<std::string, std::string>& nodeRemap() {
  // Built once, on first use. An id listed here overrides whatever node the item arrived with:
  // "settingsSleep" ends up under "settingsPlayer" even if it names another node.
  static const std::map<std::string, std::string> remap = {
      {"settingsAlarm", "settingsPlayer"},
      {"settingsSleep", "settingsPlayer"},
      {"settingsPlayerNameChange", "settingsPlayer"},
      {"audioscrobbler", "settingsPlayer"},
      {"squeezeboxDisplaySettings", "settingsPlayer"},
      {"playerDisplaySettings", "settingsPlayer"},
      {"pluginOtherPlayers", "settingsPlayer"},
      {"pluginSwitchPlayer", "settingsPlayer"},
      {"digitalinput", "settingsPlayer"},
      {"globalSearch", "extras"},
  };
  return remap;
}

int64_t itemType(const Value& item) { return intForKey(item, "YarvoItemType"); }

// The key's presence decides, not its value: an "isANode" of 0 still makes a node, while null does
// not.
bool isNode(const Value& item) { return item.contains("isANode") && !item["isANode"].is_null(); }

}  // namespace

bool YVMenu::addMenuItem(Value item, bool replace) {
  if (!item.is_object()) return false;
  Value& table = tableState().table;
  const auto server = YVServer::currentServer();
  const auto id = stringForKey(item, "id");

  if (id && server) {
    const auto& ignored = server->menuItemIgnoreList();
    if (std::find(ignored.begin(), ignored.end(), *id) != ignored.end()) return false;
  }
  if (id) {
    auto remapped = nodeRemap().find(*id);
    // The item was taken by value, so this rewrite does not reach the caller's copy.
    if (remapped != nodeRemap().end()) item["node"] = remapped->second;
  }
  if (id && server) {
    const uint32_t flag = server->menuItemReplaceYarvo(*id);
    // A mapped id ends here, with true but without this call storing the item itself. Items of
    // type 128 are exempt and go on to the table.
    if (flag != 0 && itemType(item) != kItemTypeBuiltinScreen) {
      ModelContext::instance().shell().initYarvoMenuItems(flag, item);
      return true;
    }
    server->updateNodeforYarvo(item);
  }
  if (id && isNode(item)) {
    // Children may arrive before their node, so the marker is worked out from the table instead of
    // trusting the incoming one. Children hidden by party mode do not count.
    if (menuForNodes({*id}).empty()) {
      item.erase("nodeItems");
    } else {
      item["nodeItems"] = "1";
    }
  }
  if (!item.contains("weight") || item["weight"].is_null()) item["weight"] = kDefaultWeight;
  if (!id) return false;

  auto existing = table.find(*id);
  if (existing == table.end() || replace) {
    const bool existed = existing != table.end();
    // Read before the move below, which leaves the item's content unusable.
    const auto node = stringForKey(item, "node");
    table[*id] = std::move(item);
    if (existed) return true;
    if (node) {
      auto parent = table.find(*node);
      // A node without "nodeItems" is left out of menuForNodes, so its first child makes it appear
      // in its own parent's menu. That menu must be announced too: if a child arrives for "extras"
      // and "extras" is stored under "home", "home" is announced here.
      if (parent != table.end() && parent->is_object() && !parent->contains("nodeItems")) {
        (*parent)["nodeItems"] = "1";
        const auto parentNode = stringForKey(*parent, "node");
        if (parentNode) notifyMenus(Value::array({*parentNode}));
      }
    }
    return true;
  }
  // Equal types still merge; only a lower one is refused. With 128 stored, an arriving 8 is turned
  // away, while 8 on 8 goes through.
  if (itemType(*existing) > itemType(item)) return false;
  // Arriving keys overwrite, and keys only the stored item has survive, unlike a replace, which
  // drops them.
  for (auto it = item.begin(); it != item.end(); ++it) (*existing)[it.key()] = it.value();
  return true;
}

Value YVMenu::removeMenuItem(const Value& item, bool enforce) {
  if (!item.is_object()) return Value();
  const auto id = stringForKey(item, "id");
  if (!id) return Value();
  Value& table = tableState().table;
  auto existing = table.find(*id);
  if (existing == table.end()) return Value();
  if (itemType(*existing) == kItemTypeBuiltinScreen && !enforce) return Value();
  // Copied before the erase, which invalidates the iterator. An item stored without a node also
  // gives null, so null alone does not prove that nothing was removed.
  Value node = existing->contains("node") ? (*existing)["node"] : Value();
  table.erase(*id);
  return node;
}

std::vector<Value> YVMenu::menuForNodes(const std::vector<std::string>& nodeIds) {
  std::vector<Value> items;
  const Value hidden = BVSPartyModeBase::ignoreItems();
  for (auto it = tableState().table.begin(); it != tableState().table.end(); ++it) {
    const Value& item = it.value();
    if (hidden.is_object() && hidden.contains(it.key())) continue;
    // Childless nodes are skipped by the missing marker, which addMenuItem maintains.
    if (isNode(item) && !item.contains("nodeItems")) continue;
    const auto node = stringForKey(item, "node");
    if (node && std::find(nodeIds.begin(), nodeIds.end(), *node) != nodeIds.end()) items.push_back(item);
  }
  return items;
}

const Value& YVMenu::allMenus() { return tableState().table; }

std::optional<std::string> YVMenu::nodeOfItem(const Value& item) {
  if (const auto id = stringForKey(item, "id")) {
    // The remap is asked first, as in addMenuItem, so the answer also fits an item that has not
    // been merged yet.
    auto remapped = nodeRemap().find(*id);
    if (remapped != nodeRemap().end()) return remapped->second;
  }
  return stringForKey(item, "node");
}

void YVMenu::stripApplicationKeys(Value& item) {
  if (!item.is_object()) return;
  for (const char* key : {"YarvoItemType", "class", "classCMD", "modalData"}) item.erase(key);
  if (Value* rows = arrayForKey(item, "item_loop")) {
    // Rows that are not dictionaries fall out at the check above, which also ends the recursion.
    for (Value& row : *rows) stripApplicationKeys(row);
  }
}

const Value* YVMenu::menuItem(const std::string& id) {
  const Value& table = tableState().table;
  auto it = table.find(id);
  // Points into the table itself, so it must not be kept across a removal or clearAllMenus.
  return it == table.end() ? nullptr : &*it;
}

// Only the items go; registered targets stay and can still be told of the change.
void YVMenu::clearAllMenus() { tableState().table = Value::object(); }

void YVMenu::notifyMenus(const Value& nodeIds) {
  // Delivered on the next turn of the main loop, never inside the change
  // that raised it; a target gone by then is skipped, and so is the whole
  // delivery when the model context has gone.
  platform::Scheduler::main().performAfter(&ModelContext::instance(), "notifyMenus", 0, [nodeIds] {
    // The list is read when the turn runs, so a target registered after the call but before
    // delivery is included. The node ids were copied into the task, as the caller's value may be
    // gone.
    tableState().notifiers.deliver(MenuAnnounce::kMenuChanged,
                              [&nodeIds](MenuAnnounce& target, uint32_t) { target.announceMenuChanged(nodeIds); });
  });
}

void YVMenu::registerMasterNotifier(MenuAnnounce* target, std::weak_ptr<const void> life, uint32_t mask) {
  tableState().notifiers.registerNotifier(target, std::move(life), mask);
}

void YVMenu::unregisterNotifiersForTarget(const MenuAnnounce* target) {
  // This is the address of the MenuAnnounce part, which under multiple inheritance can differ from
  // the address of the whole object.
  tableState().notifiers.unregisterTarget(static_cast<const void*>(target));
}

const YVNotifierList<MenuAnnounce>& YVMenu::masterNotifiers() { return tableState().notifiers; }

}  // namespace yarvo
