// The Playlist page's table layout as numbers: sections of 25 with one
// more than the full ones, the rows a deletion under way still counts,
// headers above 100 tracks, the index titles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nowplaying/playlist/NPPlaylistSections.h"

namespace yarvo {
namespace {

using Sections = NPPlaylistSections;

std::vector<int> rowsOf(int count, const Sections::Deletion& deletion = {}) {
  std::vector<int> rows;
  for (int s = 0; s < Sections::numberOfSections(count, deletion); ++s) {
    rows.push_back(Sections::numberOfRowsInSection(count, deletion, s));
  }
  return rows;
}

TEST(PlaylistSections, TracksFallIntoSectionsOf25WithOneMore) {
  const struct {
    int count;
    std::vector<int> rows;
  } cases[] = {
      {0, {0}}, {1, {1}}, {24, {24}}, {25, {25, 0}}, {26, {25, 1}}, {60, {25, 25, 10}}, {100, {25, 25, 25, 25, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(rowsOf(c.count), c.rows);
  }
}

TEST(PlaylistSections, ADeletionUnderWayKeepsTheOldBoundaries) {
  // Rows 3 and 30 of 60 fade out: the copy holds 58, the sections still
  // end where they did, each short of its deleted row.
  Sections::Deletion deletion;
  deletion.perSection = {{0, 1}, {1, 1}};
  deletion.all = 2;
  EXPECT_EQ(rowsOf(58, deletion), (std::vector<int>{24, 24, 10}));
  EXPECT_EQ(rowsOf(58), (std::vector<int>{25, 25, 8}));
}

TEST(PlaylistSections, HeadersAndTheIndexFollowTheLength) {
  EXPECT_EQ(Sections::titleForHeaderInSection(100, 1), "");
  EXPECT_EQ(Sections::titleForHeaderInSection(250, 0), "");
  EXPECT_EQ(Sections::titleForHeaderInSection(250, 1), "25");
  EXPECT_EQ(Sections::titleForHeaderInSection(250, 4), "100");
  EXPECT_EQ(Sections::sectionIndexTitles(250),
            (std::vector<std::string>{"0", " .", " .", " .", "1", " .", " .", " .", "2", " ."}));
  EXPECT_EQ(Sections::sectionIndexTitles(25), (std::vector<std::string>{"0"}));
  EXPECT_TRUE(Sections::sectionIndexTitles(0).empty());
}

TEST(PlaylistSections, RowsAndPlaylistIndexesMapBothWays) {
  for (const int index : {0, 24, 25, 99, 1234}) {
    EXPECT_EQ(Sections::playlistIndexOf(Sections::indexPathOf(index)), index);
  }
  EXPECT_EQ(Sections::indexPathOf(54), (platform::ui::IndexPath{2, 4}));
}

}  // namespace
}  // namespace yarvo
