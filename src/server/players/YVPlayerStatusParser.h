#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

class YVPlayer;

// What a status dictionary reports of a field that a missing key resets:
// absent (or null), a usable value, or a value of the wrong kind (which
// leaves the stored one alone).
template <class T>
struct Reported {
  bool present = false;
  std::optional<T> value;  // only when present and usable
};

// One player status as read from a status dictionary, before any player
// is touched; YVPlayer::applyStatus folds it into the player in one step.
// A field that the dictionary did not give usably is empty.
struct YVPlayerStatus {
  // "mixer volume" without its sign; the sign (or 0) says muted.
  std::optional<double> volume;
  bool muted = false;
  std::optional<bool> power;
  std::optional<std::string> mode;
  // "player_name": a text, or present as something else (the player then
  // takes its model, else "Player").
  Reported<std::string> playerName;
  std::optional<int32_t> playlistTracks;
  // The first entry of "playlist_loop" (null when it held none); empty
  // without a loop. A remote track without an album text takes the
  // status's "current_title" as its album.
  std::optional<Value> track;
  std::optional<double> timestamp;
  std::optional<int32_t> shuffle;
  std::optional<int32_t> repeat;
  Reported<int32_t> playlistCurIndex;
  Reported<int32_t> duration;
  std::optional<int32_t> time;
  Reported<int32_t> sleep;  // "will_sleep_in"
  std::optional<std::string> syncMaster;
  std::optional<std::string> syncSlaves;  // player ids joined by ","
  // The dictionary itself: the player's current state when its track
  // changes.
  Value data;
};

// How a player's live status and the replies of its follow-up queries
// (rating, external volume, the alarm preference) are read: into values,
// touching no player. Main thread only.
class YVPlayerStatusParser final {
 public:
  // The status of a dictionary; nothing for anything else.
  static std::optional<YVPlayerStatus> parseStatus(const Value& data);
  // The rating a track-stat reply gives; nothing when it gives none (the
  // player then shows no rating).
  static std::optional<float> trackStatRating(const Value& reply);
  // The features of an external-volume message on top of the current ones;
  // nothing when the message is not one.
  static std::optional<int32_t> externalVolumeFeatures(int32_t current, const Value& message);

  // The pending preference queries, keyed by server and message id; each
  // entry remembers the player that asked, so that its entries go with it.
  static void notePendingPreference(const YVPlayer* asker, const std::string& serverKey, int32_t id,
                                    const std::string& preference);
  // The preference a reply answers. The reply's entry is removed whatever
  // the reply holds; the preference is answered only for a reply with a
  // "data" dictionary. Nothing for a reply of no pending query.
  static std::optional<std::string> takePendingPreference(const std::string& serverKey, const Value& reply);
  // A query that failed: its entry goes.
  static void dropPendingPreference(const std::string& serverKey, int32_t id);
  // A player that goes: the entries of its queries go.
  static void dropPendingPreferencesOf(const YVPlayer* asker);
  static size_t pendingPreferenceCount();

  // A value that answers a number: a number, or a text that is one whole.
  static std::optional<double> numberOf(const Value* value);
  // Its integer part, saturated to 32 bits.
  static std::optional<int32_t> integerOf(const Value* value);

  YVPlayerStatusParser() = delete;
};

}  // namespace yarvo
