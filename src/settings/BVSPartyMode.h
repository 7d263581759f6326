#pragma once

#include <vector>

#include "settings/SettingsRow.h"

namespace yarvo {

// Party mode: what guests may do while it is on. These class queries read
// the app-state store on every call. Main thread only.
class BVSPartyMode {
 public:
  static bool isEnabled();
  static bool blockPlay();
  static bool blockPlaylist();
  static bool blockPlayerManagement();
  // Hidden menu items by id: empty while party mode is off.
  static Value ignoreItems();
  static bool partyModeEnabled();

  // The three rows of the party settings table.
  static const std::vector<SettingsRow>& partyTable();
  // Registers and announces the party defaults, and writes the default
  // hidden items on the first start.
  static void setDefaults();
  static void executeSettingsKey(const std::string& key, int value);
  static const void* classIdentity();

  BVSPartyMode() = delete;
};

}  // namespace yarvo
