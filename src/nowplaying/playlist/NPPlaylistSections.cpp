/*
 * Pure arithmetic that turns a track count, plus the rows of a deletion under way, into the
 * table's sections, row counts, headers and index titles.
 */
#include "nowplaying/playlist/NPPlaylistSections.h"

#include <algorithm>

#include "platform/foundation/Text.h"

namespace yarvo {

int NPPlaylistSections::numberOfSections(int count, const Deletion& deletion) {
  return (count + deletion.all) / kTracksPerSection + 1;
}

// With 57 tracks left after 3 deletions, two from section 0 and one from section 2, the boundaries
// are those of 60: the sections hold 23, 25 and 9 rows.
int NPPlaylistSections::numberOfRowsInSection(int count, const Deletion& deletion, int section) {
  const int before = count + deletion.all;
  const int rows = section < before / kTracksPerSection ? kTracksPerSection : before % kTracksPerSection;
  const auto deleted = deletion.perSection.find(section);
  return std::max(0, rows - (deleted == deletion.perSection.end() ? 0 : deleted->second));
}

std::string NPPlaylistSections::titleForHeaderInSection(int count, int section) {
  if (count <= kHeadersAbove || section <= 0) return {};
  return platform::formatText("%d", section * kTracksPerSection);
}

std::vector<std::string> NPPlaylistSections::sectionIndexTitles(int count) {
  std::vector<std::string> titles;
  titles.reserve(static_cast<size_t>(count / kTracksPerSection + 1));
  // 130 tracks give "0", three dots, "1" and a dot.
  for (int start = 0; start < count; start += kTracksPerSection) {
    titles.push_back(start % 100 == 0 ? platform::formatText("%d", start / 100) : std::string(" ."));
  }
  return titles;
}

}  // namespace yarvo
