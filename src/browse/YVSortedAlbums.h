#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "browse/YVAlbums.h"

namespace yarvo {

// The master list of album ids in the server's artflow order, indexed by
// the server's text keys, stored between runs under "YVCacheSortedAlbums".
// Its entries hold an album's "id" and "textkey"; each row resolves to the
// full album entry of the albums master (YVAlbums::masterList), which must
// be loaded for the rows to show. Main thread only.
class YVSortedAlbums : public YVAlbums {
 public:
  // --- the class side ---
  static YVAlbumsClass& sortedAlbumsClass();
  // The master, made (and started) on first use: sort code 4, so the
  // server's artflow order; its text keys switch it to the server's index.
  static std::shared_ptr<YVSortedAlbums> sortedAlbumsMaster();
  // The master, or null.
  static std::shared_ptr<YVSortedAlbums> masterList();
  static void releaseMaster();
  static bool storeList();

  // {"cmd": ["albums"], "params": {"sort": the code's sort key, "tags": "s"}}.
  Value cmdLoadDict() const override;
  // 100 first, 1000 further.
  void setIncrements() override;
  // 32 for the master, 0 for any other instance.
  uint32_t cacheInfo() const override;
  // The row's album entry in the albums master; null when the row or the
  // album is missing.
  const Value* entryForIndexPath(YVTablePosition position, bool offset) const override;
  using YVAlbums::entryForIndexPath;
  const Value* entryForRow(int32_t row) const override;
  // Also removes the target's first registration with the albums.
  void unregisterNotifiersForTarget(const void* target) override;

 protected:
  explicit YVSortedAlbums(YVListClass& listClass = sortedAlbumsClass(), bool isMaster = false);

 private:
  static const Value* albumFor(const Value* entry);
};

}  // namespace yarvo
