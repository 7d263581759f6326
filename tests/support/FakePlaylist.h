#pragma once

// One player's playlist as a music server keeps it, for the fake server:
// the tracks, the current index and the playlist timestamp, the paged
// status replies ("status" from an index, or from the current track with
// "-") and the playlist commands that change it. Any thread (locked).

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/foundation/Value.h"

namespace yarvo::test {

class FakePlaylist {
 public:
  explicit FakePlaylist(std::vector<Value> tracks = {}, int current = 0);

  // A new playlist: a newer timestamp.
  void setTracks(std::vector<Value> tracks, int current = 0);
  std::vector<Value> tracks() const;
  size_t size() const;
  int currentIndex() const;
  // Moves the current index without changing the playlist (the timestamp
  // stays).
  void setCurrentIndex(int index);
  // Seconds with a fraction, as servers report it; newer after each change
  // of the tracks.
  double timestamp() const;

  // The playlist's fields of the reply to ["status", start, count, ...]:
  // "playlist_tracks", "playlist_cur_index", "playlist_timestamp" and, when
  // the range holds tracks, "playlist_loop" with each item's "playlist
  // index". The start "-" is the current track.
  Value status(const Value& words) const;

  // Applies ["playlist", "index"|"delete"|"move"|"clear", ...] and
  // ["button", "jump_fwd"|"jump_rew"]; answers whether the command was one
  // of these (a bad index changes nothing and still counts).
  bool apply(const Value& words);
  // The current track ended: on to the next, round to the first.
  void next();

  // The current track's record, null without tracks.
  Value currentTrack() const;

 private:
  void touch();
  void jumpTo(int index);

  mutable std::mutex m_mutex;
  std::vector<Value> m_tracks;
  int m_current = 0;
  int64_t m_changes = 0;
};

}  // namespace yarvo::test
