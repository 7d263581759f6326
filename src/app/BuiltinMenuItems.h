#pragma once

#include <cstdint>

#include "platform/foundation/Value.h"

namespace yarvo {

// The application's own main-menu items, added to and removed from the
// menu table by flag bits. Every item carries "YarvoItemType" 128: a node
// ("isANode" "1") or a built-in screen named by "class" (with "classCMD").
// Main thread only.
class BuiltinMenuItems {
 public:
  // The flags added at launch and at a full reset of the menu.
  static constexpr uint32_t kLaunchFlags = 0x9FC00;
  // The player-settings node (added when a player becomes current).
  static constexpr uint32_t kPlayerSettingsFlag = 0x10000;

  // Adds the items of every bit of the mask, in the table's order, each
  // replacing a stored item of its id. originalItem is the server item a
  // built-in one replaces (only "favorites" takes its title and weight).
  static void add(uint32_t mask, const Value& originalItem);
  // Removes the items of every bit of the mask, built-in or not.
  static void remove(uint32_t mask);

  // The items of the mask as add() would store them, without storing.
  static Value itemsFor(uint32_t mask, const Value& originalItem);

  BuiltinMenuItems() = delete;
};

}  // namespace yarvo
