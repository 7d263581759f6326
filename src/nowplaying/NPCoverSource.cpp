/*
 * Turns a track record into a cover choice by a chain of early returns, where the first usable
 * field wins. A field that is absent or empty falls through to the next test, and path stays empty
 * for both placeholders.
 */
#include "nowplaying/NPCoverSource.h"

#include "platform/foundation/ValueAccess.h"
#include "platform/net/URL.h"

namespace yarvo {

std::string NPCoverSource::coverPathForId(const std::string& id) {
  return "/music/" + platform::net::percentEncode(id) + "/cover_960x960_F_000000";
}

NPCoverSource NPCoverSource::forTrack(const Value& track) {
  NPCoverSource source;
  // A number, or a text of one, that is not 0.
  const Value* coverart = numericalForKey(track, "coverart");
  const auto id = stringForKey(track, "id");
  // Both halves are needed: a "coverart" of 1 without an "id" goes on to "artwork_track_id".
  if (coverart && int32Of(*coverart) != 0 && id && !id->empty()) {
    source.kind = Kind::Path;
    source.path = coverPathForId(*id);
    return source;
  }
  if (const auto artworkId = stringForKey(track, "artwork_track_id"); artworkId && !artworkId->empty()) {
    source.kind = Kind::Path;
    source.path = coverPathForId(*artworkId);
    return source;
  }
  if (const Value* url = nonNullObjextForKey(track, "artwork_url"); url && url->is_string() &&
                                                                     !url->get<std::string>().empty()) {
    source.kind = Kind::Path;
    source.path = url->get<std::string>();
    return source;
  }
  // A record without "remote" counts as 0 and gets the plain cover.
  const Value* remote = numericalForKey(track, "remote");
  source.kind = remote && int32Of(*remote) != 0 ? Kind::RemotePlaceholder : Kind::CoverPlaceholder;
  return source;
}

}  // namespace yarvo
