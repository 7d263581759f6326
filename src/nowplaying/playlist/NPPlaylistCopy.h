#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "platform/foundation/Value.h"

namespace yarvo {

// The Playlist page's own copy of the current player's playlist: the
// track records by playlist index (the items of the server's
// "playlist_loop"), the playlist timestamp the copy was loaded at, the
// player's track count as last seen and the current track's index.
//
// Pages of the status reply merge in at their first item's "playlist
// index"; a page that would leave a gap, or that belongs to another
// playlist than the first page of its load, is not merged, so the copy
// never mixes two playlists and each record stays at its server index.
// A checked track carries "YVPL_selected". Plain value; main thread.
class NPPlaylistCopy {
 public:
  static constexpr const char* kSelectedKey = "YVPL_selected";

  NPPlaylistCopy();

  const std::vector<Value>& theList() const { return m_list; }
  int count() const { return static_cast<int>(m_list.size()); }
  bool contains(int index) const { return index >= 0 && index < count(); }
  // Null beyond the copy.
  const Value* trackAt(int index) const;

  double timestamp() const { return m_timestamp; }
  void setTimestamp(double timestamp) { m_timestamp = timestamp; }
  int32_t numTracks() const { return m_numTracks; }
  void setNumTracks(int32_t tracks) { m_numTracks = tracks; }
  int32_t currentTrack() const { return m_currentTrack; }
  void setCurrentTrack(int32_t index) { m_currentTrack = index; }

  // What a page of the status reply did to the copy.
  enum class Merge {
    Merged,        // its items are in the copy
    Emptied,       // no items and a count of 0: the copy is empty
    NoItems,       // no items, tracks reported: the copy is left
    Gap,           // it starts beyond the copy's end: left out
    OtherPlaylist  // a later page of another playlist than the load's first
  };
  struct PageResult {
    Merge merge = Merge::NoItems;
    int32_t total = 0;                   // "playlist_tracks"
    std::optional<int32_t> currentIndex;  // "playlist_cur_index"
    int32_t first = 0;                    // the index of its first item
    int32_t items = 0;                    // how many it brought
    bool holds(int32_t index) const { return merge == Merge::Merged && index >= first && index < first + items; }
  };
  // A page's "data": the first page of a load (first index 0) takes the
  // page's "playlist_timestamp"; the copy first drops the tracks beyond
  // the reported count, then the page's items replace the copy's from the
  // first index on (items beyond its end are appended).
  PageResult mergePage(const Value& data);
  // The current track's record takes its place when its "playlist index"
  // lies inside the copy (its keys added or replaced); answers whether.
  bool mergeCurrentTrack(const Value& track);
  void clear();

  // ---- checks ----
  bool isChecked(int index) const;
  // Beyond the copy nothing is set.
  void setChecked(int index, bool checked);
  void setAllChecked(bool checked);
  std::set<int> checkedIndexes() const;

  // ---- edits ----
  // Removes the tracks at the indexes (those inside the copy).
  void removeIndexes(const std::set<int>& indexes);
  // Moves the record at from to to; false when either lies outside.
  bool move(int from, int to);

 private:
  std::vector<Value> m_list;
  double m_timestamp = 0;
  int32_t m_numTracks = 0;
  int32_t m_currentTrack = 0;
  // The timestamp of the running load's first page; later pages must
  // carry the same.
  std::optional<double> m_loadTimestamp;
};

}  // namespace yarvo
