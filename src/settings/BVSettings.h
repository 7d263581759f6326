#pragma once

#include <string>
#include <vector>

#include "settings/SettingsRow.h"

namespace yarvo {

// The application's switch settings: the general settings table, and the
// start-up announcements and defaults of every settings table.
class BVSettings {
 public:
  // The 15 rows of the general table, in order. The enablePlayback row's
  // title follows the string table (setDefaultTexts). Main thread only.
  static const std::vector<SettingsRow>& generalTable();

  // Announces the stored value of every general key that has one.
  static void notifyAllSettingsKeys();
  // Announces and registers the defaults of the general table, then those of
  // party mode and the built-in player.
  static void setDefaults();
  static void setDefaultTexts();
  // Posts the announcement with the class as poster.
  static void executeSettingsKey(const std::string& key, int value);

  // The poster identity of announcements made by the class.
  static const void* classIdentity();

  BVSettings() = delete;
};

}  // namespace yarvo
