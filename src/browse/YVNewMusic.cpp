/*
 * Loads the newest albums as a single page and rewrites that page so that the album list takes it
 * as the whole list.
 */
#include "browse/YVNewMusic.h"

#include <algorithm>

#include "platform/foundation/ValueAccess.h"
#include "server/YVServer.h"

namespace yarvo {

std::shared_ptr<YVNewMusic> YVNewMusic::initWithCriterion(const Value& criterion, int32_t sort, ListAction action,
                                                          size_t capacity, std::optional<std::vector<Value>> list) {
  std::shared_ptr<YVNewMusic> albums(new YVNewMusic());
  albums->startWithCriterion(criterion, sort, std::move(action), capacity, std::move(list));
  return albums;
}

void YVNewMusic::setIncrements() {
  const auto server = YVServer::currentServer();
  const int32_t limit = server ? server->browseagelimit() : kMaxAlbums;
  // A limit of 0 still asks for one album and one of 2000 is cut to 500; -1 means no further page.
  setPageSizes(std::clamp(limit, 1, kMaxAlbums), -1);
}

void YVNewMusic::popList(const Value& data) {
  // A reply that is not a dictionary becomes an empty one, since keys are written into it below.
  Value page = data.is_object() ? data : Value::object();
  Value kept = Value::array();
  if (const Value* loop = arrayForKey(data, loopIdentifier())) {
    for (const Value& entry : *loop) {
      if (entry.is_object() && nonNullObjextForKey(entry, "id")) kept.push_back(entry);
    }
  }
  // No further page is asked: what this one holds is the whole list, whatever
  // the server's count of its newest albums.
  page["count"] = kept.size();
  // Moved only after the count has read its size.
  page[loopIdentifier()] = std::move(kept);
  YVAlbums::popList(page);
}

}  // namespace yarvo
