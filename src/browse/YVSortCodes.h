#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace yarvo {

// A list's sort code: one bit value that decides the server's sort
// parameter, the local sort and the kind of section index.
enum YVSortOrder : int32_t {
  SortOrderAlbum = 1,
  SortOrderNew = 2,
  SortOrderArtflow = 4,
  SortOrderGenre = 8,
  SortOrderTitle = 16,
  SortOrderArtist = 32,
  SortOrderTracknum = 64,
  SortOrderAlbumTracknum = 128,
  SortOrderArtistsAlbumTracknum = 256,
  SortOrderGenreArtist = 512,
  SortOrderPlaylist = 2048,
  SortOrderPlaylistIndex = 4096,
  SortOrderName = 0x2000,
  SortOrderTitleIndex = 0x4000,
  SortOrderFilename = 0x8000,
  SortOrderTextkey = 0x10000,
  SortOrderText = 0x20000,
  SortOrderWeight = 0x40000,
  SortOrderNodeWeight = 0x80000,
  SortOrderYearAlbum = 0x100000,
  SortOrderServer = 0x200000,
};

// The codes whose section index is made of numbered blocks.
inline constexpr int32_t SortOrdersNumericIndex = 0x3c1042;

// What each sort code means. Pure functions; any thread.
class YVSortCodes {
 public:
  // The server's sort parameter ("album", "artflow", ...); empty for codes
  // that send none and for unknown codes.
  static std::string sortKey(int32_t code);
  // The entry key the section index reads; empty for codes without one.
  static std::string indexKey(int32_t code);
  // The entry keys of the local sort, compared in this order; empty for
  // codes that keep the server's order.
  static std::vector<std::string> sortArray(int32_t code);
  static bool hasNumericIndex(int32_t code) { return (code & SortOrdersNumericIndex) != 0; }

  // A server sort tag to a code: "artflow"/"artistalbum" 4, "title" 16,
  // "tracknum" 64, "album" 1, "new" 2; anything else (also a non-text) the
  // server order 0x200000.
  static int32_t sortFromTag(const Value& tag);

  // The server-index test: when the entry at position min(probe, n - 1) of
  // the n entries is a dictionary with "textkey" and the code has no
  // numbered index, the list switches to the server's order and index
  // (0x10000). Answers the code to use; unchanged when there are no entries
  // or the code already is 0x10000.
  static int32_t afterServerIndexTest(int32_t code, std::span<const Value> entries, size_t probe);
};

}  // namespace yarvo
