#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "browse/YVAlbums.h"

namespace yarvo {

// The newest albums of the server, in the server's order (sort code 2, the
// server's sort "new"), numbered in sections of 25: one page of at most the
// server's browse age limit, 500 at most. Entries without an "id" are left
// out. The one page completes the list: the entries kept are its total, so
// a repeated load that brings as many keeps the entries held. No master:
// one list per screen, stored nowhere. Main thread only.
class YVNewMusic final : public YVAlbums {
 public:
  static constexpr int32_t kMaxAlbums = 500;

  static std::shared_ptr<YVNewMusic> initWithCriterion(const Value& criterion, int32_t sort, ListAction action,
                                                       size_t capacity = 0,
                                                       std::optional<std::vector<Value>> list = std::nullopt);

  // First page min(browse age limit, 500), no further page.
  void setIncrements() override;
  // The page without its entries lacking "id", counted as complete.
  void popList(const Value& data) override;

 private:
  YVNewMusic() = default;
};

}  // namespace yarvo
