/*
 * Keeps a list of album ids in server order and answers row lookups with entries from the separate
 * albums master. The list's class object lives in the model context, and the static methods go
 * through it. A lookup first takes the raw entry from the base list, then finds its "id" in the
 * albums master, so showing a row needs both lists.
 */
#include "browse/YVSortedAlbums.h"

#include "browse/YVSortCodes.h"
#include "server/ModelContext.h"

namespace yarvo {

namespace {

constexpr uint32_t kSortedAlbumsCacheBit = 32;
constexpr size_t kMasterCapacity = 750;

// The sorted albums' class: the albums' class operations, with its own
// master, registrations and file; releasing its master leaves the albums'
// artwork alone.
class YVSortedAlbumsClass final : public YVAlbumsClass {
 public:
  YVSortedAlbumsClass() : YVAlbumsClass("YVCacheSortedAlbums") {}
  // The qualified call goes straight to the general list class and skips the albums' own release
  // step.
  void releaseMaster() override { YVListClass::releaseMaster(); }
};

// A part of the model context.
struct SortedAlbumsPart {
  YVSortedAlbumsClass sortedAlbumsClass;
};

}  // namespace

YVAlbumsClass& YVSortedAlbums::sortedAlbumsClass() {
  return ModelContext::instance().part<SortedAlbumsPart>().sortedAlbumsClass;
}

std::shared_ptr<YVSortedAlbums> YVSortedAlbums::masterList() {
  // The cast is unchecked, so the master registered with this class object must be a
  // YVSortedAlbums.
  return std::static_pointer_cast<YVSortedAlbums>(sortedAlbumsClass().masterList());
}

std::shared_ptr<YVSortedAlbums> YVSortedAlbums::sortedAlbumsMaster() {
  if (auto master = masterList()) return master;
  // The constructor is protected, so std::make_shared could not reach it.
  std::shared_ptr<YVSortedAlbums> master(new YVSortedAlbums(sortedAlbumsClass(), true));
  startMaster(master, SortOrderArtflow, kMasterCapacity);
  return master;
}

void YVSortedAlbums::releaseMaster() { sortedAlbumsClass().releaseMaster(); }

bool YVSortedAlbums::storeList() { return sortedAlbumsClass().storeList(); }

YVSortedAlbums::YVSortedAlbums(YVListClass& listClass, bool isMaster) : YVAlbums(listClass, isMaster) {}

Value YVSortedAlbums::cmdLoadDict() const {
  return {{"cmd", Value::array({"albums"})}, {"params", {{"sort", sortParameter()}, {"tags", "s"}}}};
}

void YVSortedAlbums::setIncrements() { setPageSizes(100, 1000); }

uint32_t YVSortedAlbums::cacheInfo() const { return isMaster() ? kSortedAlbumsCacheBit : 0; }

// Gives null for a missing entry, one that is not a dictionary, one without "id", or when there is
// no albums master. A raw entry with "id" 7 yields the entry that the albums master holds for id
// 7.
const Value* YVSortedAlbums::albumFor(const Value* entry) {
  if (!entry || !entry->is_object()) return nullptr;
  auto id = entry->find("id");
  const auto albums = YVAlbums::masterList();
  if (id == entry->end() || !albums) return nullptr;
  return albums->entryForID(*id);
}

const Value* YVSortedAlbums::entryForIndexPath(YVTablePosition position, bool offset) const {
  // The base version is named on purpose: it returns the raw id entry, whereas this class's
  // entryForRow would already have resolved it to an album.
  return albumFor(YVBaseList::entryForRow(rowForIndexPath(position, offset)));
}

const Value* YVSortedAlbums::entryForRow(int32_t row) const { return albumFor(YVBaseList::entryForRow(row)); }

void YVSortedAlbums::unregisterNotifiersForTarget(const void* target) {
  YVAlbums::albumsClass().unregisterNotifiersForTarget(target);
  YVBaseList::unregisterNotifiersForTarget(target);
}

}  // namespace yarvo
