#pragma once

#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

// Where Now Playing takes the cover of a track from: a server path to
// load, or, when the track names no cover, a placeholder of the
// application's (a radio for remote streams, a plain cover otherwise).
struct NPCoverSource {
  enum class Kind { Path, RemotePlaceholder, CoverPlaceholder };
  Kind kind = Kind::CoverPlaceholder;
  std::string path;  // for Kind::Path

  // The source of a current-track record, in this order: a "coverart"
  // other than 0 gives the cover of the track's "id"; an
  // "artwork_track_id" the cover of that id; an "artwork_url" text itself
  // (a server path that may hold a size marker). An id enters the path as
  // one percent-encoded path segment.
  static NPCoverSource forTrack(const Value& track);
  // "/music/<id>/cover_960x960_F_000000".
  static std::string coverPathForId(const std::string& id);

  friend bool operator==(const NPCoverSource&, const NPCoverSource&) = default;
};

}  // namespace yarvo
