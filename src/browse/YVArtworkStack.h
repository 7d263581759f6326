#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

// One artwork job: made on the main thread, never changed afterwards, and
// shared with the artwork thread as a pointer to const.
struct YVArtworkStack {
  // The server's artwork id (an album's "artwork_track_id"); null for an
  // outside image.
  Value artId;
  // The album id, or for an outside image its absolute URL text.
  Value albumId;
  // The album's position in the albums master for the jobs queued when it
  // completes, 0 for album jobs asked on demand, -1 for outside images.
  int32_t row = 0;
  // Fetch the large form (960 by 960) instead of a thumbnail.
  bool dontScale = false;

  // The memory cache's key: the album id as text (a number in decimal).
  std::string key() const { return keyText(albumId); }
  bool isOutsideImage() const { return artId.is_null(); }

  // An album id or URL as the caches name it; empty for null.
  static std::string keyText(const Value& albumIdOrURL);
};

using YVArtworkJob = std::shared_ptr<const YVArtworkStack>;

}  // namespace yarvo
