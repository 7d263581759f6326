/*
 * Loads a saved playlist's tracks and lowers the expected total by the elements it leaves out.
 */
#include "browse/YVPlaylistTracks.h"

#include <algorithm>

#include "platform/foundation/ValueAccess.h"

namespace yarvo {

std::shared_ptr<YVPlaylistTracks> YVPlaylistTracks::initWithCriterion(const Value& criterion, int32_t sort,
                                                                      ListAction action, size_t capacity,
                                                                      std::optional<std::vector<Value>> list) {
  std::shared_ptr<YVPlaylistTracks> tracks(new YVPlaylistTracks());
  tracks->startWithCriterion(criterion, sort, std::move(action), capacity, std::move(list));
  return tracks;
}

Value YVPlaylistTracks::cmdLoadDict() const {
  return {{"cmd", Value::array({"playlists", "tracks"})}, {"params", {{"tags", "altesdK"}}}};
}

void YVPlaylistTracks::setIncrements() { setPageSizes(100, 300); }

// Goes past the track list's own index straight to the base list's.
void YVPlaylistTracks::indexMake() { YVBaseList::indexMake(); }

int32_t YVPlaylistTracks::takePageItems(const Value& data, std::vector<Value>& items) {
  // Reset only on a load's first page: the server's count covers the whole playlist, so drops from
  // earlier pages must still be subtracted.
  if (newRequest()) m_droppedThisLoad = 0;
  if (const Value* loop = arrayForKey(data, loopIdentifier())) {
    for (const Value& element : *loop) {
      if (element.is_object() && nonNullObjextForKey(element, "id")) {
        items.push_back(element);
      } else {
        ++m_droppedThisLoad;
      }
    }
  }
  // A count of 250 with 3 elements dropped expects 247. The total is not allowed below the items
  // collected: a count of 2 with 5 items gives 5.
  const int32_t expected = std::max(0, intForKey(data, "count") - m_droppedThisLoad);
  return std::max(expected, static_cast<int32_t>(items.size()));
}

}  // namespace yarvo
