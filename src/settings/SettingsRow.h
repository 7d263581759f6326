#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "server/SettingChange.h"

namespace yarvo {

// One switch row of a settings table: the general settings, party mode and
// the built-in player settings share this form.
struct SettingsRow {
  std::string text;          // title (English; localised for display)
  std::string help;          // help page text; empty for none
  std::string key;           // app-state key
  Value defaultValue;        // registered default; null for none (reads as off)
  std::string detailsClass;  // class that handles the switch; empty for none
  bool usePassword = false;  // switch and detail screen ask the party-mode password
};

// Posts the announcement synchronously on the calling thread.
void announceSetting(const void* poster, const std::string& key, int value);

}  // namespace yarvo
