/*
 * Decides what party mode blocks, keeps its password and maintains the list of hidden menu items.
 * The switches and the hidden list live in the app state, the password in the credential store;
 * reading the password may move an old copy from the first to the second. Values are announced
 * through executeSettingsKey before they are stored or registered, so a listener that reads the
 * app state during the announcement can still find the old value. The hidden list has a filtered
 * reader, ignoreItems, and a raw reader and writer for editing.
 */
#include "settings/BVSPartyModeBase.h"

#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {

namespace {

bool storedBool(const char* key) {
  const Value v = YVAppState::getAppStateForKey(key);
  return boolOf(&v);
}

// The live menu table, which the shell answers.
Value menuTable() {
  const Value table = ModelContext::instance().shell().menuItemTable();
  // An answer that is not a dictionary becomes an empty one, so callers can iterate and look up
  // without checking.
  return table.is_object() ? table : Value::object();
}

// Nodes whose items stay visible whatever party mode hides.
bool keptNode(const Value& item) {
  const auto node = stringForKey(item, "node");
  // An item without a node is kept, which means it is never offered for hiding.
  if (!node) return true;
  // These are node names, not item ids: "randomplay" here keeps the items below that node, while
  // setDefaults uses the same word as the id of an item to hide.
  static const char* const kKept[] = {"music_services", "radios",         "",          "settingsPlayer",
                                      "settingsAudio",  "myMusicSearch",  "squeezeboxDisplaySettings",
                                      "randomplay"};
  for (const char* kept : kKept) {
    if (*node == kept) return true;
  }
  return false;
}

// The item's texts that the hidden-item list keeps.
Value reducedEntry(const Value& item) {
  Value entry = Value::object();
  for (const char* key : {"text", "homeMenuText", "id", "node"}) {
    const Value* v = nonNullObjextForKey(item, key);
    // Missing and non-text fields are left out: {"id": "x", "node": "extras", "weight": 5} becomes
    // {"id": "x", "node": "extras"}.
    if (v && v->is_string()) entry[key] = *v;
  }
  return entry;
}

}  // namespace

const void* BVSPartyModeBase::classIdentity() {
  static const char identity = 0;
  return &identity;
}

const std::vector<SettingsRow>& BVSPartyModeBase::partyTable() {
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

bool BVSPartyModeBase::isEnabled() { return storedBool("partyModeEnabled"); }

bool BVSPartyModeBase::partyModeEnabled() {
  const Value v = YVAppState::getAppStateForKey("partyModeEnabled");
  // The type check makes a stored text count as off, whatever boolOf would make of it.
  return (v.is_number() || v.is_boolean()) && boolOf(&v);
}

// The kids mode switch narrows party mode to the other blocks and the hidden items, so playing is
// allowed again while it is on.
bool BVSPartyModeBase::blockPlay() { return isEnabled() && !storedBool("PartyModeKidsMode"); }

bool BVSPartyModeBase::blockPlaylist() { return storedBool("PartyModeBlockPlaylistManagement") && isEnabled(); }

bool BVSPartyModeBase::blockPlayerManagement() {
  return storedBool("PartyModeBlockPlayerManagement") && isEnabled();
}

Value BVSPartyModeBase::ignoreItems() {
  Value items = Value::object();
  if (!isEnabled()) return items;
  const Value stored = YVAppState::getAppStateForKey("partyModeIgnoreItems");
  if (stored.is_object()) items = stored;
  // Replaces an entry of the same id in the returned copy; the stored dictionary is not written,
  // so lifting the block needs no cleanup.
  if (blockPlayerManagement()) items["settingsPlayer"] = Value::object();
  return items;
}

void BVSPartyModeBase::executeSettingsKey(const std::string& key, int value) {
  announceSetting(classIdentity(), key, value);
}


void BVSPartyModeBase::setDefaults() {
  Value defaults = Value::object();
  for (const SettingsRow& row : partyTable()) {
    // A row without a default stays unregistered, so reading its key later does not yield a value
    // from here.
    if (row.defaultValue.is_null()) continue;
    defaults[row.key] = row.defaultValue;
    executeSettingsKey(row.key, int32Of(row.defaultValue));
  }
  YVAppState::registerDefaults(defaults);

  // The list is seeded only while no dictionary is stored; an emptied list is still a dictionary
  // and is respected.
  if (YVAppState::getAppStateForKey("partyModeIgnoreItems").is_object()) return;
  static const std::pair<const char*, const char*> kHidden[] = {
      {"opmlappgallery", "App Gallery"},
      {"randomplay", "Random Mix"},
      {"dynamicplaylist", "Dynamic Playlists"},
      {"pluginSrvrPowerCtrlMenu", "Server Power Control"},
      {"pluginFoobarActivateSomething", "Spicefly SugarCube"},
      {"pluginSynchronizer", "The Synchronizer"},
  };
  const Value menus = menuTable();
  Value hidden = Value::object();
  for (const auto& [id, text] : kHidden) {
    if (const Value* live = dictionaryForKey(menus, id)) {
      // The live item is stored whole, not cut down by reducedEntry as in _allMenuItems, so
      // entries of the hidden list can differ in shape.
      hidden[id] = *live;
    } else {
      hidden[id] = Value{{"text", text}};
    }
  }
  YVAppState::addAppState(hidden, "partyModeIgnoreItems");
}

std::optional<std::string> BVSPartyModeBase::storedPassword() {
  auto& store = platform::CredentialStore::shared();
  // A secret found here wins over the legacy key, even an empty one, which reads as no password.
  if (auto secret = store.read(kPasswordService, kPasswordAccount)) {
    if (secret->empty()) return std::nullopt;
    return secret;
  }
  const Value legacy = YVAppState::getAppStateForKey(kLegacyPasswordKey);
  if (legacy.is_null()) return std::nullopt;
  // A legacy value that is not text becomes an empty one: it skips the store, is removed below and
  // reads as no password.
  const std::string text = legacy.is_string() ? legacy.get<std::string>() : std::string();
  if (!text.empty() && !store.store(kPasswordService, kPasswordAccount, text)) {
    platform::logLine("The party mode password stays where it was: the protected store refused it");
    // Returning before the removal keeps the only copy, and the next call tries the move again.
    return text;
  }
  // The clear text leaves the disk at once.
  YVAppState::removeAppStateForKey(kLegacyPasswordKey, true);
  if (text.empty()) return std::nullopt;
  return text;
}

bool BVSPartyModeBase::storePassword(const std::string& password) {
  auto& store = platform::CredentialStore::shared();
  if (password.empty()) return store.remove(kPasswordService, kPasswordAccount);
  return store.store(kPasswordService, kPasswordAccount, password);
}

bool BVSPartyModeBase::passwordDiffers(const std::optional<std::string>& password) {
  const std::string typed = password.value_or("");
  // storedPassword may migrate the legacy password on the way, so even this comparison can write
  // to both stores.
  return typed != storedPassword().value_or("");
}

void BVSPartyModeBase::enablePartyMode(bool on) {
  executeSettingsKey("partyModeEnabled", on ? 1 : 0);
  YVAppState::addAppState(Value(on), "partyModeEnabled", true);
  // The callback captures nothing: it announces the server that is current when the delay ends,
  // not the one at the time of the switch.
  ModelContext::instance().performAfter("_launchServerNotification", kRefreshDelay, [] { _launchServerNotification(); });
}

void BVSPartyModeBase::_launchServerNotification() {
  const auto current = YVServer::currentServer();
  YVServer::launchNotifications(YVServerEvents::kCurrentServerChangedBit, current, current);
}

Value BVSPartyModeBase::_ignoreItems() {
  // Unlike ignoreItems this does not depend on the party mode switch, so the list can be read and
  // edited while the mode is off. Null sets an unusable value apart from an empty list.
  Value stored = YVAppState::getAppStateForKey("partyModeIgnoreItems");
  return stored.is_object() ? stored : Value();
}

void BVSPartyModeBase::_writeIgnoreItems(const Value& items) { YVAppState::addAppState(items, "partyModeIgnoreItems"); }

Value BVSPartyModeBase::_allMenuItems() {
  Value eligible = Value::object();
  // The local keeps the table alive for the loop, since items() iterates over it in place.
  const Value table = menuTable();
  for (const auto& [id, item] : table.items()) {
    // The two settings entries are excluded by id, the others by their node; an entry that is not
    // a dictionary has no fields to reduce.
    if (!item.is_object() || id == "settings" || id == "YarvoSettings" || keptNode(item)) continue;
    eligible[id] = reducedEntry(item);
  }
  return eligible;
}

}  // namespace yarvo
