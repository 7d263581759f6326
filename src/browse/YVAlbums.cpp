/*
 * Builds album lists, either from a query of their own or as a view over a master, and keeps the
 * single albums master in the model context. The master's completion and release reach the class
 * object first, which passes them on to the artwork hooks stored beside it; clearings reach the
 * hooks from the list itself. Loading, sorting and storing are left to the base classes.
 */
#include "browse/YVAlbums.h"


#include "browse/YVSortCodes.h"
#include "server/ModelContext.h"

namespace yarvo {

namespace {

constexpr uint32_t kAlbumsCacheBit = 2;
constexpr size_t kMasterCapacity = 750;

struct AlbumsState {
  YVAlbums::ArtworkHooks hooks;
};

// The albums' class side, a part of the model context.
struct AlbumsPart {
  YVAlbumsClass albumsClass{"YVCacheAlbums"};
  AlbumsState state;
};

AlbumsPart& albumsPart() { return ModelContext::instance().part<AlbumsPart>(); }
AlbumsState& albumsState() { return albumsPart().state; }

}  // namespace

// --- the class side ---

YVAlbumsClass::YVAlbumsClass(std::string listStoreFileName) : YVListClass(std::move(listStoreFileName), true) {}

void YVAlbumsClass::announceListComplete(YVBaseList& list) {
  const auto master = YVAlbums::masterList();
  if (!master || &list != master.get()) return;
  YVAlbums::albumsMasterCompleted(*master);
}

// The base release runs first, so the hook is called when the class has already let go of its
// master.
void YVAlbumsClass::releaseMaster() {
  YVListClass::releaseMaster();
  YVAlbums::albumsMasterReleased();
}

// Replaces the whole set at once: a member left empty in the new set silences that moment.
void YVAlbums::setArtworkHooks(ArtworkHooks hooks) { albumsState().hooks = std::move(hooks); }

YVAlbumsClass& YVAlbums::albumsClass() { return albumsPart().albumsClass; }

std::shared_ptr<YVAlbums> YVAlbums::masterList() {
  // The cast is unchecked, so the albums class must hold nothing but a YVAlbums as its master.
  return std::static_pointer_cast<YVAlbums>(albumsClass().masterList());
}

std::shared_ptr<YVAlbums> YVAlbums::albumsMaster() {
  if (auto master = masterList()) return master;
  std::shared_ptr<YVAlbums> master(new YVAlbums(albumsClass(), true));
  startMaster(master, SortOrderAlbum, kMasterCapacity);
  return master;
}

// Goes through the class object so that its override runs and the release hook is called too.
void YVAlbums::releaseMaster() { albumsClass().releaseMaster(); }

bool YVAlbums::storeList() { return albumsClass().storeList(); }

void YVAlbums::albumsMasterCompleted(YVAlbums& master) {
  // Calling an empty std::function throws, so the test lets lists complete before hooks are
  // installed.
  if (albumsState().hooks.masterCompleted) albumsState().hooks.masterCompleted(master);
}

void YVAlbums::albumsMasterReleased() {
  if (albumsState().hooks.masterReleased) albumsState().hooks.masterReleased();
}

// --- the list ---

YVAlbums::YVAlbums(YVListClass& listClass, bool isMaster) : YVBaseList(listClass, isMaster) {
  // Artwork and the sorted albums find the albums master's entries by id
  // at every step of its load.
  if (isMaster && &listClass == &albumsClass()) enableIdIndex();
}

std::shared_ptr<YVAlbums> YVAlbums::initWithCriterion(const Value& criterion, int32_t sort, ListAction action,
                                                      size_t capacity, std::optional<std::vector<Value>> list) {
  std::shared_ptr<YVAlbums> albums(new YVAlbums());
  albums->startWithCriterion(criterion, sort, std::move(action), capacity, std::move(list));
  return albums;
}

std::shared_ptr<YVAlbums> YVAlbums::initWithMaster(YVBaseList& master, const Value& criterion, int32_t sort,
                                                   ListAction action, size_t capacity) {
  // Only an object counts as a criterion. For null or other values the list becomes a view, and
  // capacity goes unused.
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
  if (!entries().hasIdIndex()) return YVBaseList::entryForID(id);
  const auto position = entries().positionOfID(id);
  // Presence is tested, not the number, so an entry at position 0 is found. The pointer leads into
  // the list's entries and shouldn't be kept across a change to them.
  return position ? &theList()[*position] : nullptr;
}

void YVAlbums::clearList(bool force) {
  const bool master = this == masterList().get();
  if (master || force) {
    YVBaseList::clearList(force);
  } else {
    YVBaseList::clearList(false);
  }
  // The hook's flag can differ from the base's: clearing the master with force false gives the
  // base false but the hook true.
  if (albumsState().hooks.listCleared) albumsState().hooks.listCleared(master || force);
}

}  // namespace yarvo
