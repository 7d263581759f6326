// Now Playing's observation of the model: the four key lists, where each
// is observed, and the one table from a key to its handler.
#include "nowplaying/NowPlayingViewController.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {

namespace {

// The player list: observed on the current player.
const std::vector<const char*> kPlayerKeys = {
    "name",          "playlist_tracks", "shuffle",         "repeat",           "playlist_cur_index",
    "duration",      "useTrackStat",    "rating",          "currentTrack",     "useCustomRepeat",
    "useCustomShuffle", "artwork",      "timestamp",       "syncedPlaylist"};
// The group list: on the current player's sync group.
const std::vector<const char*> kGroupKeys = {"master", "playerCount"};
// The sync list: on the sync source.
const std::vector<const char*> kSyncKeys = {"volume", "digitalVolumeControl", "volFeatures", "mute", "power"};
// The main list: on the main player.
const std::vector<const char*> kMainKeys = {"mode", "time"};

}  // namespace

// Maps an observed key to the member function that shows it. A new key needs an entry here and a
// place in one of the four lists: without the entry its changes are dropped silently, without the
// list it is not observed. The custom keys share the handler of their plain key, which reads both
// values.
const std::map<std::string, NowPlayingViewController::Handler>& NowPlayingViewController::handlers() {
  using N = NowPlayingViewController;
  static const std::map<std::string, Handler> table = {
      {"name", &N::update_name},
      {"playlist_cur_index", &N::update_playlist_cur_index},
      {"playlist_tracks", &N::update_playlist_tracks},
      {"timestamp", &N::update_timestamp},
      {"duration", &N::update_duration},
      {"time", &N::update_time},
      {"mode", &N::update_mode},
      {"rating", &N::update_rating},
      {"useTrackStat", &N::update_useTrackStat},
      {"currentTrack", &N::update_currentTrack},
      {"artwork", &N::update_artwork},
      {"repeat", &N::update_repeat},
      {"useCustomRepeat", &N::update_repeat},
      {"shuffle", &N::update_shuffle},
      {"useCustomShuffle", &N::update_shuffle},
      {"volume", &N::update_volume},
      {"digitalVolumeControl", &N::update_digitalVolumeControl},
      {"volFeatures", &N::update_volFeatures},
      {"mute", &N::update_mute},
      {"power", &N::update_power},
      {"syncedPlaylist", &N::update_syncedPlaylist},
      {"master", &N::update_master},
      {"playerCount", &N::update_playerCount},
  };
  return table;
}

// The handler gets the player that is current at the moment of the call, not the object that
// changed. A change of a group or a main player is thus still shown from the current player's
// point of view.
void NowPlayingViewController::runHandler(const std::string& key, const Change* change) {
  const auto& table = handlers();
  const auto it = table.find(key);
  if (it != table.end()) (this->*(it->second))(YVPlayer::currentPlayer(), change);
}

// Refreshes chosen parts of the screen without a model change behind it. The handlers get a null
// change here, so they must not rely on one.
void NowPlayingViewController::runHandlers(const std::shared_ptr<YVPlayer>& player,
                                           std::initializer_list<const char*> keys) {
  const auto& table = handlers();
  for (const char* key : keys) {
    const auto it = table.find(key);
    if (it != table.end()) (this->*(it->second))(player, nullptr);
  }
}

void NowPlayingViewController::update_all() {
  // The order inside the lists matters: currentTrack comes before artwork, so the artwork handler
  // finds the cover path that the track handler has just set on the player.
  for (const auto* list : {&kPlayerKeys, &kGroupKeys, &kSyncKeys, &kMainKeys}) {
    for (const char* key : *list) runHandler(key);
  }
}

// ----------------------------------------------------- who is observed

void NowPlayingViewController::observe(Observed& slot, const std::shared_ptr<platform::Observable>& target,
                                       const std::vector<const char*>& keys) {
  // Dropping the old observation first keeps one target per slot, so observing the same object
  // again does not deliver its changes twice. A null target simply leaves the slot empty.
  forget(slot);
  if (!target) return;
  slot.target = target;
  // The callback holds a plain pointer, used for comparing identity in observedChange. A shared
  // pointer would let the target's own observer list keep the target alive.
  const platform::Observable* object = target.get();
  for (const char* key : keys) {
    slot.ids.push_back(target->addObserver(
        this, key, [this, object](const std::string& changed, const Value& oldValue, const Value& newValue) {
          observedChange(object, changed, oldValue, newValue);
        }));
  }
}

void NowPlayingViewController::forget(Observed& slot) {
  // The slot does not own its target. If the target is already gone, there is nothing to remove
  // and the ids are just discarded.
  if (const auto target = slot.target.lock()) {
    for (const auto id : slot.ids) target->removeObserver(id);
  }
  slot.target.reset();
  slot.ids.clear();
}

void NowPlayingViewController::registerObservers() {
  const auto player = YVPlayer::currentPlayer();
  if (!player) return;
  observe(m_playerObs, player, kPlayerKeys);
  observe(m_groupObs, player->syncedPlaylist(), kGroupKeys);
  registerSyncObservers(player);
}

// Both roles start with the player itself. With synced controls the group takes over volume, mute
// and power, and its master takes over mode and time; a group without a master leaves the player
// as main.
void NowPlayingViewController::registerSyncObservers(const std::shared_ptr<YVPlayer>& player) {
  std::shared_ptr<platform::Observable> sync = player;
  std::shared_ptr<platform::Observable> main = player;
  if (m_useSyncedControls) {
    if (const auto group = player->syncedPlaylist()) {
      sync = group;
      if (const auto master = group->master()) main = master;
    }
  }
  observe(m_syncObs, sync, kSyncKeys);
  observe(m_mainObs, main, kMainKeys);
}

void NowPlayingViewController::unregisterSyncObservers() {
  forget(m_syncObs);
  forget(m_mainObs);
}

void NowPlayingViewController::unregisterObservers() {
  forget(m_playerObs);
  unregisterSyncObservers();
  forget(m_groupObs);
}

void NowPlayingViewController::observedChange(const platform::Observable* object, const std::string& key,
                                              const Value& oldValue, const Value& newValue) {
  // Only changes of the current player, its group and the main player
  // count; a late announcement of an object left behind does not.
  const auto player = YVPlayer::currentPlayer();
  if (!player) return;
  const auto group = player->syncedPlaylist();
  const auto main = mainPlayer();
  // Identity is compared by address alone, so the pointer is not followed even if its object has
  // been left behind.
  if (object != player.get() && object != group.get() && object != main.get()) return;
  // The change lives on the stack for this one call; a handler must not keep the pointer to it.
  const Change change{oldValue, newValue};
  runHandler(key, &change);
}

// ------------------------------------------------------ group changes

void NowPlayingViewController::update_syncedPlaylist(const std::shared_ptr<YVPlayer>& player, const Change*) {
  if (!player) return;
  const auto group = player->syncedPlaylist();
  // The same group, or still none: nothing moves.
  if (m_groupObs.target.lock().get() == static_cast<platform::Observable*>(group.get())) return;
  // Without synced controls the sync and main slots stay on the player whatever its group is, so
  // they need no move.
  if (m_useSyncedControls) registerSyncObservers(player);
  observe(m_groupObs, group, kGroupKeys);
  // Observation reports later changes, not the present state, so what depends on the group is
  // redrawn by hand.
  runHandlers(player, {"name", "digitalVolumeControl", "volFeatures", "volume", "mute", "mode", "power"});
}

void NowPlayingViewController::update_master(const std::shared_ptr<YVPlayer>& player, const Change*) {
  if (!player || !m_useSyncedControls) return;
  const auto main = mainPlayer();
  // The observed target and the main player are compared as pointers to the same base type. If the
  // master changed but the main player did not, the running observation is kept.
  if (m_mainObs.target.lock().get() == static_cast<platform::Observable*>(main.get())) return;
  observe(m_mainObs, main, kMainKeys);
  // The new main player's mode and time show at once.
  runHandlers(player, {"mode", "time"});
}

void NowPlayingViewController::update_playerCount(const std::shared_ptr<YVPlayer>& player, const Change*) {
  // Going from one member to two makes groupShown true, which turns the name into "Group (...)"
  // and changes the power icon. Mode is left out because it follows the main player, not the
  // count.
  runHandlers(player, {"name", "digitalVolumeControl", "volFeatures", "volume", "mute", "power"});
}

}  // namespace yarvo
