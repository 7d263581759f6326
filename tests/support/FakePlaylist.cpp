/*
 * Simulates playlist commands on a vector of tracks and an index. apply() changes the state from a
 * list of words and status() reads it back as a page. The public methods lock the mutex, while
 * touch() and jumpTo() expect it to be held, so public methods must not call one another. Only
 * changes to the tracks advance the timestamp; moving the index leaves it alone.
 */
#include "support/FakePlaylist.h"

#include <algorithm>
#include <string>

#include "platform/foundation/ValueAccess.h"

namespace yarvo::test {

namespace {

// Both values are exact in a double, so timestamps can be compared for equality: after two changes
// it is 1700000003.25.
constexpr double kFirstTimestamp = 1700000000.25;
constexpr double kTimestampStep = 1.5;

bool isWord(const Value& words, size_t i, const char* word) {
  return words.size() > i && words[i].is_string() && words[i].get_ref<const std::string&>() == word;
}

// A number word, or a number as text; nothing for anything else.
std::optional<int> numberWord(const Value& words, size_t i) {
  if (words.size() <= i) return std::nullopt;
  const Value& w = words[i];
  if (w.is_number()) return int32Of(w);
  if (w.is_string() && !w.get_ref<const std::string&>().empty()) return leadingInt32(w.get_ref<const std::string&>());
  return std::nullopt;
}

}  // namespace

FakePlaylist::FakePlaylist(std::vector<Value> tracks, int current) : m_tracks(std::move(tracks)), m_current(current) {}

void FakePlaylist::setTracks(std::vector<Value> tracks, int current) {
  std::lock_guard lock(m_mutex);
  m_tracks = std::move(tracks);
  m_current = current;
  touch();
}

std::vector<Value> FakePlaylist::tracks() const {
  std::lock_guard lock(m_mutex);
  return m_tracks;
}

size_t FakePlaylist::size() const {
  std::lock_guard lock(m_mutex);
  return m_tracks.size();
}

int FakePlaylist::currentIndex() const {
  std::lock_guard lock(m_mutex);
  return m_current;
}

void FakePlaylist::setCurrentIndex(int index) {
  std::lock_guard lock(m_mutex);
  m_current = index;
}

double FakePlaylist::timestamp() const {
  std::lock_guard lock(m_mutex);
  return kFirstTimestamp + kTimestampStep * static_cast<double>(m_changes);
}

void FakePlaylist::touch() { ++m_changes; }

Value FakePlaylist::status(const Value& words) const {
  std::lock_guard lock(m_mutex);
  const int total = static_cast<int>(m_tracks.size());
  const bool fromCurrent = isWord(words, 1, "-");
  const int start = fromCurrent ? m_current : numberWord(words, 1).value_or(0);
  const int count = numberWord(words, 2).value_or(1);
  Value reply = Value::object();
  reply["playlist_tracks"] = total;
  // Worked out here and not through timestamp(), which would lock the mutex a second time.
  reply["playlist_timestamp"] = kFirstTimestamp + kTimestampStep * static_cast<double>(m_changes);
  if (total > 0) reply["playlist_cur_index"] = m_current;
  Value loop = Value::array();
  // Clamped to the tracks there are: with 5 tracks, start 3 and count 10 give items 3 and 4. A
  // negative start uses up part of the count, so -2 and 5 give items 0 to 2.
  for (int i = std::max(start, 0); i < std::min(total, start + std::max(count, 0)); ++i) {
    Value track = m_tracks[static_cast<size_t>(i)];
    track["playlist index"] = i;
    loop.push_back(std::move(track));
  }
  if (!loop.empty()) reply["playlist_loop"] = std::move(loop);
  return reply;
}

void FakePlaylist::jumpTo(int index) {
  const int total = static_cast<int>(m_tracks.size());
  if (total == 0) return;
  // The second modulo is for negative indexes, as % keeps the sign: with 5 tracks, -1 gives 4 and
  // 5 gives 0.
  m_current = ((index % total) + total) % total;
}

bool FakePlaylist::apply(const Value& words) {
  std::lock_guard lock(m_mutex);
  if (!words.is_array() || words.empty()) return false;
  const int total = static_cast<int>(m_tracks.size());
  if (isWord(words, 0, "button")) {
    if (isWord(words, 1, "jump_fwd")) {
      jumpTo(m_current + 1);
    } else if (isWord(words, 1, "jump_rew")) {
      jumpTo(m_current - 1);
    } else {
      return false;
    }
    return true;
  }
  if (!isWord(words, 0, "playlist")) return false;
  if (isWord(words, 1, "index")) {
    const std::string to = words.size() > 2 && words[2].is_string() ? words[2].get<std::string>() : "";
    const int n = numberWord(words, 2).value_or(m_current);
    // Text with a sign is a step from the current track; a JSON number is an index even when
    // negative.
    jumpTo(to.starts_with("+") || to.starts_with("-") ? m_current + n : n);
    return true;
  }
  if (isWord(words, 1, "delete")) {
    const auto index = numberWord(words, 2);
    if (!index || *index < 0 || *index >= total) return true;
    m_tracks.erase(m_tracks.begin() + *index);
    // total is still the count before the removal. Deleting track 0 while the index is 2 moves it
    // to 1, the same track. Deleting the current track keeps the index, so the following one takes
    // its place, except at the end: index 4 of 5 becomes 3.
    if (*index < m_current || (m_current == total - 1 && *index == m_current)) m_current = std::max(0, m_current - 1);
    touch();
    return true;
  }
  if (isWord(words, 1, "move")) {
    const auto from = numberWord(words, 2);
    const auto to = numberWord(words, 3);
    if (!from || !to || *from < 0 || *from >= total || *to < 0 || *to >= total || *from == *to) return true;
    Value moved = std::move(m_tracks[static_cast<size_t>(*from)]);
    m_tracks.erase(m_tracks.begin() + *from);
    // The target is the position after the removal: moving 0 to 2 in A B C D gives B C A D, and a
    // current index of 1 (B) drops to 0 below.
    m_tracks.insert(m_tracks.begin() + *to, std::move(moved));
    if (m_current == *from) {
      m_current = *to;
    } else if (*from < m_current && m_current <= *to) {
      --m_current;
    } else if (*to <= m_current && m_current < *from) {
      ++m_current;
    }
    touch();
    return true;
  }
  if (isWord(words, 1, "clear")) {
    m_tracks.clear();
    m_current = 0;
    touch();
    return true;
  }
  return false;
}

void FakePlaylist::next() {
  std::lock_guard lock(m_mutex);
  jumpTo(m_current + 1);
}

Value FakePlaylist::currentTrack() const {
  std::lock_guard lock(m_mutex);
  if (m_current < 0 || m_current >= static_cast<int>(m_tracks.size())) return Value();
  Value track = m_tracks[static_cast<size_t>(m_current)];
  track["playlist index"] = m_current;
  return track;
}

}  // namespace yarvo::test
