/*
 * Turns a sort code into its server key, index key and local sort keys through one constant table,
 * and turns server tags into codes. The three getters share one lookup and answer empty when no
 * row matches. A separate test looks at received entries and may replace a code with the text-key
 * order.
 */
#include "browse/YVSortCodes.h"

#include <algorithm>

namespace yarvo {

namespace {

struct CodeInfo {
  int32_t code;
  const char* sortKey;
  const char* indexKey;
  std::vector<std::string> sortArray;
};

const std::vector<CodeInfo>& codeTable() {
  // Codes can share a server key and still differ locally: 64 and 128 both send "tracknum", but 64
  // has no local sort keys, while 128 sorts by album, then track number, then title.
  static const std::vector<CodeInfo> table = {
      {SortOrderAlbum, "album", "album", {"album"}},
      {SortOrderNew, "new", "", {}},
      {SortOrderArtflow, "artflow", "artist", {"artist", "year", "album"}},
      {SortOrderGenre, "genre", "genre", {"genre"}},
      {SortOrderTitle, "title", "title", {"title"}},
      {SortOrderArtist, "artflow", "artist", {"artist"}},
      {SortOrderTracknum, "tracknum", "album", {}},
      {SortOrderAlbumTracknum, "tracknum", "album", {"album", "tracknum", "title"}},
      {SortOrderArtistsAlbumTracknum, "tracknum", "album", {"artists", "album", "tracknum"}},
      {SortOrderGenreArtist, "genre", "genre", {"genre", "artist"}},
      {SortOrderPlaylist, "playlist", "playlist", {"playlist"}},
      {SortOrderPlaylistIndex, "", "playlist index", {}},
      {SortOrderName, "", "name", {}},
      {SortOrderTitleIndex, "", "title", {}},
      {SortOrderFilename, "", "filename", {}},
      {SortOrderTextkey, "", "textkey", {}},
      {SortOrderText, "", "text", {}},
      {SortOrderWeight, "", "", {"weight"}},
      {SortOrderNodeWeight, "", "", {"node", "weight"}},
      {SortOrderYearAlbum, "album", "year", {"year", "album"}},
      {SortOrderServer, "", "", {}},
  };
  return table;
}

// Compares whole codes, not bits, so a combination such as 1 | 2 = 3 finds no row and yields null.
// The pointer stays valid because the table is static and constant.
const CodeInfo* infoFor(int32_t code) {
  const auto& table = codeTable();
  auto it = std::find_if(table.begin(), table.end(), [code](const CodeInfo& i) { return i.code == code; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace

std::string YVSortCodes::sortKey(int32_t code) {
  const CodeInfo* info = infoFor(code);
  return info ? info->sortKey : "";
}

std::string YVSortCodes::indexKey(int32_t code) {
  const CodeInfo* info = infoFor(code);
  return info ? info->indexKey : "";
}

std::vector<std::string> YVSortCodes::sortArray(int32_t code) {
  const CodeInfo* info = infoFor(code);
  return info ? info->sortArray : std::vector<std::string>{};
}

int32_t YVSortCodes::sortFromTag(const Value& tag) {
  if (!tag.is_string()) return SortOrderServer;
  const auto& text = tag.get_ref<const std::string&>();
  if (text == "artflow" || text == "artistalbum") return SortOrderArtflow;
  if (text == "title") return SortOrderTitle;
  if (text == "tracknum") return SortOrderTracknum;
  if (text == "album") return SortOrderAlbum;
  if (text == "new") return SortOrderNew;
  return SortOrderServer;
}

int32_t YVSortCodes::afterServerIndexTest(int32_t code, std::span<const Value> entries, size_t probe) {
  // The empty test must come before the index below, where size() - 1 would wrap at zero. Code 4
  // shares no bit with 0x3c1042 and goes on to the entry; code 64 is the bit 0x40 of that mask and
  // returns unchanged.
  if (code == SortOrderTextkey || entries.empty() || hasNumericIndex(code)) return code;
  // With 3 entries and probe 10 this reads entry min(10, 2) = 2, the last one.
  const Value& entry = entries[std::min(probe, entries.size() - 1)];
  if (entry.is_object() && entry.contains("textkey")) return SortOrderTextkey;
  return code;
}

}  // namespace yarvo
