#pragma once

#include <cstdint>

#include "platform/foundation/Value.h"

namespace yarvo {

// What Now Playing tells its Playlist page as the current player changes
// and as the user acts on it. A page that has none of it simply does not
// implement this interface. Main thread.
class NPPlaylistPageCalls {
 public:
  virtual ~NPPlaylistPageCalls() = default;
  // The current track's 0-based playlist index.
  virtual void updateCurrentTrack(int32_t index) = 0;
  // The playlist may have changed (its timestamp or length did).
  virtual void checkPlaylistWithTimestamp(double timestamp, int32_t tracks) = 0;
  // The current track's record, null for none.
  virtual void popCurrentTrack(const Value& track) = 0;
  // Back to the current track's row.
  virtual void scrollHome() = 0;
  // The application suspends and wakes.
  virtual void suspend() = 0;
  virtual void wakeup() = 0;
  // The clear-playlist button.
  virtual void trashList() = 0;
};

// What Now Playing tells its Multi Player page.
class NPMultiPlayerPageCalls {
 public:
  virtual ~NPMultiPlayerPageCalls() = default;
  // The players or the string table changed: the table is built anew.
  virtual void reloadTable() = 0;
};

}  // namespace yarvo
