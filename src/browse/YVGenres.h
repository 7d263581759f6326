#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "browse/YVBaseList.h"

namespace yarvo {

// The genres of the server: the class-wide genres master of the current
// server (sort code 8), stored between runs under "YVCacheGenres" and
// reloaded when the server marks bit 4 invalid. Main thread only.
class YVGenres final : public YVBaseList {
 public:
  static constexpr uint32_t kGenresCacheBit = 4;

  // --- the class side ---
  static YVListClass& genresClass();
  // The genres master, made (and started) on first use: the stored list
  // unless the server marks bit 4 invalid, capacity 100.
  static std::shared_ptr<YVGenres> genresMaster();
  // The genres master, or null.
  static std::shared_ptr<YVGenres> masterList();
  static void releaseMaster();
  static bool storeList();

  // {"cmd": ["genres"], "params": {"tags": "s"}}.
  Value cmdLoadDict() const override;
  std::string loopIdentifier() const override { return "genres_loop"; }
  // 100 first, 500 further.
  void setIncrements() override;
  // 4 for the master, 0 for any other genres list.
  uint32_t cacheInfo() const override;

 private:
  YVGenres(YVListClass& listClass, bool isMaster) : YVBaseList(listClass, isMaster) {}
};

}  // namespace yarvo
