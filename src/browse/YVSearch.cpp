/*
 * Runs a library search in one or two requests and lays the replies out as one flat entry list
 * with a section per category. startLoading prepares the loader, and popList hands the first reply
 * to takeSearchReply. For a full search startTitleQuery then asks for titles, which takeTitles
 * puts in place of the tracks. A serial number, raised by every new search and every cancel, keeps
 * late replies out. rowForIndexPath maps a section and row back to a position in the flat list.
 */
#include "browse/YVSearch.h"

#include <algorithm>

#include "browse/YVAlbums.h"
#include "browse/YVBrowseSettings.h"
#include "browse/YVSortCodes.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

constexpr const char* kTitleQuery = "titleQuery";

// The order fixes the section numbers, and takeTitles relies on tracks being last.
const std::array<std::string, YVSearch::kCategories>& categories() {
  static const std::array<std::string, YVSearch::kCategories> names = {"contributor", "album", "genre", "track"};
  return names;
}

std::vector<Value> arrayItems(const Value& data, const std::string& key) {
  std::vector<Value> items;
  if (const Value* loop = arrayForKey(data, key)) items.assign(loop->begin(), loop->end());
  return items;
}

}  // namespace

std::shared_ptr<YVSearch> YVSearch::initWithTarget(ListAction action) {
  std::shared_ptr<YVSearch> search(new YVSearch());
  search->startWithoutLoader(SortOrderArtflow, std::move(action), YVCompareOptions::FromMaster);
  return search;
}

// The delayed title query captures this object, so it must not outlive it.
YVSearch::~YVSearch() { platform::Scheduler::main().cancelAll(this); }

std::optional<std::string> YVSearch::searchCategory(int32_t section) {
  if (section < 0 || section >= kCategories) return std::nullopt;
  return categories()[static_cast<size_t>(section)];
}

std::string YVSearch::loopIdentifierOf(const std::string& category) { return category + "s_loop"; }

Value YVSearch::cmdLoadDict() const { return {{"cmd", Value::array({"search"})}, {"params", Value::object()}}; }

void YVSearch::setIncrements() { setPageSizes(kTypedPerCategory, -1); }

void YVSearch::bindLoader() {
  YVListLoader* l = loader();
  if (!l) return;
  // Captured by value: actions bound at serial 3 ignore their replies once m_serial is 4. The
  // title query reuses the binding of its search, so both replies pass the same test.
  const uint64_t serial = m_serial;
  l->setTarget(platform::makeAction<const Value&>(this,
                                                  [this, serial](const Value& m) {
                                                    if (serial == m_serial) popCometdList(m);
                                                  }),
               platform::makeAction<const std::string&>(this, [this, serial](const std::string& e) {
                 if (serial == m_serial) popError(e);
               }));
}

void YVSearch::startLoading(const std::string& text, bool all) {
  if (!ensureLoader()) return;
  // A title query left pending would fire later and start the loader a second time, now with this
  // search's command.
  platform::Scheduler::main().cancelPrevious(this, kTitleQuery);
  ++m_serial;
  // Must follow the increment, or this search's own replies would carry an old serial and be
  // dropped.
  bindLoader();
  m_longlist = all;
  m_sCriterion = text;
  YVListLoader* l = loader();
  // The text travels as one string value of the parameter.
  l->setMenuCommand(Value{{"cmd", Value::array({"search"})}, {"params", {{"term", text}}}});
  setPageSizes(all ? kFullPerCategory : kTypedPerCategory, -1);
  l->setCountKey("count", loopIdentifier());
  setLoadPhase(LoadPhase::FirstPage);
  startLoad();
}

void YVSearch::cancelLoading() {
  platform::Scheduler::main().cancelPrevious(this, kTitleQuery);
  // Replies still under way belong to no search now.
  ++m_serial;
  if (YVListLoader* l = loader()) l->cancel();
  loadEnded();
}

void YVSearch::clearList(bool markServer) {
  YVTrackList::clearList(markServer);
  listIndex().clear();
}

void YVSearch::popError(const std::string&) {}

void YVSearch::popList(const Value& data) {
  setState(ListStateMore);
  // A typed search has a single reply. In a full search only the first one is the search reply;
  // the next holds the titles.
  const bool searchReply = !m_longlist || newRequest();
  if (searchReply) {
    takeSearchReply(data);
  } else {
    takeTitles(data);
  }
  // The load phase is changed only after this test, since the test has to tell the search reply
  // from the titles.
  if (m_longlist && newRequest()) {
    startTitleQuery();
  } else {
    setState(state() | ListStateComplete);
    loadEnded();
  }
  setLoadPhase(LoadPhase::FurtherPages);
  tellTarget();
}

void YVSearch::takeSearchReply(const Value& data) {
  // The inherited version is enough here, as the sections are replaced as a whole at the end.
  YVTrackList::clearList(false);
  setNumentries(intForKey(data, "count"));
  std::vector<Value> all;
  std::vector<YVIndexElement> sections;
  for (const std::string& category : categories()) {
    const Value* loop = arrayForKey(data, loopIdentifierOf(category));
    std::vector<Value> items = arrayItems(data, loopIdentifierOf(category));
    if (category == "album") {
      completeAlbums(items);
      const int32_t code = YVBrowseSettings::albumsortAlbum() ? SortOrderAlbum : SortOrderArtflow;
      // Only the albums are sorted; the other categories keep the order of the reply.
      setSortCode(code);
      sortWithCode(items, code);
    }
    // A category without a loop still gets a section, so that section n stays category n. With 3
    // contributors, 2 albums, no genre loop and 4 tracks, the sections start at 0, 3, placeholder
    // and 5.
    if (loop) {
      sections.push_back({static_cast<int32_t>(all.size()), static_cast<int32_t>(items.size()), std::nullopt});
    } else {
      sections.push_back(YVIndexElement::placeholder());
    }
    for (Value& item : items) all.push_back(std::move(item));
  }
  // At least the entries held, so that every row shown can be asked for.
  setNumentries(std::max(numentries(), static_cast<int32_t>(all.size())));
  setEntries(std::move(all));
  listIndex().assign(std::move(sections), std::vector<std::string>(kCategories, " ."));
}

void YVSearch::completeAlbums(std::vector<Value>& albums) const {
  const auto master = YVAlbums::masterList();
  if (!master) return;
  for (Value& album : albums) {
    const Value* id = album.is_object() ? nonNullObjextForKey(album, "album_id") : nullptr;
    // Fills gaps only: an artist or year the reply brought is kept, and a known year of 0 is not
    // copied.
    const Value* known = id ? master->entryForID(*id) : nullptr;
    if (!known) continue;
    if (!nonNullObjextForKey(album, "artist")) {
      if (const Value* artist = nonNullObjextForKey(*known, "artist")) album["artist"] = *artist;
    }
    if (!nonNullObjextForKey(album, "year")) {
      const Value* year = nonNullObjextForKey(*known, "year");
      if (year && descriptionOf(*year).value_or("0") != "0") album["year"] = *year;
    }
  }
}

void YVSearch::sortWithCode(std::vector<Value>& entries, int32_t code) const {
  const auto comparator = YVListComparator::forCode(code, compareOptions(), ignoredArticles());
  // A comparator without sort keys leaves the entries in the order they came.
  if (comparator->hasSortKeys()) YVListSorter::sortNow(entries, *comparator);
}

void YVSearch::takeTitles(const Value& data) {
  std::vector<Value> titles = arrayItems(data, "titles_loop");
  sortWithCode(titles, YVBrowseSettings::albumsortAlbum() ? SortOrderTitle : SortOrderArtflow);
  std::vector<YVIndexElement> sections = indexes();
  std::vector<Value> all = theList();
  // Missing sections are added empty at the end of the entries, so that the tracks section below
  // exists.
  while (sections.size() < static_cast<size_t>(kCategories)) {
    sections.push_back({static_cast<int32_t>(all.size()), 0, std::nullopt});
  }
  YVIndexElement& tracks = sections[kCategories - 1];
  const bool hadTracks = tracks.first >= 0 && tracks.count > 0;
  if (tracks.first < 0) tracks.first = static_cast<int32_t>(all.size());
  const size_t first = static_cast<size_t>(tracks.first);
  // Clamped to the entries really there, so the erase cannot run past the end: with 20 entries and
  // tracks at 15 counting 10, 5 are held.
  const size_t held = std::min(all.size() - std::min(all.size(), first), static_cast<size_t>(std::max(0, tracks.count)));
  // With 12 entries, the last 4 of them tracks from position 8, 30 titles give 38 entries. If no
  // titles came, the other branch removes the 4 tracks and leaves 8.
  if (!titles.empty() || !hadTracks) {
    if (first < all.size()) {
      // The titles take the tracks' place.
      all.erase(all.begin() + static_cast<std::ptrdiff_t>(first),
                all.begin() + static_cast<std::ptrdiff_t>(first + held));
      all.insert(all.begin() + static_cast<std::ptrdiff_t>(first), titles.begin(), titles.end());
    } else {
      all.insert(all.end(), titles.begin(), titles.end());
    }
  } else {
    all.erase(all.begin() + static_cast<std::ptrdiff_t>(first),
              all.begin() + static_cast<std::ptrdiff_t>(first + held));
  }
  tracks.count = static_cast<int32_t>(titles.size());
  std::vector<std::string> ownTitles = trackIndexArray();
  setNumentries(std::max(numentries(), static_cast<int32_t>(all.size())));
  setEntries(std::move(all));
  listIndex().assign(std::move(sections), std::move(ownTitles));
}

void YVSearch::startTitleQuery() {
  YVListLoader* l = loader();
  if (!l) return;
  // The command is set at once but sent only after the delay; a new search or a cancel in between
  // removes the pending start by its key.
  l->setMenuCommand(Value{{"cmd", Value::array({"titles"})},
                          {"params", {{"sort", "title"}, {"tags", "altes"}, {"search", m_sCriterion}}}});
  setPageSizes(kTitles, -1);
  l->setCountKey("count", "titles_loop");
  platform::Scheduler::main().performAfterCancellingPrevious(this, kTitleQuery, kTitleDelaySeconds, [this] {
    // The loader is fetched again because it may be gone when the delay ends.
    if (YVListLoader* now = loader()) now->startLoading();
  });
}

int32_t YVSearch::rowForIndexPath(YVTablePosition position, bool offset) const {
  if (numentries() <= 0 || count() == 0) return -1;
  const auto& sections = indexes();
  if (position.section < 0 || static_cast<size_t>(position.section) >= sections.size()) return -1;
  const YVIndexElement& section = sections[static_cast<size_t>(position.section)];
  // A row outside its own section (the "Play All Songs" row, a category
  // without matches) is no entry of another.
  const int32_t inSection = position.row - (offset ? 1 : 0);
  // For a section starting at 3 with 2 entries and offset set, row 0 gives -1, rows 1 and 2 give 3
  // and 4, and row 3 gives -1.
  if (section.first < 0 || inSection < 0 || inSection >= section.count) return -1;
  const int32_t row = section.first + inSection;
  if (static_cast<size_t>(row) >= count()) return -1;
  return row;
}

}  // namespace yarvo
