// The Playlist page loads the current player's playlist from the fake
// server in pages of 25, lays it out in sections, loads again only for a
// newer playlist or another count, never mixes two playlists, and returns
// to the current track every 21 s unless the user scrolled lately.
#include <memory>
#include <string>
#include <vector>

#include "PlaylistTestSupport.h"
#include "nowplaying/NPSmallPlaylistCellContent.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableViewCell.h"

namespace yarvo {
namespace {

using namespace platform::ui;
using test::PlaylistFixture;
using test::tracksNamed;

using PlaylistLoading = PlaylistFixture;

// Records the copy's length at every "YarvoPlaylistChanged", with the
// number of status pages asked by then.
struct ChangeLog : platform::Trackable {
  std::vector<std::pair<size_t, size_t>> lengths;
  std::function<void()> onChange;
  void observe(NPUIPlaylist& page, PlaylistFixture& fixture) {
    platform::NotificationCenter::defaultCenter().addObserver(
        this, NPUIPlaylist::kPlaylistChanged, &page, [this, &page, &fixture](const platform::Notification&) {
          lengths.emplace_back(page.theList().size(), fixture.pagesAsked().size());
          if (onChange) onChange();
        });
  }
};

TEST_F(PlaylistLoading, LengthsLoadInPagesOf25AndShowTheirSections) {
  const struct {
    int tracks;
    std::vector<std::pair<int, int>> pages;
    std::vector<int> rows;
    bool headers;
  } cases[] = {
      {60, {{0, 25}, {25, 25}, {50, 10}}, {25, 25, 10}, false},
      {25, {{0, 25}}, {25, 0}, false},
      {250, {{0, 25}, {25, 25}, {50, 25}, {75, 25}, {100, 25}, {125, 25}, {150, 25}, {175, 25}, {200, 25}, {225, 25}},
       {25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tracks);
    {
      std::lock_guard lock(mutex);
      commands.clear();
    }
    if (!page) {
      load(c.tracks, 3);
    } else {
      playlist.setTracks(tracksNamed(c.tracks), 3);
      pushStatus();
      ASSERT_TRUE(settle([&] { return copyMatchesServer(); }));
    }
    EXPECT_EQ(pagesAsked(), c.pages);
    EXPECT_EQ(page->numTracks(), c.tracks);
    EXPECT_EQ(sectionRows(), c.rows);
    EXPECT_EQ(page->theList()[3]["playlist index"], 3);
    EXPECT_EQ(page->titleForHeaderInSection(table(), 0), "");
    EXPECT_EQ(page->titleForHeaderInSection(table(), 1), c.headers ? "25" : "");
    EXPECT_EQ(table().isSectionIndexShown(), c.headers);
    if (c.headers) {
      const std::vector<std::string> start = {"0", " .", " .", " .", "1", " ."};
      const auto& titles = table().sectionIndexTitles();
      ASSERT_GE(titles.size(), start.size());
      EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 6), start);
    }
  }
}

TEST_F(PlaylistLoading, TheCurrentTrackIsMarkedAndInView) {
  load(60, 40);
  EXPECT_EQ(page->currentTrack(), 40);
  TableViewCell* cell = table().cellForRowAtIndexPath({1, 15});
  ASSERT_TRUE(cell) << "the current track's row is not in view";
  auto* content = dynamic_cast<NPSmallPlaylistCellContent*>(cell->viewWithTag(NPUIPlaylist::kContentTag));
  ASSERT_TRUE(content);
  EXPECT_TRUE(content->current());
  EXPECT_EQ(content->dataset()["title"], "Track 40");
  EXPECT_EQ(cell->accessibilityLabel(), "Now Playing. 41. Track 40. Artist 5 from Album 4. 3:40");

  // The server moves on: the mark follows.
  playlist.setCurrentIndex(41);
  pushStatus();
  ASSERT_TRUE(settle([&] { return page->currentTrack() == 41; }));
  auto* next = table().cellForRowAtIndexPath({1, 16});
  ASSERT_TRUE(next);
  EXPECT_TRUE(dynamic_cast<NPSmallPlaylistCellContent*>(next->viewWithTag(NPUIPlaylist::kContentTag))->current());
  EXPECT_FALSE(content->current());
}

TEST_F(PlaylistLoading, OnlyANewerTimestampOrAnotherCountLoadsAgain) {
  load(30, 0);
  const size_t before = pagesAsked().size();
  // Another current track: the playlist is the same.
  playlist.setCurrentIndex(5);
  pushStatus();
  ASSERT_TRUE(settle([&] { return page->currentTrack() == 5; }));
  idle(2);
  EXPECT_EQ(pagesAsked().size(), before);

  // A new playlist of the same length: loaded again from index 0.
  playlist.setTracks(tracksNamed(30, "Other"), 2);
  pushStatus();
  // The same ids: the titles tell the playlists apart.
  ASSERT_TRUE(settle([&] { return copyMatchesServer() && page->theList().back()["title"] == "Other 29"; }));
  idle(2);
  const auto pages = pagesAsked();
  ASSERT_EQ(pages.size(), before + 2) << ::testing::PrintToString(pages);
  EXPECT_EQ(pages[before], (std::pair<int, int>{0, 25}));
  EXPECT_EQ(page->timestamp(), playlist.timestamp());
}

TEST_F(PlaylistLoading, AShorterPlaylistDropsTheRestBeforeThePagesMerge) {
  load(40, 0);
  const size_t before = pagesAsked().size();
  ChangeLog log;
  log.observe(*page, *this);
  playlist.setTracks(tracksNamed(30, "Short"), 0);
  pushStatus();
  ASSERT_TRUE(settle([&] { return copyMatchesServer(); }));
  size_t reloaded = 0;
  for (const auto& [length, asked] : log.lengths) {
    if (asked <= before) continue;  // the current track's record, before the load
    EXPECT_LE(length, 30u);
    ++reloaded;
  }
  EXPECT_EQ(reloaded, 2u);
  EXPECT_EQ(page->theList().back()["title"], "Short 29");
  EXPECT_EQ(sectionRows(), (std::vector<int>{25, 5}));
}

TEST_F(PlaylistLoading, AChangeDuringALoadStartsItAgainAndMixesNothing) {
  connectPlayer(100, 0);
  showPage();
  ChangeLog log;
  log.observe(*page, *this);
  bool changed = false;
  // Once the first page is in, the server gets another playlist.
  log.onChange = [&] {
    if (changed || page->theList().size() != 25) return;
    changed = true;
    playlist.setTracks(tracksNamed(80, "Other"), 0);
    pushStatus();
  };
  ASSERT_TRUE(settle([&] { return changed && copyMatchesServer(); }));
  idle(2);
  EXPECT_TRUE(copyMatchesServer());
  for (const Value& track : page->theList()) EXPECT_EQ(track["title"].get<std::string>().rfind("Other", 0), 0u);
  EXPECT_EQ(page->numTracks(), 80);
}

TEST_F(PlaylistLoading, TheCurrentTrackMergesOnlyInsideTheCopy) {
  NPUIPlaylist alone;
  Value loop = Value::array();
  for (int i = 0; i < 25; ++i) loop.push_back({{"id", i}, {"title", "T" + std::to_string(i)}, {"playlist index", i}});
  alone.popTracks(Value{{"playlist_tracks", 60}, {"playlist_timestamp", 12.5}, {"playlist_loop", loop}});
  ASSERT_EQ(alone.theList().size(), 25u);
  EXPECT_EQ(alone.timestamp(), 12.5);
  alone.popCurrentTrack(Value{{"id", 40}, {"title", "Forty"}, {"playlist index", 40}});
  EXPECT_EQ(alone.theList().size(), 25u);
  alone.popCurrentTrack(Value{{"title", "Seven, playing"}, {"rating", 4}, {"playlist index", 7}});
  EXPECT_EQ(alone.theList()[7]["title"], "Seven, playing");
  EXPECT_EQ(alone.theList()[7]["id"], 7);
  // A page of another playlist than the load's first: not merged.
  Value later = Value::array({{{"id", 99}, {"playlist index", 25}}});
  alone.popTracks(Value{{"playlist_tracks", 60}, {"playlist_timestamp", 13.5}, {"playlist_loop", later}});
  EXPECT_EQ(alone.theList().size(), 25u);
}

TEST_F(PlaylistLoading, TheTableReturnsToTheCurrentTrackUnlessScrolledLately) {
  load(60, 40);
  // The timer from a known moment.
  page->suspend();
  page->wakeup();
  auto currentInView = [&] { return table().cellForRowAtIndexPath({1, 15}) != nullptr; };
  ASSERT_TRUE(currentInView());
  scheduler().advance(10);
  table().setContentOffset({0, 0}, false);  // the user scrolls to the top
  ASSERT_FALSE(currentInView());
  scheduler().advance(11.5);  // the fire at 21 s, 11.5 s after the scroll
  window->layoutIfNeeded();
  EXPECT_FALSE(currentInView());
  scheduler().advance(21);  // the next one
  window->layoutIfNeeded();
  EXPECT_TRUE(currentInView());
  // Suspended, the timer stops.
  page->suspend();
  table().setContentOffset({0, 0}, false);
  scheduler().advance(45);
  window->layoutIfNeeded();
  EXPECT_FALSE(currentInView());
}

}  // namespace
}  // namespace yarvo
