// The Playlist page's edits against the fake server: what each edit sends,
// what the copy, the current track and the sections show after it, that
// the edit's own status reports reload nothing, that an edit the server
// never got reverts, and that clearing asks first unless every track was
// checked in edit mode.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlaylistTestSupport.h"
#include "nowplaying/NPSmallPlaylistCellContent.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Toolbar.h"

namespace yarvo {
namespace {

using namespace platform::ui;
using test::PlaylistFixture;

// One row of the table test: the playlist at the start, the edit, and what must hold afterwards.
// The edit function may also check what shows only while the edit is under way, since the fields
// below are compared later.
struct EditCase {
  const char* name;
  int tracks;
  int current;
  bool partyBlocksPlay;
  std::function<void(PlaylistFixture&)> edit;
  // The player's "playlist" commands the server receives, in order.
  std::vector<std::string> sent;
  // Checked twice: on the page directly after the edit, and on the server once the commands are
  // through.
  int count;
  int currentAfter;  // -1: not checked
  std::vector<int> rowsAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// Takes flat playlist indexes and splits them into section and row: with sections of 25, index 30
// becomes section 1, row 5.
void check(PlaylistFixture& f, std::initializer_list<int> indexes) {
  for (const int i : indexes) f.page->doSetCheckStatus({i / NPUIPlaylist::kChunk, i % NPUIPlaylist::kChunk});
}

// Goes through the toolbar button's action, so the page itself chooses between single deletes, a
// clear and a refusal.
void trash(PlaylistFixture& f) { f.page->barTrash()->perform(nullptr); }

// Calls the table's move callback without a drag. The target path counts rows as if the moved one
// had already left: {0, 5} to {1, 0} is sent as 5 to 24, not 25. Upwards nothing shifts, so {1, 3}
// to {0, 1} is sent as 28 to 1.
void move(PlaylistFixture& f, IndexPath from, IndexPath to) { f.page->moveRowAtIndexPath(f.table(), from, to); }

// Deletes are expected from the highest index down, so that removing 30 does not shift 3. The
// current index follows its track: 40 becomes 38 when two earlier rows go, and 7 becomes 6 when
// row 2 moves behind it.
const EditCase kEditCases[] = {
    {"DeleteRows3And30WithCurrent40", 60, 40, false,
     [](PlaylistFixture& f) {
       // Index 3 lies in section 0 and 30 in section 1, so 25, 25, 10 shows as 24, 24, 10 at
       // first. Only after the deletion are the 58 tracks cut anew into 25, 25, 8.
       check(f, {3, 30});
       trash(f);
       // The rows fade in their old sections.
       EXPECT_EQ(f.sectionRows(), (std::vector<int>{24, 24, 10}));
     },
     {R"(["playlist","delete",30])", R"(["playlist","delete",3])"}, 58, 38, {25, 25, 8}},
    {"EveryRowCheckedClearsWithoutAQuestion", 8, 2, false,
     [](PlaylistFixture& f) {
       // With all 8 rows checked, one clear command replaces eight deletes.
       f.page->barSelect()->perform(nullptr);
       trash(f);
       EXPECT_FALSE(f.page->actionSheet());
     },
     {R"(["playlist","clear"])"}, 0, -1, {0}},
    {"EveryRowCheckedIsRefusedUnderPartyMode", 8, 2, true,
     [](PlaylistFixture& f) {
       f.page->doSelectAll();
       trash(f);
       EXPECT_FALSE(f.page->actionSheet());
     },
     {}, 8, 2, {8}},
    {"Move2To7WithCurrent7", 60, 7, false, [](PlaylistFixture& f) { move(f, {0, 2}, {0, 7}); },
     {R"(["playlist","move",2,7])"}, 60, 6, {25, 25, 10}},
    {"Move7To2WithCurrent7", 60, 7, false, [](PlaylistFixture& f) { move(f, {0, 7}, {0, 2}); },
     {R"(["playlist","move",7,2])"}, 60, 2, {25, 25, 10}},
    {"MoveRow5OfSection0ToRow0OfSection1", 60, 24, false, [](PlaylistFixture& f) { move(f, {0, 5}, {1, 0}); },
     {R"(["playlist","move",5,24])"}, 60, 23, {25, 25, 10}},
    {"MoveBackFromSection1ToSection0", 60, 0, false, [](PlaylistFixture& f) { move(f, {1, 3}, {0, 1}); },
     {R"(["playlist","move",28,1])"}, 60, 0, {25, 25, 10}},
};

// The fixture already is a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct PlaylistEdits : PlaylistFixture, ::testing::WithParamInterface<EditCase> {};

// Compares in two stages: the page's own copy directly after the edit, then copy, server and
// sections once the commands are answered.
TEST_P(PlaylistEdits, SendTheCommandsAndLeaveCopyAndServerAlike) {
  const EditCase& c = GetParam();
  load(c.tracks, c.current);
  if (c.partyBlocksPlay) YVAppState::addAppState(Value(1), Value("partyModeEnabled"));
  page->setEditing(true, false);
  scheduler().advance(0.1);
  // The baseline for the end of the test: an unchanged number of page requests means that nothing
  // was loaded again.
  const size_t pagesBefore = pagesAsked().size();

  c.edit(*this);
  // The scheduler has not been advanced since the edit, so this is the page's own change, not one
  // brought by a status report.
  EXPECT_EQ(page->numTracks(), c.count);
  if (c.currentAfter >= 0) {
    EXPECT_EQ(page->currentTrack(), c.currentAfter);
  }
  // A refused edit has no last command, and back() on an empty vector is undefined.
  if (!c.sent.empty()) {
    ASSERT_TRUE(waitForCommand(c.sent.back()));
  }
  ASSERT_TRUE(settle([&] { return player->inhibit() == 0; })) << player->inhibit();
  idle(1);
  window->layoutIfNeeded();

  // The whole list is compared, so an extra, missing or reordered command fails, as does any
  // command from a refused edit.
  EXPECT_EQ(commandsSent("playlist"), c.sent);
  EXPECT_EQ(playlist.size(), static_cast<size_t>(c.count));
  EXPECT_TRUE(copyMatchesServer());
  if (c.currentAfter >= 0) {
    EXPECT_EQ(playlist.currentIndex(), c.currentAfter);
  }
  EXPECT_EQ(sectionRows(), c.rowsAfter);
  // The page must have taken over the timestamp its own edit caused; a newer one in the status
  // pushed below would start a load.
  if (c.count > 0) {
    EXPECT_EQ(page->timestamp(), playlist.timestamp());
  }

  // The server's report of the edit: nothing to load (an empty playlist
  // has nothing to load either way).
  pushStatus();
  idle(2);
  if (c.count > 0) {
    EXPECT_EQ(pagesAsked().size(), pagesBefore);
    EXPECT_EQ(page->currentTrack(), c.currentAfter);
  }
  if (c.partyBlocksPlay) YVAppState::removeAppStateForKey(Value("partyModeEnabled"));
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PlaylistEdits, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

using PlaylistEditing = PlaylistFixture;

TEST_F(PlaylistEditing, AStatusWithTheLoweredCountDuringADeleteReloadsNothing) {
  load(60, 10);
  const size_t pagesBefore = pagesAsked().size();
  // The server reports the playlist as the last delete leaves it, before
  // the replies of the deletes come.
  afterEdit = [this](const Value&) {
    // After the first delete the server holds 59 tracks and nothing is pushed; the status goes out
    // only at 58.
    if (playlist.size() == 58) pushStatus();
  };
  page->setEditing(true, false);
  check(*this, {0, 59});
  trash(*this);
  ASSERT_TRUE(settle([&] { return playlist.size() == 58 && player->inhibit() == 0; }));
  idle(2);
  EXPECT_EQ(player->playlist_tracks(), 58);
  EXPECT_EQ(pagesAsked().size(), pagesBefore);
  EXPECT_TRUE(copyMatchesServer());
  // Track 0 was in front of the current one, so 10 becomes 9; deleting track 59 behind it changes
  // nothing.
  EXPECT_EQ(page->currentTrack(), 9);
}

TEST_F(PlaylistEditing, AnEditTheServerNeverGotReverts) {
  load(60, 10);
  page->setEditing(true, false);
  // Disconnected only after loading and entering edit mode, so the edits are all that meets the
  // closed stream.
  f.stream().disconnect(true);
  ASSERT_FALSE(f.stream().isConnected());

  check(*this, {3, 30});
  trash(*this);
  // There is no wait here: the page must have put its copy back by the time the trash action
  // returns.
  EXPECT_TRUE(copyMatchesServer()) << "a delete that was not sent shows";
  EXPECT_EQ(page->numTracks(), 60);
  move(*this, {0, 2}, {0, 7});
  EXPECT_TRUE(copyMatchesServer()) << "a move that was not sent shows";
  EXPECT_EQ(page->currentTrack(), 10);
  // A failed edit must not leave the inhibit count raised.
  EXPECT_EQ(player->inhibit(), 0);
  EXPECT_EQ(sectionRows(), (std::vector<int>{25, 25, 10}));
  EXPECT_TRUE(commandsSent("playlist").empty());

  // Back online, the copy is the server's again.
  {
    // The command list is shared with the fake server, hence the lock. Clearing it makes the pages
    // counted below those asked after the reconnect.
    std::lock_guard lock(mutex);
    commands.clear();
  }
  f.stream().createStream(false);
  ASSERT_TRUE(f.waitSubscribed());
  using Pages = std::vector<std::pair<int, int>>;
  ASSERT_TRUE(settle([&] { return pagesAsked() == Pages{{0, 25}, {25, 25}, {50, 10}}; }))
      << ::testing::PrintToString(pagesAsked());
  EXPECT_TRUE(copyMatchesServer());
  EXPECT_TRUE(commandsSent("playlist").empty());
}

TEST_F(PlaylistEditing, ChecksShowInTheRowsAndTheToolbarOnlyInEditMode) {
  load(30, 0);
  EXPECT_EQ(page->toolBar()->alpha(), 0);
  // Looks the cell up afresh on each call, so a reload that swaps cells does no harm; a row
  // without a cell gives null.
  auto checkOf = [&](int row) {
    TableViewCell* cell = table().cellForRowAtIndexPath({0, row});
    return cell ? dynamic_cast<ImageView*>(cell->viewWithTag(NPUIPlaylist::kCheckTag)) : nullptr;
  };
  // The check view exists outside edit mode too, so visibility is tested by its alpha, not its
  // presence.
  ASSERT_TRUE(checkOf(2));
  EXPECT_EQ(checkOf(2)->alpha(), 0);

  // Now Playing's edit button.
  np->ui().editButton->perform(nullptr);
  scheduler().advance(0.1);
  ASSERT_TRUE(table().isEditing());
  EXPECT_EQ(page->toolBar()->alpha(), 1);
  EXPECT_EQ(page->getEditLabel(), "Done Editing");
  // Kept as the reference: the first tap must change the image, the second must bring it back.
  const Image unchecked = checkOf(2)->image();
  EXPECT_EQ(checkOf(2)->alpha(), 1);

  // A tap in edit mode checks the row and plays nothing.
  TableViewCell* cell = table().cellForRowAtIndexPath({0, 2});
  const Point centre = cell->convertPointToView({cell->bounds().midX(), cell->bounds().midY()}, nullptr);
  window->injectTap(centre);
  scheduler().advance(0.5);
  EXPECT_FALSE(checkOf(2)->image().isSameImage(unchecked));
  EXPECT_TRUE(table().cellForRowAtIndexPath({0, 2})->isSelected());
  EXPECT_EQ(page->currentTrack(), 0);
  window->injectTap(centre);
  scheduler().advance(0.5);
  EXPECT_TRUE(checkOf(2)->image().isSameImage(unchecked));

  // Done: the checks go, the copy stays.
  np->ui().editButton->perform(nullptr);
  scheduler().advance(1);
  EXPECT_FALSE(table().isEditing());
  EXPECT_EQ(page->toolBar()->alpha(), 0);
  EXPECT_EQ(checkOf(2)->alpha(), 0);
  EXPECT_TRUE(commandsSent("playlist").empty());
}

TEST_F(PlaylistEditing, ATapOutsideEditModeJumpsToTheTrack) {
  load(30, 0);
  TableViewCell* cell = table().cellForRowAtIndexPath({0, 5});
  ASSERT_TRUE(cell);
  window->injectTap(cell->convertPointToView({cell->bounds().midX(), cell->bounds().midY()}, nullptr));
  ASSERT_TRUE(waitForCommand(R"(["playlist","index",5])"));
  EXPECT_EQ(page->currentTrack(), 5);
  EXPECT_EQ(playlist.currentIndex(), 5);
}

TEST_F(PlaylistEditing, AHeldRowOpensItsTracksMenuAndPlaysNothing) {
  load(30, 0);
  TableViewCell* cell = table().cellForRowAtIndexPath({0, 5});
  ASSERT_TRUE(cell);
  const Point centre = cell->convertPointToView({cell->bounds().midX(), cell->bounds().midY()}, nullptr);
  window->injectTouch(TouchPhase::Began, centre);
  // The table holds the touch back a moment before its rows get it.
  for (int i = 0; i < 10; ++i) scheduler().advance(0.1);
  window->injectTouch(TouchPhase::Ended, centre);
  // Time for a wrongly sent command to reach the server before its absence is checked.
  idle(1);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].item["title"], "Track 5");
  EXPECT_EQ(menus[0].item["id"], 1005);
  // The touch-up after the hold is no tap.
  EXPECT_TRUE(commandsSent("playlist").empty());
  EXPECT_EQ(page->currentTrack(), 0);
}

// The second case separates the two answers: without kids mode the edit button stays, yet Select
// and Save are disabled.
TEST_F(PlaylistEditing, PartyModeDecidesWhatTheToolbarAndNowPlayingOffer) {
  load(12, 0);
  const struct {
    const char* name;
    bool kids;
    bool blockPlaylist;
    bool mayToggleEdit;
    bool mayEdit;
  } cases[] = {
      {"party, kids mode, playlist management blocked", true, true, false, false},
      {"party, play blocked", false, false, true, false},
      {"party, kids mode", true, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass writes all three keys, with 0 for off, so no setting carries over from the case
    // before.
    YVAppState::addAppState(Value(1), Value("partyModeEnabled"));
    YVAppState::addAppState(Value(c.kids ? 1 : 0), Value("PartyModeKidsMode"));
    YVAppState::addAppState(Value(c.blockPlaylist ? 1 : 0), Value("PartyModeBlockPlaylistManagement"));
    // Appearing again (away to the cover and back) applies the rules.
    np->goToPage("Now Playing");
    scheduler().advance(1);
    np->goToPage("Playlist");
    scheduler().advance(1);
    EXPECT_EQ(page->answersToggleEdit(), c.mayToggleEdit);
    EXPECT_EQ(np->navigationItem()->rightBarButtonItem() == np->ui().editButton.get(), c.mayToggleEdit);
    EXPECT_EQ(page->barSelect()->isEnabled(), c.mayEdit);
    EXPECT_EQ(page->barSave()->isEnabled(), c.mayEdit);
  }
  for (const char* key : {"partyModeEnabled", "PartyModeKidsMode", "PartyModeBlockPlaylistManagement"}) {
    YVAppState::removeAppStateForKey(Value(key));
  }
}

TEST_F(PlaylistEditing, ClearAsksFirst) {
  load(12, 3);
  page->trashList();
  ASSERT_TRUE(page->actionSheet());
  EXPECT_EQ(page->actionSheet()->title(), "Clear Playlist?");
  page->actionSheet()->dismissWithClickedButtonIndex(page->actionSheet()->cancelButtonIndex(), false);
  idle(1);
  EXPECT_TRUE(commandsSent("playlist").empty());
  EXPECT_EQ(page->theList().size(), 12u);

  page->trashList();
  ASSERT_TRUE(page->actionSheet());
  page->actionSheet()->dismissWithClickedButtonIndex(page->actionSheet()->destructiveButtonIndex(), false);
  ASSERT_TRUE(waitForCommand(R"(["playlist","clear"])"));
  EXPECT_TRUE(page->theList().empty());
  EXPECT_EQ(playlist.size(), 0u);

  // Not under party mode.
  YVAppState::addAppState(Value(1), Value("partyModeEnabled"));
  // The sheet's pointer is compared before and after: if it is unchanged, no new question was
  // asked.
  const ActionSheet* last = page->actionSheet();
  page->trashList();
  EXPECT_EQ(page->actionSheet(), last);
  YVAppState::removeAppStateForKey(Value("partyModeEnabled"));
}

}  // namespace
}  // namespace yarvo
