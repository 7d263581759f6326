#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/SettingsRow.h"

namespace yarvo {

// Party mode: what guests may do while it is on, its password and its
// hidden menu items. The class operations of the party-mode screen
// (BVSPartyMode in settings/ui/screens extends this base), so that the
// model and the other screens ask them without the screens. The queries
// read the app-state store on every call. Main thread only.
class BVSPartyModeBase {
 public:
  // The protected-store item of the password.
  static constexpr const char* kPasswordService = "partymode";
  static constexpr const char* kPasswordAccount = "password";
  // Where earlier versions kept the password in the clear.
  static constexpr const char* kLegacyPasswordKey = "PartyModePassword";
  // How long after a change the screens hear of it.
  static constexpr double kRefreshDelay = 0.7;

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

  // --- the password ---
  // The stored password; none when none or an empty one is stored. A
  // password an earlier version left under "PartyModePassword" moves into
  // the protected store on the first read (its clear text is removed from
  // the app state at once; it stays there only when the protected store
  // refuses it, so that it is not lost).
  static std::optional<std::string> storedPassword();
  // Stores a non-empty password in the protected store, or removes the
  // stored one for an empty text; false when the store refused.
  static bool storePassword(const std::string& password);
  // Whether the text differs from the stored password, an empty text and
  // no password counting as the same.
  static bool passwordDiffers(const std::optional<std::string>& password);

  // --- switching ---
  // Announces the new value (before it is stored), stores it as a boolean
  // written at once, and refreshes every screen 0.7 s later.
  static void enablePartyMode(bool on);
  // The current server announced as changed to itself (event 0x100), so
  // that the menus and screens that follow it rebuild.
  static void _launchServerNotification();

  // --- hidden items ---
  // The stored hidden-item dictionary, or null when what is stored is not
  // a dictionary.
  static Value _ignoreItems();
  // Stores the dictionary (written with the next store of the app data).
  static void _writeIgnoreItems(const Value& items);
  // The menu items that can be hidden now, id to an entry of their "text",
  // "homeMenuText", "id" and "node" (texts only): every item of the menu
  // table but the settings items and the items of the nodes that must stay.
  static Value _allMenuItems();

  // Default and eligible items are taken from the live menu table (id to
  // item), which the shell answers (ModelShell::menuItemTable); while it is
  // empty nothing is eligible and defaults hold "text" only.

 protected:
  BVSPartyModeBase() = default;
};

}  // namespace yarvo
