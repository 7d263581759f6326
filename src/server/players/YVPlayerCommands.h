#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace yarvo {

// The commands of the server's language that the player model sends, each
// built as a JSON array. Texts from outside (names, ids, search texts,
// criteria) only ever become array elements, so none can break out of its
// place or add words. Pure functions; any thread.
class YVPlayerCommands final {
 public:
  // An id as the server gave it, as one element: a number when it is a
  // number or a text of an optional "-" and digits, else the text.
  static Value idWord(const Value& id);

  // Transport, power, mute and volume.
  static Value play() { return Value::array({"play"}); }
  static Value pause() { return Value::array({"pause", 1}); }
  static Value power(bool on) { return Value::array({"power", on ? 1 : 0}); }
  static Value muting(bool on) { return Value::array({"mixer", "muting", on ? 1 : 0}); }
  // The absolute volume to the nearest whole number, limited to 0..100.
  static Value volume(double volume);
  // A relative step: "+<step>" or "-<step>".
  static Value volumeStep(bool up, int32_t step);
  static Value skip(bool forward) { return Value::array({"button", forward ? "jump_fwd" : "jump_rew"}); }

  // Playlist editing.
  static Value gotoTrack(int32_t index) { return Value::array({"playlist", "index", index}); }
  static Value moveTrack(int32_t from, int32_t to) { return Value::array({"playlist", "move", from, to}); }
  static Value deleteTrack(int32_t index) { return Value::array({"playlist", "delete", index}); }
  static Value clearPlaylist() { return Value::array({"playlist", "clear"}); }
  static Value singleStatus() { return Value::array({"status", "-", 1, "tags:uBJjKlaxNo"}); }
  static Value playlistPlay(const std::string& item) { return Value::array({"playlist", "play", item}); }

  // Playing lists: ["playlistcontrol","cmd:<command>",<element>].
  static Value playlistControl(const std::string& command, const std::string& element);
  // ["playlistcontrol","cmd:<command>","<key>:<value>"...]: one word per
  // entry of the criterion, in its order (null values left out).
  static Value playlistControlWithCriterion(const std::string& command, const Value& criterion);
  static std::vector<Value> criteriaWords(const Value& criterion);
  // The server's play-from-index form: its template (a JSON array text
  // with "%@" where the criteria words go and "%d" for the index) filled
  // with the words and the index; nothing for a template of another shape.
  static std::optional<Value> playFromIndex(const std::string& formatTemplate, const Value& criterion,
                                            int32_t index);
  // Search kinds 0 contributor, 1 album, 2 genre, 3 track; nothing outside.
  static std::optional<Value> search(int32_t kind, const std::string& playWord, const std::string& text);
  static Value xmlControl(const std::string& treeCommand, const std::string& playCommand, const std::string& itemId);
  static Value xmlControl(const std::string& treeCommand, const std::string& playCommand, const std::string& itemId,
                          const std::string& search);
  static Value shuffle(int32_t mode) { return Value::array({"playlist", "shuffle", mode}); }

  // Ratings.
  static Value getRating(const Value& trackId) { return Value::array({"trackstat", "getrating", idWord(trackId)}); }
  static Value setRating(const Value& trackId, int32_t rating) {
    return Value::array({"trackstat", "setrating", idWord(trackId), rating});
  }

  // The device's own player.
  static Value maxBitrate(int32_t limit) { return Value::array({"playerpref", "maxBitrate", limit}); }
  static Value name(const std::string& name) { return Value::array({"name", name}); }

  // Status, external volume and the follow-up queries.
  static Value statusSubscription() { return Value::array({"status", "-", 1, "tags:uBJjKlaxcNo", "subscribe:42"}); }
  static Value externalVolumeInfo() { return Value::array({"getexternalvolumeinfo"}); }
  static Value playerPreferenceQuery(const std::string& preference) {
    return Value::array({"playerpref", preference, "?"});
  }
  static Value enabledAlarmsQuery() { return Value::array({"alarms", 0, 100, "filter:enabled"}); }

  // Sync groups and moves.
  static Value sync(const std::string& playerID) { return Value::array({"sync", playerID}); }
  static Value unsync() { return Value::array({"sync", "-"}); }
  static Value connect(const std::string& host) { return Value::array({"connect", host}); }
  static Value playerRegister(const std::string& uuid, const std::string& playerID, const std::string& name) {
    return Value::array({"playerRegister", uuid, playerID, name});
  }

  YVPlayerCommands() = delete;
};

}  // namespace yarvo
