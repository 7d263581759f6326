#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/YVBaseList.h"

namespace yarvo {

// The "titles" model of track lists, and the base of the models built on
// it. Its index groups runs of consecutive tracks with the same value under
// the index key (all tracks of one album, say), each section titled " .",
// and, with more than 9 runs, adds a letter meta index over the runs.
// Main thread only.
class YVTrackList : public YVBaseList {
 public:
  // A list with its own query (see YVBaseList); starts loading at once.
  static std::shared_ptr<YVTrackList> initWithCriterion(const Value& criterion, int32_t sort, ListAction action,
                                                        size_t capacity = 0,
                                                        std::optional<std::vector<Value>> list = std::nullopt);

  // {"cmd": ["titles"], "params": {"sort": the code's sort key, "tags": "alted"}}.
  Value cmdLoadDict() const override;
  std::string loopIdentifier() const override { return "titles_loop"; }
  // 100 first, 300 further.
  void setIncrements() override;
  // The list's own titles, whatever the sort code.
  const std::vector<std::string>& indexArray() const override { return trackIndexArray(); }
  // The meta index when it has elements, else null.
  const std::vector<YVIndexElement>* metaIndex() const override;
  void indexMake() override;

 protected:
  explicit YVTrackList(YVListClass& listClass = baseClass(), bool isMaster = false);
};

}  // namespace yarvo
