#pragma once

#include <string>
#include <vector>

#include "settings/SettingsRow.h"

namespace yarvo {

// The application's switch settings: the general settings table, the
// start-up announcements and defaults of every settings table, and the
// user's additional servers. The class operations of the settings screen
// (BVSettings in settings/ui/screens extends this base), so that the model
// and the shell reach them without the screens.
class BVSettingsBase {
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

  // Whether the stored value of a switch key reads as on ("1", a true
  // number or boolean); nothing stored and no default reads as off.
  static bool switchIsOn(const std::string& key);
  // Stores "0" or "1" under the key, written at once.
  static void storeSwitch(const std::string& key, bool on);

  // --- additional servers ("additionalServers") ---
  // The stored addresses; a stored value that is not an array is none.
  // Entries that are not texts are kept in the store but not listed.
  static std::vector<std::string> additionalServers();
  // Appends the address, written at once; false (nothing stored) for an
  // empty text or one already listed. A stored non-array is replaced.
  static bool addAdditionalServer(const std::string& address);
  // Removes the address at the position of additionalServers(), written at
  // once, after switching Wake-on-LAN off for its server when it is known
  // (the server stays known for the run); false for a position out of range.
  static bool removeAdditionalServer(size_t index);
  // Tests the address on a thread of its own and registers its server when
  // the host answers (the test instance of the cloud service goes to the
  // cloud service). Returns at once.
  static void probeAdditionalServer(const std::string& address);

 protected:
  BVSettingsBase() = default;
};

}  // namespace yarvo
