#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

class YVPlayer;

// How a player's live status is read: each status dictionary is folded into
// the player's properties through their setters, writing only values that
// changed; values of the wrong type leave the stored ones alone. Also the
// replies of the follow-up queries (rating, external volume, the alarm
// preference and the enabled alarms). Main thread only.
class YVPlayerStatusParser final {
 public:
  static void playerUpdate(YVPlayer& player, const Value& data);
  // True when the current track changed.
  static bool updateTrackData(YVPlayer& player, const Value& track);
  static void refreshTrackStat(YVPlayer& player, const Value& reply);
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
