/*
 * Loads one folder's entries and decides from what the pages hold between a letter index and
 * numbered blocks. popList passes a copy of each page through analyzeList first, so the track
 * numbers are in the entries the track list takes. The sort code carries the decision: analyzeList
 * sets it, and indexMake and indexArray both read it, so sections and index titles stay of one
 * kind.
 */
#include "browse/YVMusicFolder.h"

#include "browse/YVSortCodes.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

constexpr size_t kBlock = 25;
constexpr size_t kLongBlock = 50;
constexpr size_t kLongFolder = 1000;

}  // namespace

std::shared_ptr<YVMusicFolder> YVMusicFolder::initWithCriterion(const Value& criterion, int32_t sort,
                                                                ListAction action, size_t capacity,
                                                                std::optional<std::vector<Value>> list) {
  std::shared_ptr<YVMusicFolder> folder(new YVMusicFolder());
  folder->startWithCriterion(criterion, sort, std::move(action), capacity, std::move(list));
  return folder;
}

Value YVMusicFolder::cmdLoadDict() const {
  return {{"cmd", Value::array({"musicfolder"})}, {"params", {{"tags", "s"}}}};
}

void YVMusicFolder::setIncrements() { setPageSizes(100, 500); }

void YVMusicFolder::analyzeList(Value& data) {
  if (newRequest()) {
    m_hasImages = false;
    m_hasSubfolders = false;
    m_playableTracks = 0;
    if (sort() != SortOrderFilename) setSortCode(SortOrderFilename);
  }
  Value* loop = arrayForKey(data, loopIdentifier());
  if (!loop || loop->empty()) return;
  for (Value& entry : *loop) {
    if (!entry.is_object()) continue;
    const std::string type = stringForKey(entry, "type").value_or(std::string());
    if (type == "track") {
      m_hasImages = true;
      ++m_playableTracks;
      // The count runs on across pages: after 60 tracks on the first page, the next page's first
      // track becomes 61.
      entry["playlistIndex"] = m_playableTracks;
    } else if (type == "folder" || type == "playlist") {
      m_hasSubfolders = true;
    }
  }
  // The flag lasts for the whole load, so a folder found on a later page still moves a list of
  // tracks from server to filename order.
  const int32_t code = m_hasSubfolders ? SortOrderFilename : SortOrderServer;
  if (code != sort()) setSortCode(code);
}

void YVMusicFolder::popList(const Value& data) {
  Value page = data;
  analyzeList(page);
  YVTrackList::popList(page);
}

void YVMusicFolder::indexMake() {
  if (sort() != SortOrderServer) {
    YVBaseList::indexMake();
    return;
  }
  std::vector<YVIndexElement> sections;
  std::vector<std::string> titles;
  const size_t n = count();
  // 60 entries give blocks of 25, 25 and 10; 1001 entries give twenty of 50 and one of 1.
  const size_t size = n > kLongFolder ? kLongBlock : kBlock;
  for (size_t start = 0; start < n; start += size) {
    sections.push_back({static_cast<int32_t>(start), static_cast<int32_t>(std::min(size, n - start)),
                        std::to_string(start)});
    titles.emplace_back(".");
  }
  listIndex().assign(std::move(sections), std::move(titles));
}

const std::vector<std::string>& YVMusicFolder::indexArray() const {
  return sort() == SortOrderServer ? trackIndexArray() : letterIndexArray();
}

}  // namespace yarvo
