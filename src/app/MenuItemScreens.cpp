/*
 * Opens a home-menu item in two steps: choiceFor reads the item into a ScreenRequest and a screen
 * class name, then makeScreen passes both to the registry. The first step builds no screen, so a
 * caller can drop an item that opens nothing.
 */
#include "app/MenuItemScreens.h"

#include "menus/YVMenu.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/ViewController.h"
#include "shell/ScreenRegistry.h"

namespace yarvo {

namespace {
constexpr uint32_t kServerMenuSortOrder = 0x20000;
constexpr const char* kMenuScreen = "BVMenu";
}  // namespace

std::optional<MenuItemScreens::Choice> MenuItemScreens::choiceFor(const Value& item) {
  if (!item.is_object()) return std::nullopt;
  Choice choice;
  ScreenRequest& request = choice.request;
  request.item = item;
  request.title = stringForKey(item, "text").value_or("");
  request.menuId = item.contains("id") ? item["id"] : Value();
  if (const Value* window = dictionaryForKey(item, "window")) request.windowFields = *window;
  const std::string id = stringForKey(item, "id").value_or("");

  // The kinds are tried in this order and the first match wins: an item with a non-null isANode is
  // a node menu even if it also has a class or actions.
  if (item.contains("isANode") && !item["isANode"].is_null()) {
    request.kind = ScreenRequest::Kind::NodeMenu;
    // The item's own id leads: "home" with otherNodes ["a", "b"] gives ["home", "a", "b"]; without
    // the array, nodes is the plain text "home".
    if (const Value* others = arrayForKey(item, "otherNodes")) {
      request.nodes = Value::array({id});
      for (const Value& node : *others) request.nodes.push_back(node);
    } else {
      request.nodes = id;
    }
    choice.screenClass = kMenuScreen;
    return choice;
  }
  if (intForKey(item, "YarvoItemType") == YVMenu::kItemTypeBuiltinScreen) {
    const auto className = stringForKey(item, "class");
    if (!className) return std::nullopt;
    request.kind = ScreenRequest::Kind::BuiltinScreen;
    request.command = item.contains("classCMD") ? item["classCMD"] : Value();
    choice.screenClass = *className;
    return choice;
  }
  const Value* actions = dictionaryForKey(item, "actions");
  if (!actions) return std::nullopt;
  request.kind = ScreenRequest::Kind::ServerMenu;
  // Actions without "go" still give a choice, with a null command.
  request.command = actions->contains("go") ? (*actions)["go"] : Value();
  request.sortOrder = kServerMenuSortOrder;
  choice.screenClass = kMenuScreen;
  return choice;
}

std::shared_ptr<platform::ui::ViewController> MenuItemScreens::makeScreen(const Choice& choice) {
  return ScreenRegistry::makeScreen(choice.screenClass, choice.request);
}

}  // namespace yarvo
