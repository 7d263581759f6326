#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/YVTrackList.h"

namespace yarvo {

// The tracks of a saved playlist (criterion {"playlist_id": id}), in the
// server's order and numbered in blocks (the base list's index, no album
// runs). Elements that are not dictionaries or carry no "id" are left out,
// and the list expects the server's count less every element left out so
// far in the load, so it completes after its last page. Main thread only.
class YVPlaylistTracks final : public YVTrackList {
 public:
  static std::shared_ptr<YVPlaylistTracks> initWithCriterion(const Value& criterion, int32_t sort, ListAction action,
                                                             size_t capacity = 0,
                                                             std::optional<std::vector<Value>> list = std::nullopt);

  // {"cmd": ["playlists", "tracks"], "params": {"tags": "altesdK"}}.
  Value cmdLoadDict() const override;
  std::string loopIdentifier() const override { return "playlisttracks_loop"; }
  // 100 first, 300 further.
  void setIncrements() override;
  // The numbered blocks (or letters) of the base list; no meta index.
  void indexMake() override;
  const std::vector<std::string>& indexArray() const override { return YVBaseList::indexArray(); }
  const std::vector<YVIndexElement>* metaIndex() const override { return nullptr; }

 protected:
  int32_t takePageItems(const Value& data, std::vector<Value>& items) override;

 private:
  YVPlaylistTracks() = default;

  // Elements left out since the load's first page.
  int32_t m_droppedThisLoad = 0;
};

}  // namespace yarvo
