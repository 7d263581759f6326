#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/YVAlbumsClass.h"
#include "browse/YVBaseList.h"

namespace yarvo {

// The albums model: album lists of the server (every album, or those of a
// criterion), and the albums master list of the current server,
// stored between runs under "YVCacheAlbums". When the master completes, an
// id-sorted copy of it is made so that albums are found by id quickly.
// Main thread only.
class YVAlbums : public YVBaseList {
 public:
  // What the album artwork service does at the albums master's moments.
  // The service installs these; until then nothing is queued or cleared.
  struct ArtworkHooks {
    // The albums master completed (queue its first artwork, start loading).
    std::function<void(const YVAlbums& master)> masterCompleted;
    // An albums list was cleared; cachesToo for the master or a forced
    // clearing, whose artwork caches go with it.
    std::function<void(bool cachesToo)> listCleared;
    // The albums master was released.
    std::function<void()> masterReleased;
  };
  static void setArtworkHooks(ArtworkHooks hooks);

  // A list with its own query (see YVBaseList); starts loading at once.
  static std::shared_ptr<YVAlbums> initWithCriterion(const Value& criterion, int32_t sort, ListAction action,
                                                     size_t capacity = 0,
                                                     std::optional<std::vector<Value>> list = std::nullopt);
  // With a criterion, a list loaded from the server with it; without, a
  // sorted view of the master that follows it.
  static std::shared_ptr<YVAlbums> initWithMaster(YVBaseList& master, const Value& criterion, int32_t sort,
                                                  ListAction action, size_t capacity = 0);

  // --- the class side ---
  static YVAlbumsClass& albumsClass();
  // The albums master, made (and started) on first use.
  static std::shared_ptr<YVAlbums> albumsMaster();
  // The albums master, or null.
  static std::shared_ptr<YVAlbums> masterList();
  static void releaseMaster();
  // Writes the albums master to its file (see YVListClass::storeList).
  static bool storeList();

  // {"cmd": ["albums"], "params": {"sort": the code's sort key, "tags": "ljywags"}}.
  Value cmdLoadDict() const override;
  std::string loopIdentifier() const override { return "albums_loop"; }
  // 100 first, 100 further.
  void setIncrements() override;
  // 2 for the albums master, 0 for every other albums list.
  uint32_t cacheInfo() const override;
  // On the albums master once its id-sorted copy exists: a binary search
  // by numeric comparison of the ids ("9" before "10"); otherwise the first
  // entry whose "id" equals the value.
  const Value* entryForID(const Value& id) const override;
  // For the albums master or when forced: the base clearing with the flag,
  // the id-sorted copy and the artwork caches; for other albums lists the
  // base clearing only.
  void clearList(bool force) override;

 protected:
  explicit YVAlbums(YVListClass& listClass = albumsClass(), bool isMaster = false);

 private:
  friend class YVAlbumsClass;
  // The albums master completed: the id-sorted copy is rebuilt.
  static void albumsMasterCompleted(YVAlbums& master);
  static void albumsMasterReleased();
};

}  // namespace yarvo
