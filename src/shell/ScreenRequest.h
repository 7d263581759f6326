#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

// What a screen factory is asked to make for one main-menu item. The shell
// fills it from the item; factories read what their kind needs.
struct ScreenRequest {
  enum class Kind {
    // A built-in screen named by the item's "class": made with the title
    // and the command ("classCMD", null when the item has none).
    BuiltinScreen,
    // A node item ("isANode"): a menu of the home-menu items under nodes.
    NodeMenu,
    // A server menu: for a server item, a top-level menu for the command
    // "go" of the item's "actions" with the window fields, the item id and
    // the sort order; for the model, a menu of a command (with custom
    // rows, modal).
    ServerMenu,
  };
  Kind kind = Kind::BuiltinScreen;
  // The whole item as the menu table holds it.
  Value item;
  // The item's "text".
  std::string title;
  // BuiltinScreen: "classCMD"; ServerMenu: the "go" action; else null.
  Value command;
  // NodeMenu: the item's id, or an array of the id and its "otherNodes".
  Value nodes;
  // The item's "window" when it is a dictionary, else null.
  Value windowFields;
  // The item's "id".
  Value menuId;
  uint32_t sortOrder = 0;
  // ServerMenu: application-made rows shown on the menu's first page (an
  // array), and whether the menu is presented modally (it offers Done and
  // dismisses itself when the user backs out).
  Value customItems = Value::array();
  bool modal = false;
};

}  // namespace yarvo
