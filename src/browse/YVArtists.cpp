/*
 * Builds artist lists and uses the artists master to notice a changed library. When the first page
 * of a new request reaches the master, its artist ids are hashed and compared with the digest held
 * by the class object. A difference switches the load to a full reload, replaces the digest in
 * memory and has the current server flush its other lists. The digest reaches the app-state store
 * only through storeDigest, which storeList calls.
 */
#include "browse/YVArtists.h"

#include "browse/YVSortCodes.h"
#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"

namespace yarvo {

namespace {

constexpr const char* kDigestKey = "ArtistCacheHash";
constexpr size_t kMasterCapacity = 500;

}  // namespace

// --- the class side ---

YVArtistsClass::YVArtistsClass() : YVListClass("YVCacheArtists", true) {}

const std::optional<std::string>& YVArtistsClass::digest() {
  if (!m_digestLoaded) {
    // Set whatever the lookup finds, so a missing value is not looked up again on each call.
    m_digestLoaded = true;
    const Value stored = YVAppState::getAppStateForKey(Value(kDigestKey));
    if (stored.is_string()) m_digest = stored.get<std::string>();
  }
  return m_digest;
}

void YVArtistsClass::storeDigest() {
  // Reads through digest() and not the member: in a run that never loaded the digest the member is
  // empty, and the stored key would be removed.
  if (const auto& kept = digest()) {
    YVAppState::addAppState(Value(*kept), Value(kDigestKey));
  } else {
    YVAppState::removeAppStateForKey(Value(kDigestKey));
  }
}

void YVArtistsClass::forgetDigest() {
  m_digestLoaded = false;
  m_digest.reset();
}

namespace {

// A part of the model context.
struct ArtistsPart {
  YVArtistsClass artistsClass;
};

}  // namespace

YVArtistsClass& YVArtists::artistsClass() { return ModelContext::instance().part<ArtistsPart>().artistsClass; }

std::shared_ptr<YVArtists> YVArtists::masterList() {
  return std::static_pointer_cast<YVArtists>(artistsClass().masterList());
}

std::shared_ptr<YVArtists> YVArtists::artistsMaster() {
  if (auto master = masterList()) return master;
  std::shared_ptr<YVArtists> master(new YVArtists(artistsClass(), true));
  startMaster(master, SortOrderArtist, kMasterCapacity);
  return master;
}

void YVArtists::releaseMaster() { artistsClass().releaseMaster(); }

bool YVArtists::storeList() {
  artistsClass().storeDigest();
  // The result speaks for the master's file alone, not for the digest.
  return artistsClass().storeList();
}

void YVArtists::refreshMaster(RefreshMode mode) {
  if (auto master = masterList()) master->refreshList(mode);
}

// --- the list ---

YVArtists::YVArtists(YVListClass& listClass, bool isMaster) : YVBaseList(listClass, isMaster) {}

std::shared_ptr<YVArtists> YVArtists::initWithCriterion(const Value& criterion, int32_t sort, ListAction action,
                                                        size_t capacity, std::optional<std::vector<Value>> list) {
  std::shared_ptr<YVArtists> artists(new YVArtists());
  artists->startWithCriterion(criterion, sort, std::move(action), capacity, std::move(list));
  return artists;
}

std::shared_ptr<YVArtists> YVArtists::initWithMaster(YVBaseList& master, const Value& criterion, int32_t sort,
                                                     ListAction action, size_t capacity) {
  if (criterion.is_object()) return initWithCriterion(criterion, sort, std::move(action), capacity);
  std::shared_ptr<YVArtists> view(new YVArtists());
  view->startAsView(master, sort, std::move(action));
  return view;
}

Value YVArtists::cmdLoadDict() const {
  return {{"cmd", Value::array({"artists"})}, {"params", {{"tags", "s"}}}};
}

void YVArtists::setIncrements() { setPageSizes(100, 500); }

uint32_t YVArtists::cacheInfo() const { return isMaster() ? kArtistsCacheBit : 0; }

// The order of the artists counts: ids 7 and 12 give the text "712", the reverse "127". An id
// without a description adds nothing, and a page without a loop still yields a digest, that of an
// empty text.
std::string YVArtists::digestOfPage(const Value& data) {
  std::string ids;
  ids.reserve(1000);
  if (const Value* loop = arrayForKey(data, "artists_loop")) {
    for (const Value& artist : *loop) {
      const Value* id = artist.is_object() ? nonNullObjextForKey(artist, "id") : nullptr;
      if (id) ids += descriptionOf(*id).value_or(std::string());
    }
  }
  return getSHA1Hash(ids);
}

void YVArtists::checkLibraryDigest(const Value& data) {
  YVArtistsClass& cls = artistsClass();
  std::string fresh = digestOfPage(data);
  // With no kept digest the comparison is unequal, so a first run takes the changed path. This
  // read must also come before setDigest: a first read after it would load the stored text over
  // the new one.
  if (cls.digest() == fresh) return;
  // The library changed (or was never seen): the held entries are replaced,
  // not kept, and every other list of the server loads anew.
  setRefreshMode(RefreshMode::Reload);
  cls.setDigest(std::move(fresh));
  // The mask leaves out bit 1, the artists' own, but includes bit 2, the albums master's. Without
  // a current server the flush is skipped, though the new digest is already kept.
  if (const auto server = YVServer::currentServer()) server->flushCache(kFlushAllButArtists);
}

void YVArtists::popList(const Value& data) {
  // The check comes before the base takes in the page, so that a switch to Reload is already set
  // for these entries.
  if (newRequest() && this == masterList().get()) checkLibraryDigest(data);
  YVBaseList::popList(data);
}

}  // namespace yarvo
