#include "browse/YVAlbums.h"

#include <algorithm>

#include "browse/YVNumericCompare.h"
#include "browse/YVSortCodes.h"
#include "server/ModelContext.h"

namespace yarvo {

namespace {

constexpr uint32_t kAlbumsCacheBit = 2;
constexpr size_t kMasterCapacity = 750;

struct AlbumsState {
  YVAlbums::ArtworkHooks hooks;
  // The albums master's entries ordered by "id", made when it completes;
  // none before that and after the master is cleared.
  std::optional<std::vector<Value>> idSorted;
};

// The albums' class side, a part of the model context.
struct AlbumsPart {
  YVAlbumsClass albumsClass{"YVCacheAlbums"};
  AlbumsState state;
};

AlbumsPart& albumsPart() { return ModelContext::instance().part<AlbumsPart>(); }
AlbumsState& albumsState() { return albumsPart().state; }

const Value& idOf(const Value& entry) {
  static const Value none;
  if (!entry.is_object()) return none;
  auto it = entry.find("id");
  return it == entry.end() ? none : *it;
}

}  // namespace

// --- the class side ---

YVAlbumsClass::YVAlbumsClass(std::string listStoreFileName) : YVListClass(std::move(listStoreFileName), true) {}

void YVAlbumsClass::announceListComplete(YVBaseList& list) {
  const auto master = YVAlbums::masterList();
  if (!master || &list != master.get()) return;
  YVAlbums::albumsMasterCompleted(*master);
}

void YVAlbumsClass::releaseMaster() {
  YVListClass::releaseMaster();
  YVAlbums::albumsMasterReleased();
}

void YVAlbums::setArtworkHooks(ArtworkHooks hooks) { albumsState().hooks = std::move(hooks); }

YVAlbumsClass& YVAlbums::albumsClass() { return albumsPart().albumsClass; }

std::shared_ptr<YVAlbums> YVAlbums::masterList() {
  return std::static_pointer_cast<YVAlbums>(albumsClass().masterList());
}

std::shared_ptr<YVAlbums> YVAlbums::albumsMaster() {
  if (auto master = masterList()) return master;
  std::shared_ptr<YVAlbums> master(new YVAlbums(albumsClass(), true));
  startMaster(master, SortOrderAlbum, kMasterCapacity);
  return master;
}

void YVAlbums::releaseMaster() { albumsClass().releaseMaster(); }

bool YVAlbums::storeList() { return albumsClass().storeList(); }

void YVAlbums::albumsMasterCompleted(YVAlbums& master) {
  // Each entry's id is looked up once; the entries are copied in id order.
  const std::vector<Value>& entries = master.theList();
  std::vector<std::pair<const Value*, size_t>> ids;
  ids.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) ids.emplace_back(&idOf(entries[i]), i);
  std::stable_sort(ids.begin(), ids.end(),
                   [](const auto& a, const auto& b) { return YVNumericCompare::compare(*a.first, *b.first) < 0; });
  std::vector<Value> sorted;
  sorted.reserve(ids.size());
  for (const auto& id : ids) sorted.push_back(entries[id.second]);
  albumsState().idSorted = std::move(sorted);
  if (albumsState().hooks.masterCompleted) albumsState().hooks.masterCompleted(master);
}

void YVAlbums::albumsMasterReleased() {
  // The copy belongs to the master that went.
  albumsState().idSorted.reset();
  if (albumsState().hooks.masterReleased) albumsState().hooks.masterReleased();
}

// --- the list ---

YVAlbums::YVAlbums(YVListClass& listClass, bool isMaster) : YVBaseList(listClass, isMaster) {}

std::shared_ptr<YVAlbums> YVAlbums::initWithCriterion(const Value& criterion, int32_t sort, ListAction action,
                                                      size_t capacity, std::optional<std::vector<Value>> list) {
  std::shared_ptr<YVAlbums> albums(new YVAlbums());
  albums->startWithCriterion(criterion, sort, std::move(action), capacity, std::move(list));
  return albums;
}

std::shared_ptr<YVAlbums> YVAlbums::initWithMaster(YVBaseList& master, const Value& criterion, int32_t sort,
                                                   ListAction action, size_t capacity) {
  if (criterion.is_object()) return initWithCriterion(criterion, sort, std::move(action), capacity);
  std::shared_ptr<YVAlbums> view(new YVAlbums());
  view->startAsView(master, sort, std::move(action));
  return view;
}

Value YVAlbums::cmdLoadDict() const {
  return {{"cmd", Value::array({"albums"})}, {"params", {{"sort", sortParameter()}, {"tags", "ljywags"}}}};
}

void YVAlbums::setIncrements() { setPageSizes(100, 100); }

uint32_t YVAlbums::cacheInfo() const { return isMaster() ? kAlbumsCacheBit : 0; }

const Value* YVAlbums::entryForID(const Value& id) const {
  const auto& idSorted = albumsState().idSorted;
  if (!idSorted || this != masterList().get()) return YVBaseList::entryForID(id);
  const std::vector<Value>& sorted = *idSorted;
  if (sorted.empty() || YVNumericCompare::compare(idOf(sorted.front()), id) > 0 ||
      YVNumericCompare::compare(idOf(sorted.back()), id) < 0) {
    return nullptr;
  }
  auto it = std::lower_bound(sorted.begin(), sorted.end(), id, [](const Value& entry, const Value& key) {
    return YVNumericCompare::compare(idOf(entry), key) < 0;
  });
  if (it == sorted.end() || YVNumericCompare::compare(idOf(*it), id) != 0) return nullptr;
  return &*it;
}

void YVAlbums::clearList(bool force) {
  const bool master = this == masterList().get();
  if (master || force) {
    YVBaseList::clearList(force);
    albumsState().idSorted.reset();
  } else {
    YVBaseList::clearList(false);
  }
  if (albumsState().hooks.listCleared) albumsState().hooks.listCleared(master || force);
}

}  // namespace yarvo
