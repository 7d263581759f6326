/*
 * Loads tracks with the "titles" command and builds the list's index from runs of its entries. A
 * list is constructed first and then started with its criterion, sort code and callback.
 */
#include "browse/YVTrackList.h"

namespace yarvo {

YVTrackList::YVTrackList(YVListClass& listClass, bool isMaster) : YVBaseList(listClass, isMaster) {}

std::shared_ptr<YVTrackList> YVTrackList::initWithCriterion(const Value& criterion, int32_t sort, ListAction action,
                                                            size_t capacity, std::optional<std::vector<Value>> list) {
  std::shared_ptr<YVTrackList> tracks(new YVTrackList());
  tracks->startWithCriterion(criterion, sort, std::move(action), capacity, std::move(list));
  return tracks;
}

Value YVTrackList::cmdLoadDict() const {
  return {{"cmd", Value::array({"titles"})}, {"params", {{"sort", sortParameter()}, {"tags", "alted"}}}};
}

void YVTrackList::setIncrements() { setPageSizes(100, 300); }

// The pointer refers to storage inside the list's index, so fetch it again after indexMake instead
// of keeping it.
const std::vector<YVIndexElement>* YVTrackList::metaIndex() const {
  const auto& meta = listIndex().metaIndex();
  return meta.empty() ? nullptr : &meta;
}

void YVTrackList::indexMake() { listIndex().makeRuns(entries()); }

}  // namespace yarvo
