/*
 * Turns loosely typed server replies into player state. playerUpdate folds one status in a fixed
 * order: volume, power, mode and name, then the playlist count, the current track that depends on
 * it, the playback values and last the sync group. Numeric fields go through numberOf or
 * integerOf, and a value these reject leaves the stored one alone. The pending preference queries
 * are separate state in the model context: an entry is noted under server key and message id, and
 * goes with its reply, its failure or its asker.
 */
#include "server/YVPlayerStatusParser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/PlayerAnnounce.h"
#include "server/YVPlayer.h"
#include "server/YVServer.h"
#include "server/YVSyncedPlaylist.h"

namespace yarvo {

namespace {

using PreferenceKey = std::pair<std::string, std::string>;

struct PendingPreference {
  std::string preference;
  const YVPlayer* asker = nullptr;  // identity only; never dereferenced
};

// The pending preference queries, a part of the model context.
struct PendingPreferences {
  std::map<PreferenceKey, PendingPreference> table;
};

std::map<PreferenceKey, PendingPreference>& pendingPreferences() {
  return ModelContext::instance().part<PendingPreferences>().table;
}

// A boolean counts as itself; otherwise a number, or a text that is wholly a number, counts when
// it is not 0. So 1 and "1" are true, while "0", "on" and a missing value are false.
bool truthy(const Value* value) {
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  const auto number = YVPlayerStatusParser::numberOf(value);
  return number && *number != 0;
}

// "mixer volume": the sign carries the mute state; 0 is muted too.
void foldVolume(YVPlayer& player, const Value& data) {
  const auto reported = YVPlayerStatusParser::numberOf(nonNullObjextForKey(data, "mixer volume"));
  // Without a readable volume the mute state stays as it was too, since it is derived from the
  // same number.
  if (!reported) return;
  double volume = *reported;
  // A reported -35 gives volume 35 and muted, 0 gives volume 0 and muted, 35 gives volume 35 and
  // not muted. The sign must be read before it is dropped.
  const bool muted = volume <= 0;
  if (volume < 0) volume = -volume;
  // A local step may have taken the stored volume past 100; the server's
  // 100 then leaves it there, so relative group volumes keep their ratio.
  const bool keepStored = volume == 100 && player.volume() > 100;
  // With 120 stored, a reported 100 writes nothing, but a reported 90 replaces it. The cast to
  // float compares the value in the form the setter takes.
  if (!keepStored && static_cast<float>(volume) != player.volume()) {
    player.setVolume(static_cast<float>(volume));
    player._setInternalVolume(static_cast<float>(volume));
  }
  player.setMute(muted ? YVSyncedFeatures::kOn : YVSyncedFeatures::kOff);
}

// The tracks argument is the count from this status, and 0 when the status gave no readable one.
// With no "playlist_loop", a count of 0 clears the track, and any other count leaves it alone.
void foldCurrentTrack(YVPlayer& player, const Value& data, int32_t tracks) {
  const Value* loop = nonNullObjextForKey(data, "playlist_loop");
  if (!loop) {
    if (tracks == 0 && player.updateTrackData(Value())) player.setCurrentState(Value());
    return;
  }
  // A copy, because the album may be filled in below while the status stays unchanged. If the loop
  // yields no dictionary, the track stays a null value and is passed on as such.
  Value track;
  if (const Value* first = loop->is_array() ? dictionaryAtIndex(*loop, 0) : nullptr) track = *first;
  if (track.is_object()) {
    const Value* remote = numericalForKey(track, "remote");
    const bool isRemote = remote && YVPlayerStatusParser::numberOf(remote).value_or(0) != 0;
    const Value* album = nonNullObjextForKey(track, "album");
    // A remote track without an album text borrows the status's "current_title". This happens
    // before the comparison in updateTrackData, so a new title on the same stream counts as a
    // changed track.
    if (isRemote && !(album && album->is_string())) {
      const Value* title = nonNullObjextForKey(data, "current_title");
      if (title && title->is_string()) track["album"] = *title;
    }
  }
  // The whole status becomes the current state only when the track changed; later statuses of the
  // same track do not replace it.
  if (player.updateTrackData(track)) player.setCurrentState(data);
}

// Splits at commas without trimming and keeps the order. Ids that no player has are left out, so
// "a,b,c" with "b" unknown gives two players.
std::vector<std::shared_ptr<YVPlayer>> knownPlayers(const std::string& ids) {
  std::vector<std::shared_ptr<YVPlayer>> players;
  size_t start = 0;
  while (start <= ids.size()) {
    const size_t comma = ids.find(',', start);
    const std::string id = ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (auto player = YVPlayer::findPlayer(id)) players.push_back(std::move(player));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return players;
}

void foldSyncGroup(YVPlayer& player, const Value& data) {
  // A status without "sync_master" makes the player its own master.
  std::shared_ptr<YVPlayer> master = player.shared_from_this();
  if (const auto masterID = stringForKey(data, "sync_master")) master = YVPlayer::findPlayer(*masterID);
  // A master on a server that is not current counts as none, and the group is then asked for with
  // a null master.
  if (master && master->server() != YVServer::currentServer()) master = nullptr;
  const auto before = player.syncedPlaylist();
  // A group already led by this master is kept, so repeated statuses neither rebuild it nor
  // announce a reordering.
  if (before && master && before->master() == master) return;
  const auto slaves = stringForKey(data, "sync_slaves");
  const auto members = slaves ? knownPlayers(*slaves) : std::vector<std::shared_ptr<YVPlayer>>();
  player.setSyncedPlaylist(YVSyncedPlaylist::syncedPlaylistWithMaster(master, members));
  // Compares what the player holds after the setter with the group held before, so getting the
  // same group back stays silent.
  if (player.syncedPlaylist() != before) YVPlayer::launchClassNotifications(YVPlayerEvent::kPlayersReordered);
}

}  // namespace

// Infinities and NaN are refused in both forms, so callers can calculate with the result
// unchecked. "12.5" gives 12.5, while "12 dB", an empty text and "1e999" give nothing.
std::optional<double> YVPlayerStatusParser::numberOf(const Value* value) {
  if (!value) return std::nullopt;
  if (value->is_number()) {
    const double number = value->get<double>();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
  }
  if (!value->is_string()) return std::nullopt;
  const std::string& text = value->get_ref<const std::string&>();
  if (text.empty()) return std::nullopt;
  // strtod sets errno only on failure, so an old error left in it would make a good text look bad.
  errno = 0;
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  // The end must be the full size of the string, which refuses trailing characters and also a text
  // with a zero byte inside.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<int32_t> YVPlayerStatusParser::integerOf(const Value* value) {
  const auto number = numberOf(value);
  if (!number) return std::nullopt;
  const double truncated = std::trunc(*number);
  // The limits are checked before the cast, because casting a double outside the 32-bit range is
  // undefined. 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647.
  if (truncated >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (truncated <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(truncated);
}

void YVPlayerStatusParser::playerUpdate(YVPlayer& player, const Value& data) {
  if (!data.is_object()) return;
  foldVolume(player, data);

  if (const Value* power = nonNullObjextForKey(data, "power");
      power && (power->is_boolean() || numberOf(power))) {
    player.setPower(truthy(power) ? YVSyncedFeatures::kOn : YVSyncedFeatures::kOff);
  }
  if (const Value* mode = nonNullObjextForKey(data, "mode"); mode && mode->is_string()) {
    player.setMode(mode->get<std::string>());
  }
  if (const Value* name = nonNullObjextForKey(data, "player_name")) {
    // A name that is present but not a text falls back to the model, then to "Player"; a missing
    // or null name changes nothing.
    player.setName(name->is_string() ? name->get<std::string>() : !player.model().empty() ? player.model() : "Player");
  }

  int32_t tracks = 0;
  if (const auto count = integerOf(nonNullObjextForKey(data, "playlist_tracks"))) {
    tracks = *count;
    player.setPlaylist_tracks(tracks);
  }
  foldCurrentTrack(player, data, tracks);

  if (const auto stamp = numberOf(nonNullObjextForKey(data, "playlist_timestamp"))) player.setTimestamp(*stamp);
  if (const auto shuffle = integerOf(nonNullObjextForKey(data, "playlist shuffle"))) player.setShuffle(*shuffle);
  if (const auto repeat = integerOf(nonNullObjextForKey(data, "playlist repeat"))) player.setRepeat(*repeat);

  // An index that is present but unreadable keeps the stored one. A missing index resets it only
  // when the stored track count, perhaps from an earlier status, is 0.
  if (const Value* index = nonNullObjextForKey(data, "playlist_cur_index")) {
    if (const auto value = integerOf(index)) player.setPlaylist_cur_index(*value);
  } else if (player.playlist_tracks() == 0 && player.playlist_cur_index() != 0) {
    player.setPlaylist_cur_index(0);
  }

  // Here a missing value means 0, unlike "time" below, whose absence keeps the stored value. The
  // sleep time follows the same rule as the duration.
  if (const Value* duration = nonNullObjextForKey(data, "duration")) {
    if (const auto value = integerOf(duration)) player.setDuration(*value);
  } else if (player.duration() != 0) {
    player.setDuration(0);
  }
  if (const auto time = integerOf(nonNullObjextForKey(data, "time"))) player.setTime(*time);
  if (const Value* sleep = nonNullObjextForKey(data, "will_sleep_in")) {
    if (const auto value = integerOf(sleep)) player.setSleep(*value);
  } else if (player.sleep() != 0) {
    player.setSleep(0);
  }

  foldSyncGroup(player, data);
}

bool YVPlayerStatusParser::updateTrackData(YVPlayer& player, const Value& track) {
  // Compares the whole value, so a change in one field of the track counts as a new track.
  if (track == player.currentTrack()) return false;
  const Value* buttons = track.is_object() ? dictionaryForKey(track, "buttons") : nullptr;
  if (buttons) {
    const Value* repeat = nonNullObjextForKey(*buttons, "repeat");
    player.setUseCustomRepeat(repeat ? *repeat : Value());
    const Value* shuffle = nonNullObjextForKey(*buttons, "shuffle");
    player.setUseCustomShuffle(shuffle ? *shuffle : Value());
  } else {
    // Without "buttons" both custom settings are cleared, so those of the previous track do not
    // carry over.
    player.setUseCustomRepeat(Value());
    player.setUseCustomShuffle(Value());
  }
  // Runs before setCurrentTrack, while the player still holds the previous track.
  player.updateTrackStat(track);
  player.setCurrentTrack(track);
  return true;
}

// Track statistics are in use only while the server answers a readable rating. Otherwise just the
// flag is cleared, and the stored rating stays.
void YVPlayerStatusParser::refreshTrackStat(YVPlayer& player, const Value& reply) {
  const Value* data = reply.is_object() ? dictionaryForKey(reply, "data") : nullptr;
  if (!data) {
    player.setUseTrackStat(false);
    return;
  }
  if (const auto rating = numberOf(nonNullObjextForKey(*data, "rating"))) {
    player.setUseTrackStat(true);
    player.setRating(static_cast<float>(*rating));
  } else {
    player.setUseTrackStat(false);
  }
}

std::optional<int32_t> YVPlayerStatusParser::externalVolumeFeatures(int32_t current, const Value& message) {
  const Value* data = message.is_object() ? arrayForKey(message, "data") : nullptr;
  if (!data || data->size() < 2 || (*data)[0] != Value("getexternalvolumeinfo")) return std::nullopt;
  // Bits are only added, so a feature already in the current set stays whatever the message says.
  int32_t features = current;
  for (size_t i = 1; i < data->size(); ++i) {
    const std::string text = (*data)[i].is_string() ? (*data)[i].get<std::string>()
                                                    : descriptionOf((*data)[i]).value_or("");
    const size_t colon = text.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = text.substr(0, colon);
    const Value flag(text.substr(colon + 1));
    if (!boolOf(&flag)) continue;
    // A true "precise" ends the reading: a "relative" before it has been taken already, one after
    // it is not read.
    if (key == "precise") {
      features |= YVSyncedFeatures::kPreciseVolume;
      break;
    }
    if (key == "relative") features |= YVSyncedFeatures::kRelativeVolume;
  }
  return features;
}

void YVPlayerStatusParser::notePendingPreference(const YVPlayer* asker, const std::string& serverKey, int32_t id,
                                                 const std::string& preference) {
  // The id is kept as decimal text, so a reply may carry it as number or text: an entry noted as 7
  // is found by 7 and by "7". Noting the same server and id again replaces the entry.
  pendingPreferences()[PreferenceKey(serverKey, std::to_string(id))] = PendingPreference{preference, asker};
}

std::optional<std::string> YVPlayerStatusParser::takePendingPreference(const std::string& serverKey,
                                                                       const Value& reply) {
  if (!reply.is_object()) return std::nullopt;
  const Value* idValue = nonNullObjextForKey(reply, "id");
  std::string id;
  if (idValue && idValue->is_number()) {
    id = std::to_string(static_cast<long long>(idValue->get<double>()));
  } else if (idValue && idValue->is_string()) {
    id = idValue->get<std::string>();
  } else {
    return std::nullopt;
  }
  const auto found = pendingPreferences().find(PreferenceKey(serverKey, id));
  if (found == pendingPreferences().end()) return std::nullopt;
  // Copied out first, because erasing the entry destroys the text.
  std::string preference = found->second.preference;
  pendingPreferences().erase(found);
  if (!dictionaryForKey(reply, "data")) return std::nullopt;
  return preference;
}

void YVPlayerStatusParser::dropPendingPreference(const std::string& serverKey, int32_t id) {
  pendingPreferences().erase(PreferenceKey(serverKey, std::to_string(id)));
}

void YVPlayerStatusParser::dropPendingPreferencesOf(const YVPlayer* asker) {
  // A player may go after the model context has; then there is no table left to clean.
  if (!ModelContext::current()) return;
  std::erase_if(pendingPreferences(), [asker](const auto& entry) { return entry.second.asker == asker; });
}

size_t YVPlayerStatusParser::pendingPreferenceCount() { return pendingPreferences().size(); }

}  // namespace yarvo
