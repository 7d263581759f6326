/*
 * Keeps one genres master in the model context and makes it on first request. genresMaster()
 * returns the existing master or starts a new one, and the virtual overrides supply its query,
 * page sizes and cache bit.
 */
#include "browse/YVGenres.h"

#include "browse/YVSortCodes.h"
#include "server/ModelContext.h"

namespace yarvo {

namespace {

constexpr size_t kMasterCapacity = 100;

// A part of the model context.
struct GenresPart {
  // The true lets the class accept registrations for master events; with false they would be
  // ignored.
  YVListClass genresClass{"YVCacheGenres", true};
};

}  // namespace

YVListClass& YVGenres::genresClass() { return ModelContext::instance().part<GenresPart>().genresClass; }

std::shared_ptr<YVGenres> YVGenres::masterList() {
  // The cast is unchecked, so nothing but a YVGenres may be set as this class's master.
  return std::static_pointer_cast<YVGenres>(genresClass().masterList());
}

std::shared_ptr<YVGenres> YVGenres::genresMaster() {
  if (auto master = masterList()) return master;
  // The constructor is private, which rules out make_shared.
  std::shared_ptr<YVGenres> master(new YVGenres(genresClass(), true));
  startMaster(master, SortOrderGenre, kMasterCapacity);
  return master;
}

void YVGenres::releaseMaster() { genresClass().releaseMaster(); }

bool YVGenres::storeList() { return genresClass().storeList(); }

Value YVGenres::cmdLoadDict() const {
  return {{"cmd", Value::array({"genres"})}, {"params", {{"tags", "s"}}}};
}

void YVGenres::setIncrements() { setPageSizes(100, 500); }

uint32_t YVGenres::cacheInfo() const { return isMaster() ? kGenresCacheBit : 0; }

}  // namespace yarvo
