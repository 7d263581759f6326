/*
 * Keeps a paged playlist in step with the server's replies, one record per vector position.
 * mergePage takes each reply: a page starting at 0 sets the load's timestamp, and later pages are
 * tested against it and against the copy's end before their items go in. Checks are a key inside
 * the records, so they move and vanish with them. The track count and current index of a page are
 * only reported in the result; storing them is left to the caller.
 */
#include "nowplaying/playlist/NPPlaylistCopy.h"

#include <algorithm>

#include "platform/foundation/ValueAccess.h"
#include "server/players/YVPlayerStatusParser.h"

namespace yarvo {

namespace {

constexpr size_t kInitialCapacity = 100;

int32_t firstIndexOf(const Value& loop) {
  const Value* first = dictionaryAtIndex(loop, 0);
  return first ? intForKey(*first, "playlist index") : 0;
}

}  // namespace

NPPlaylistCopy::NPPlaylistCopy() { m_list.reserve(kInitialCapacity); }

const Value* NPPlaylistCopy::trackAt(int index) const {
  return contains(index) ? &m_list[static_cast<size_t>(index)] : nullptr;
}

NPPlaylistCopy::PageResult NPPlaylistCopy::mergePage(const Value& data) {
  PageResult result;
  result.total = intForKey(data, "playlist_tracks");
  if (const Value* current = numericalForKey(data, "playlist_cur_index")) result.currentIndex = int32Of(*current);
  const Value* loop = arrayForKey(data, "playlist_loop");
  if (!loop) {
    if (result.total != 0) return result;
    clear();
    result.merge = Merge::Emptied;
    return result;
  }
  const int32_t first = firstIndexOf(*loop);
  result.first = first;
  result.items = static_cast<int32_t>(loop->size());
  const std::optional<double> stamp = YVPlayerStatusParser::numberOf(nonNullObjextForKey(data, "playlist_timestamp"));
  if (first == 0) {
    m_timestamp = stamp.value_or(0);
    m_loadTimestamp = m_timestamp;
  } else if (stamp && m_loadTimestamp && *stamp != *m_loadTimestamp) {
    result.merge = Merge::OtherPlaylist;
    return result;
  }
  // Done before the gap test: with 120 records and a total of 80 the copy shrinks to 80, so a page
  // may then start at 80 at most.
  if (count() > result.total) m_list.resize(static_cast<size_t>(std::max(result.total, 0)));
  if (first > count() || first < 0) {
    result.merge = Merge::Gap;
    return result;
  }
  size_t at = static_cast<size_t>(first);
  for (const Value& item : *loop) {
    if (at < m_list.size()) {
      // The whole record is replaced, so its check is lost unless the new item carries the key.
      m_list[at] = item;
    } else {
      m_list.push_back(item);
    }
    ++at;
  }
  result.merge = Merge::Merged;
  return result;
}

bool NPPlaylistCopy::mergeCurrentTrack(const Value& track) {
  if (!track.is_object()) return false;
  const int index = intForKey(track, "playlist index");
  if (!contains(index)) return false;
  Value& entry = m_list[static_cast<size_t>(index)];
  if (!entry.is_object()) entry = Value::object();
  // Copied key by key, so a check that the track does not mention survives, unlike in mergePage.
  for (auto it = track.begin(); it != track.end(); ++it) entry[it.key()] = it.value();
  return true;
}

void NPPlaylistCopy::clear() {
  m_list.clear();
  m_loadTimestamp.reset();
}

bool NPPlaylistCopy::isChecked(int index) const {
  const Value* track = trackAt(index);
  return track && boolOf(nonNullObjextForKey(*track, kSelectedKey));
}

void NPPlaylistCopy::setChecked(int index, bool checked) {
  if (!contains(index)) return;
  Value& track = m_list[static_cast<size_t>(index)];
  if (!track.is_object()) return;
  if (checked) {
    track[kSelectedKey] = true;
  } else {
    track.erase(kSelectedKey);
  }
}

void NPPlaylistCopy::setAllChecked(bool checked) {
  for (int i = 0; i < count(); ++i) setChecked(i, checked);
}

std::set<int> NPPlaylistCopy::checkedIndexes() const {
  std::set<int> checked;
  for (int i = 0; i < count(); ++i) {
    if (isChecked(i)) checked.insert(i);
  }
  return checked;
}

void NPPlaylistCopy::removeIndexes(const std::set<int>& indexes) {
  // Goes from the highest index down: for {1, 3}, erasing 3 first leaves the record at 1 in place.
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
    if (contains(*it)) m_list.erase(m_list.begin() + *it);
  }
}

bool NPPlaylistCopy::move(int from, int to) {
  if (!contains(from) || !contains(to)) return false;
  Value moved = std::move(m_list[static_cast<size_t>(from)]);
  // The target is the final index: with A B C D, move(0, 2) takes out A, inserts it at 2 and gives
  // B C A D.
  m_list.erase(m_list.begin() + from);
  m_list.insert(m_list.begin() + to, std::move(moved));
  return true;
}

}  // namespace yarvo
