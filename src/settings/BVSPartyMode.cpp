/*
 * Answers what party mode blocks by combining flags read from the app state, and seeds those flags
 * and the hidden-menu list. partyModeEnabled is the master switch: a stored option has no effect
 * on the block queries while it is off. Defaults are announced one by one before they are
 * registered together.
 */
#include "settings/BVSPartyMode.h"

#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/YVAppState.h"

namespace yarvo {

namespace {

bool storedBool(const char* key) {
  const Value v = YVAppState::getAppStateForKey(key);
  return boolOf(&v);
}

}  // namespace

const void* BVSPartyMode::classIdentity() {
  // The address of the static is the identity, not its value, so it stays the same for the whole
  // run.
  static const char identity = 0;
  return &identity;
}

const std::vector<SettingsRow>& BVSPartyMode::partyTable() {
  static const std::vector<SettingsRow> table = {
      {"Block Player Management",
       "When set to ON, Yarvo will not allow management of players, such as synchronization or server switching",
       "PartyModeBlockPlayerManagement", Value(true), "", false},
      {"Block Playlist Management",
       "When set to ON, Yarvo will not allow management of the current playlist such as reordering or deleting "
       "tracks. Even if this setting is OFF playlist trashing and playlist saving will not be allowed.",
       "PartyModeBlockPlaylistManagement", Value(), "", false},
      {"Only Block Certain Menu Items",
       "When set to ON, Yarvo will only block the menu items configured below. This would be more like a 'Kids "
       "Mode' than a Party Mode. By default, Yarvo also blocks immediately playing items, trashing the playlist, "
       "and changing shuffle mode.",
       "PartyModeKidsMode", Value(), "", false},
  };
  return table;
}

bool BVSPartyMode::isEnabled() { return storedBool("partyModeEnabled"); }

bool BVSPartyMode::partyModeEnabled() {
  const Value v = YVAppState::getAppStateForKey("partyModeEnabled");
  // Only a number or boolean can count as on here, whereas isEnabled hands a value of any type to
  // boolOf.
  return (v.is_number() || v.is_boolean()) && boolOf(&v);
}

// Party mode alone is enough to block playing; PartyModeKidsMode lifts this block and leaves the
// other two queries as they are.
bool BVSPartyMode::blockPlay() { return isEnabled() && !storedBool("PartyModeKidsMode"); }

bool BVSPartyMode::blockPlaylist() { return storedBool("PartyModeBlockPlaylistManagement") && isEnabled(); }

bool BVSPartyMode::blockPlayerManagement() {
  return storedBool("PartyModeBlockPlayerManagement") && isEnabled();
}

Value BVSPartyMode::ignoreItems() {
  Value items = Value::object();
  if (!isEnabled()) return items;
  const Value stored = YVAppState::getAppStateForKey("partyModeIgnoreItems");
  if (stored.is_object()) items = stored;
  // This goes into the returned copy only, so the stored list stays unchanged and the entry is
  // gone once player management is no longer blocked.
  if (blockPlayerManagement()) items["settingsPlayer"] = Value::object();
  return items;
}

void BVSPartyMode::executeSettingsKey(const std::string& key, int value) {
  announceSetting(classIdentity(), key, value);
}

void BVSPartyMode::setDefaults() {
  Value defaults = Value::object();
  for (const SettingsRow& row : partyTable()) {
    // Only PartyModeBlockPlayerManagement carries a default, so the other two rows are neither
    // announced nor registered.
    if (row.defaultValue.is_null()) continue;
    defaults[row.key] = row.defaultValue;
    executeSettingsKey(row.key, int32Of(row.defaultValue));
  }
  YVAppState::registerDefaults(defaults);

  // Any stored dictionary ends the seeding, even an empty one, so items taken off the list do not
  // come back at the next call.
  if (YVAppState::getAppStateForKey("partyModeIgnoreItems").is_object()) return;
  static const std::pair<const char*, const char*> kHidden[] = {
      {"opmlappgallery", "App Gallery"},
      {"randomplay", "Random Mix"},
      {"dynamicplaylist", "Dynamic Playlists"},
      {"pluginSrvrPowerCtrlMenu", "Server Power Control"},
      {"pluginFoobarActivateSomething", "Spicefly SugarCube"},
      {"pluginSynchronizer", "The Synchronizer"},
  };
  const Value menus = ModelContext::instance().shell().menuItemTable();
  Value hidden = Value::object();
  for (const auto& [id, text] : kHidden) {
    if (const Value* live = dictionaryForKey(menus, id)) {
      hidden[id] = *live;
    } else {
      hidden[id] = Value{{"text", text}};
    }
  }
  YVAppState::addAppState(hidden, "partyModeIgnoreItems");
}

}  // namespace yarvo
