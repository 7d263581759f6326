/*
 * Turns the server's loosely typed replies into typed values and matches preference replies to the
 * queries that asked for them. Numbers may arrive as JSON numbers or as text, and a missing or
 * unreadable one becomes nullopt rather than 0, so callers can tell "not reported" from a real
 * zero. The status, rating and volume parsers keep nothing between calls. The preference queries
 * do: each is noted in a table in the model context when asked, and leaves it with its reply or
 * through one of the drop methods.
 */
#include "server/players/YVPlayerStatusParser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <utility>

#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/players/YVSyncedFeatures.h"

namespace yarvo {

namespace {

using PreferenceKey = std::pair<std::string, std::string>;

struct PendingPreference {
  std::string preference;
  const YVPlayer* asker = nullptr;  // identity only; never dereferenced
};

// The pending preference queries, a part of the model context.
struct PendingPreferences {
  // The key joins the server and the request id, so equal ids used on two servers do not collide.
  std::map<PreferenceKey, PendingPreference> table;
};

std::map<PreferenceKey, PendingPreference>& pendingPreferences() {
  return ModelContext::instance().part<PendingPreferences>().table;
}

// Booleans are read first because numberOf accepts only numbers and texts. "1" is true, while "0"
// and a text that is no number, such as "on", are false.
bool truthy(const Value* value) {
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  const auto number = YVPlayerStatusParser::numberOf(value);
  return number && *number != 0;
}

// A field that its absence resets.
Reported<int32_t> reportedInteger(const Value& data, const char* key) {
  Reported<int32_t> field;
  if (const Value* value = nonNullObjextForKey(data, key)) {
    // Set even when the value cannot be read as a number, which keeps "reported without a usable
    // value" apart from "not reported".
    field.present = true;
    field.value = YVPlayerStatusParser::integerOf(value);
  }
  return field;
}

// The first track of the loop, a remote one with the title as its album
// where it has no album text.
Value firstTrack(const Value& data, const Value& loop) {
  Value track;
  // The track is a copy, so filling in the album below leaves the received data unchanged.
  if (const Value* first = loop.is_array() ? dictionaryAtIndex(loop, 0) : nullptr) track = *first;
  if (track.is_object()) {
    const Value* remote = numericalForKey(track, "remote");
    const bool isRemote = remote && YVPlayerStatusParser::numberOf(remote).value_or(0) != 0;
    const Value* album = nonNullObjextForKey(track, "album");
    // An album that is present but not text counts as missing here. Without a text in
    // "current_title" the track stays as it came.
    if (isRemote && !(album && album->is_string())) {
      const Value* title = nonNullObjextForKey(data, "current_title");
      if (title && title->is_string()) track["album"] = *title;
    }
  }
  return track;
}

}  // namespace

std::optional<double> YVPlayerStatusParser::numberOf(const Value* value) {
  if (!value) return std::nullopt;
  if (value->is_number()) {
    const double number = value->get<double>();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
  }
  if (!value->is_string()) return std::nullopt;
  const std::string& text = value->get_ref<const std::string&>();
  if (text.empty()) return std::nullopt;
  // strtod sets errno on a range error but never clears it, so an old value would make a good
  // number look bad.
  errno = 0;
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  // The whole text must be a number: "12.5" is accepted, "12abc" stops early and is refused.
  // "1e999" fails on errno, and "nan" and "inf" parse but are not finite.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<int32_t> YVPlayerStatusParser::integerOf(const Value* value) {
  const auto number = numberOf(value);
  if (!number) return std::nullopt;
  const double truncated = std::trunc(*number);
  // The limits are applied before the cast, because converting a double outside the target's range
  // is undefined. 3.9 gives 3, -3.9 gives -3 and 5e9 gives 2147483647.
  if (truncated >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (truncated <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(truncated);
}

std::optional<YVPlayerStatus> YVPlayerStatusParser::parseStatus(const Value& data) {
  if (!data.is_object()) return std::nullopt;
  YVPlayerStatus status;
  status.data = data;
  // "mixer volume": the sign carries the mute state; 0 is muted too.
  if (const auto volume = numberOf(nonNullObjextForKey(data, "mixer volume"))) {
    // The volume is stored as a magnitude: -40 means muted at 40, 35 means audible at 35, and 0
    // means muted at 0.
    status.muted = *volume <= 0;
    status.volume = *volume < 0 ? -*volume : *volume;
  }
  // A power value that is neither boolean nor numeric leaves the field unset; truthy alone would
  // report it as off.
  if (const Value* power = nonNullObjextForKey(data, "power"); power && (power->is_boolean() || numberOf(power))) {
    status.power = truthy(power);
  }
  if (const Value* mode = nonNullObjextForKey(data, "mode"); mode && mode->is_string()) {
    status.mode = mode->get<std::string>();
  }
  if (const Value* name = nonNullObjextForKey(data, "player_name")) {
    status.playerName.present = true;
    if (name->is_string()) status.playerName.value = name->get<std::string>();
  }
  status.playlistTracks = integerOf(nonNullObjextForKey(data, "playlist_tracks"));
  // Without a "playlist_loop" the track is not assigned at all, whereas a loop that is not an
  // array assigns a null value.
  if (const Value* loop = nonNullObjextForKey(data, "playlist_loop")) status.track = firstTrack(data, *loop);
  status.timestamp = numberOf(nonNullObjextForKey(data, "playlist_timestamp"));
  status.shuffle = integerOf(nonNullObjextForKey(data, "playlist shuffle"));
  status.repeat = integerOf(nonNullObjextForKey(data, "playlist repeat"));
  status.playlistCurIndex = reportedInteger(data, "playlist_cur_index");
  status.duration = reportedInteger(data, "duration");
  status.time = integerOf(nonNullObjextForKey(data, "time"));
  status.sleep = reportedInteger(data, "will_sleep_in");
  status.syncMaster = stringForKey(data, "sync_master");
  status.syncSlaves = stringForKey(data, "sync_slaves");
  return status;
}

// The rating is passed on as sent, without a range check; a reply lacking the "data" dictionary or
// a readable rating gives nothing.
std::optional<float> YVPlayerStatusParser::trackStatRating(const Value& reply) {
  const Value* data = reply.is_object() ? dictionaryForKey(reply, "data") : nullptr;
  if (!data) return std::nullopt;
  const auto rating = numberOf(nonNullObjextForKey(*data, "rating"));
  if (!rating) return std::nullopt;
  return static_cast<float>(*rating);
}

std::optional<int32_t> YVPlayerStatusParser::externalVolumeFeatures(int32_t current, const Value& message) {
  const Value* data = message.is_object() ? arrayForKey(message, "data") : nullptr;
  // The first element must repeat the command's name and at least one word must follow, otherwise
  // the message is not an answer to this query.
  if (!data || data->size() < 2 || (*data)[0] != Value("getexternalvolumeinfo")) return std::nullopt;
  // Starting from the current features means flags are only ever added: a word whose flag is false
  // is skipped and clears nothing.
  int32_t features = current;
  for (size_t i = 1; i < data->size(); ++i) {
    const std::string text = (*data)[i].is_string() ? (*data)[i].get<std::string>()
                                                    : descriptionOf((*data)[i]).value_or("");
    const size_t colon = text.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = text.substr(0, colon);
    const Value flag(text.substr(colon + 1));
    if (!boolOf(&flag)) continue;
    if (key == "precise") {
      features |= YVSyncedFeatures::kPreciseVolume;
      // The scan ends at the first true "precise", so word order matters. With both flags true,
      // "relative" before "precise" sets both, while the reverse order adds only the precise one.
      break;
    }
    if (key == "relative") features |= YVSyncedFeatures::kRelativeVolume;
  }
  return features;
}

void YVPlayerStatusParser::notePendingPreference(const YVPlayer* asker, const std::string& serverKey, int32_t id,
                                                 const std::string& preference) {
  // A second query with the same server and id replaces the first.
  pendingPreferences()[PreferenceKey(serverKey, std::to_string(id))] = PendingPreference{preference, asker};
}

std::optional<std::string> YVPlayerStatusParser::takePendingPreference(const std::string& serverKey,
                                                                       const Value& reply) {
  if (!reply.is_object()) return std::nullopt;
  const Value* idValue = nonNullObjextForKey(reply, "id");
  std::string id;
  if (idValue && idValue->is_number()) {
    // Brings a numeric id into the form notePendingPreference stored: 17 and 17.0 both become
    // "17".
    id = std::to_string(static_cast<long long>(idValue->get<double>()));
  } else if (idValue && idValue->is_string()) {
    id = idValue->get<std::string>();
  } else {
    return std::nullopt;
  }
  const auto found = pendingPreferences().find(PreferenceKey(serverKey, id));
  if (found == pendingPreferences().end()) return std::nullopt;
  std::string preference = found->second.preference;
  // The entry goes before the data is checked, so a reply without a "data" dictionary also uses up
  // its query. The preference is copied out first because erasing destroys the entry.
  pendingPreferences().erase(found);
  if (!dictionaryForKey(reply, "data")) return std::nullopt;
  return preference;
}

void YVPlayerStatusParser::dropPendingPreference(const std::string& serverKey, int32_t id) {
  // Erasing a key that is not in the table does nothing, so the query may already have been
  // answered.
  pendingPreferences().erase(PreferenceKey(serverKey, std::to_string(id)));
}

void YVPlayerStatusParser::dropPendingPreferencesOf(const YVPlayer* asker) {
  // With no current model context there is no table to clean, and this check keeps instance() from
  // being called.
  if (!ModelContext::current()) return;
  // Only addresses are compared, so the asker may already be in the middle of its destruction.
  std::erase_if(pendingPreferences(), [asker](const auto& entry) { return entry.second.asker == asker; });
}

size_t YVPlayerStatusParser::pendingPreferenceCount() { return pendingPreferences().size(); }

}  // namespace yarvo
