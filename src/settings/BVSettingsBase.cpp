/*
 * Holds the table of general switches and moves their values between the app state and the
 * observers of setting announcements. One table drives both start-up passes: notifyAllSettingsKeys
 * announces what the app state returns for its keys, while setDefaults announces and registers the
 * rows that carry a default, then hands on to party mode and the built-in player. The table lives
 * in the ModelContext, so a title changed by setDefaultTexts shows in later reads of generalTable.
 * The additional servers stay apart from the table, as an array under one app-state key that
 * listing, adding and removing each read afresh.
 */
#include "settings/BVSettingsBase.h"

#include <algorithm>

#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "server/YVServerProbe.h"
#include "settings/BVSPartyModeBase.h"
#include "settings/BVSPlaybackSettingsBase.h"

namespace yarvo {

namespace {

// Zero-based position of the enablePlayback row in makeGeneralTable. setDefaultTexts indexes with
// it unchecked, so adding, removing or moving a row above that one means changing this number too.
constexpr size_t kEnablePlaybackRow = 4;
constexpr const char* kAdditionalServersKey = "additionalServers";

// A null default, Value(), keeps a row out of setDefaults; four rows carry true: useLandscape,
// enablePlayback, autoNowPlaying and playNext. The keys are also the names the values are stored
// under, so renaming one leaves a user's stored choice behind.
std::vector<SettingsRow> makeGeneralTable() {
  const Value on = true;
  return {
      {"Prevent Sleep Mode",
       "When set to ON, Yarvo will keep the iPhone from going to Sleep Mode, that is, it will not autolock and "
       "turn on the screen saver.",
       "preventSleep", Value(), "", false},
      {"Proximity Sensing", "When set to ON, Yarvo will enable the proximity sensor to turn off the screen.",
       "useProximitySensing", Value(), "", false},
      {"Support Landscape",
       "When set to OFF, Yarvo will only support portrait mode. By default, Yarvo will support both landscape and "
       "portrait modes.",
       "useLandscape", on, "", false},
      {"Preserve Connection",
       "When set to ON, Yarvo will keep the server connection open while going into Sleep Mode. Note that this "
       "will consume power while Yarvo is running and will affect your battery life.\nAlso note: If you are "
       "playing music on your iPhone/iPod in the background while the device goes into sleep mode, the connection "
       "will no longer be held as soon as the music ends.",
       "keepConnection", Value(), "", false},
      {"Enable Playback", "When set to ON, Yarvo will Act as a Player on your Music Server.", "enablePlayback", on,
       "BVSPlaybackSettings", false},
      {"Pause On Call",
       "When set to ON, Yarvo will pause the playback on the currently active player if a phone call is coming "
       "in on iPhone",
       "pauseOnCall", Value(), "", false},
      {"Big Cover Art",
       "If set to ON, Yarvo will stretch the cover art over the whole background of the screen on NowPlaying. By "
       "default, Yarvo will use smaller Cover Art (320x320 points) which will fit the whole cover on the screen.",
       "useBigCover", Value(), "", false},
      {"Don't Group Controls",
       "When set to ON, the main volume and power controls and the information displayed on playback status on "
       "the NowPlaying screen will only act on and refer to the current player, even when this player is a "
       "member of a synchronization group. By default, Yarvo's main controls will act on the whole group.",
       "noSyncControl", Value(), "", false},
      {"NowPlaying on Play",
       "When set to ON, Yarvo will automatically switch to the NowPlaying screen when selecting PLAY on an item. "
       "This has no effect when adding tracks to the playlist",
       "autoNowPlaying", on, "", false},
      {"Use Real PlayNext",
       "By default, for a 'Play Next' command the Music Server will just insert a track after the currently "
       "playing/selected one into the current playlist. With 'Use Play Next' enabled, Yarvo will also start "
       "playback if the current player is paused or off while you issue this command. If the player is actually "
       "playing, the behavior is unchanged and the player will keep playing the current track.",
       "playNext", on, "", false},
      {"Sort Albums by Name",
       "Set this to ON, if you want to sort lower level Albums views by Album name. By default, Yarvo will sort "
       "lower level Albums views by \"Year, Album\". This does not apply to the top level \"Albums\", \"New "
       "Music\" and \"Artists->All Albums\" views but only to e.g. the albums for an Artist.",
       "albumsortAlbum", Value(), "", false},
      {"Inhibit Pushout",
       "If set to ON, Yarvo will never skip a level in the browsing hierarchy. By default, Yarvo will push out of "
       "album and artist levels that only contain a single element by automatically opening that element",
       "inhibitPushout", Value(), "", false},
      {"Connect Last Server",
       "If set to ON, Yarvo will try to connect to the Music Source that was used with Yarvo the last time. By "
       "default, Yarvo will try to connect to the PLAYER that was used with Yarvo the last time and switch to a "
       "different Music Source if the player has since moved.",
       "connectLastServer", Value(), "", false},
      {"Use English Wikipedia",
       "If set to ON, Yarvo will always use the English Wikipedia for Wikipedia lookups. By default, Yarvo will "
       "use the language that is configured on your iOS device.",
       "useEnglishWiki", Value(), "", false},
      {"Party Mode", "", "partyModeEnabled", Value(), "BVSPartyMode", true},
  };
}

// A part of the model context: the table's texts follow the string table.
struct GeneralTable {
  std::vector<SettingsRow> rows = makeGeneralTable();
};

// The reference points into the context's own rows, so a write through it changes what
// generalTable hands out.
std::vector<SettingsRow>& mutableGeneralTable() { return ModelContext::instance().part<GeneralTable>().rows; }

}  // namespace

const std::vector<SettingsRow>& BVSettingsBase::generalTable() { return mutableGeneralTable(); }

const void* BVSettingsBase::classIdentity() {
  // Only the address matters: a static object keeps one address for the whole run, so this poster
  // can be told apart by comparing pointers.
  static const char identity = 0;
  return &identity;
}

void BVSettingsBase::setDefaultTexts() {
  mutableGeneralTable()[kEnablePlaybackRow].text =
      YVAppState::globalDictString("ENABLE_AUDIO", "Enable Playback");
}

void BVSettingsBase::executeSettingsKey(const std::string& key, int value) {
  announceSetting(classIdentity(), key, value);
}

void BVSettingsBase::notifyAllSettingsKeys() {
  for (const SettingsRow& row : generalTable()) {
    const Value stored = YVAppState::getAppStateForKey(row.key);
    // Texts count as well as numbers and booleans because storeSwitch writes "0" and "1" as texts.
    // Null, arrays and objects are passed over without an announcement.
    if (stored.is_number() || stored.is_boolean() || stored.is_string()) {
      executeSettingsKey(row.key, int32Of(stored));
    }
  }
}

void BVSettingsBase::setDefaults() {
  Value defaults = Value::object();
  for (const SettingsRow& row : generalTable()) {
    if (row.defaultValue.is_null()) continue;
    defaults[row.key] = row.defaultValue;
    // Posting is synchronous and registerDefaults runs only after the loop, so an observer has to
    // take the value from the announcement and not expect the default in the app state yet.
    executeSettingsKey(row.key, int32Of(row.defaultValue));
  }
  YVAppState::registerDefaults(defaults);
  BVSPartyModeBase::setDefaults();
  BVSPlaybackSettingsBase::setDefaults();
}

bool BVSettingsBase::switchIsOn(const std::string& key) {
  const Value stored = YVAppState::getAppStateForKey(key);
  return boolOf(&stored);
}

void BVSettingsBase::storeSwitch(const std::string& key, bool on) {
  // The value goes in as a text, not a boolean, which is why readers of these keys convert it, as
  // switchIsOn does. No announcement is posted here; executeSettingsKey is the separate step for
  // that.
  YVAppState::addAppState(Value(on ? "1" : "0"), key, true);
}

std::vector<std::string> BVSettingsBase::additionalServers() {
  std::vector<std::string> out;
  const Value stored = YVAppState::getAppStateForKey(kAdditionalServersKey);
  if (!stored.is_array()) return out;
  for (const Value& entry : stored) {
    if (entry.is_string()) out.push_back(entry.get<std::string>());
  }
  return out;
}

bool BVSettingsBase::addAdditionalServer(const std::string& address) {
  if (address.empty()) return false;
  const auto known = additionalServers();
  // The comparison is exact, so two spellings of one host that differ only in case count as two
  // addresses.
  if (std::find(known.begin(), known.end(), address) != known.end()) return false;
  // The raw array is read again instead of writing back the filtered list, so that entries which
  // are not texts survive the append.
  Value stored = YVAppState::getAppStateForKey(kAdditionalServersKey);
  if (!stored.is_array()) stored = Value::array();
  stored.push_back(address);
  YVAppState::addAppState(stored, kAdditionalServersKey, true);
  return true;
}

bool BVSettingsBase::removeAdditionalServer(size_t index) {
  const auto known = additionalServers();
  // The index counts listed texts, not stored entries. With ["a", 5, "b"] stored, the list is "a",
  // "b"; index 1 means "b", and the array written back is ["a", 5].
  if (index >= known.size()) return false;
  const std::string& address = known[index];
  if (auto server = YVServer::findServer(address)) server->setUseWOL(0);
  Value kept = Value::array();
  for (const Value& entry : YVAppState::getAppStateForKey(kAdditionalServersKey)) {
    // Matching by address rather than by position keeps the differing indexes from mattering, and
    // it drops every stored duplicate of the address in one go.
    if (!(entry.is_string() && entry.get<std::string>() == address)) kept.push_back(entry);
  }
  YVAppState::addAppState(kept, kAdditionalServersKey, true);
  return true;
}

void BVSettingsBase::probeAdditionalServer(const std::string& address) {
  YVServerProbe::reachServerInBackground(address);
}

}  // namespace yarvo
