#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace yarvo {

// How the Playlist page lays a playlist out in its table: sections of 25
// tracks (playlist index = section x 25 + row), always one section more
// than the full ones (so exactly 25 tracks show a second, empty section),
// headers "25", "50", ... from the second section once the playlist holds
// more than 100 tracks, and an index with one title per section start.
//
// While deleted rows fade out, the deletion bookkeeping still counts them:
// the sections keep their old boundaries, each short of the rows deleted
// from it, until the bookkeeping is emptied. Plain value; any thread.
class NPPlaylistSections {
 public:
  static constexpr int kTracksPerSection = 25;
  // Headers show above this many tracks; the index from one more.
  static constexpr int kHeadersAbove = 100;

  // The rows of a deletion under way: per section and in all.
  struct Deletion {
    std::map<int, int> perSection;
    int all = 0;
    bool empty() const { return all == 0; }
  };

  static platform::ui::IndexPath indexPathOf(int playlistIndex) {
    return {playlistIndex / kTracksPerSection, playlistIndex % kTracksPerSection};
  }
  static int playlistIndexOf(platform::ui::IndexPath indexPath) {
    return indexPath.section * kTracksPerSection + indexPath.row;
  }

  // count: the tracks of the copy.
  static int numberOfSections(int count, const Deletion& deletion);
  static int numberOfRowsInSection(int count, const Deletion& deletion, int section);
  // Empty: no header.
  static std::string titleForHeaderInSection(int count, int section);
  // "%d" with start / 100 at every hundredth track, " ." between.
  static std::vector<std::string> sectionIndexTitles(int count);
};

}  // namespace yarvo
