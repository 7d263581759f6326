// The Multi Player page's sections, rows, heights and headers over the real
// player model.
#include <gtest/gtest.h>

#include <map>

#include "nowplaying/NPUIMPSlider.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "nowplaying/NPUISlider.h"
#include "nowplaying/multiplayer/MultiPlayerTestSupport.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "server/discovery/WakeOnLan.h"

namespace yarvo {
namespace {

using namespace platform::ui;
using test::MultiPlayerTest;

// Adds nothing to the shared fixture. Each test lists its own players before or after show(), so
// the rows it expects can be worked out from its own body.
class Layout : public MultiPlayerTest {};

// The server is cleared before show(), so the first layout is already made without one. Section 0
// then still has a row and a header, and the row's index holds a single element.
TEST_F(Layout, WithoutAServerTheGroupsAreOneBareRowUnderNoServerFound) {
  YVServer::setCurrentServer(nullptr);
  auto& mp = show();
  ASSERT_EQ(table().numberOfRowsInSection(0), 1);
  EXPECT_EQ(mp.playerIndexForTableIndex({0, 0})->size(), 1u);
  EXPECT_EQ(mp.heightForRowAtIndexPath(table(), {0, 0}), 13);
  TableViewCell* cell = cellAt(0, 0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), MPCell::kEmpty);
  // The image view has to exist with a null image: the row keeps its 2 point high strip inside the
  // 13 point row but draws no picture in it.
  auto* image = dynamic_cast<ImageView*>(cell->backgroundView()->viewWithTag(MPTag::kBackground));
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->image().isNull());
  EXPECT_EQ(image->frame().height(), 2);
  const auto header = mp.viewForHeaderInSection(table(), 0);
  ASSERT_TRUE(header);
  EXPECT_EQ(dynamic_cast<Label*>(header->viewWithTag(MPTag::kName))->text(), "No Server Found");
  EXPECT_TRUE(header->viewWithTag(MPTag::kHeaderWol)->isHidden());
}

// While nobody waits, the missing header view, the zero height and the empty title have to agree;
// all three are asked for separately.
TEST_F(Layout, TheWaitingPlayersHeaderShowsOnlyWhileOneWaits) {
  listNew(current, {"Kitchen"});
  auto& mp = show();
  EXPECT_EQ(table().numberOfRowsInSection(1), 0);
  EXPECT_FALSE(mp.viewForHeaderInSection(table(), 1));
  EXPECT_EQ(mp.heightForHeaderInSection(table(), 1), 0);
  EXPECT_EQ(mp.titleForHeaderInSection(table(), 1), "");

  // This player appears after the page is shown, so the section has to grow through the
  // notification. settle() comes before the rows are counted.
  const auto den = waiting("Den");
  den->launchNotifications(YVPlayerEvent::kPlayerAdded);
  settle();
  EXPECT_EQ(table().numberOfRowsInSection(1), 1);
  EXPECT_EQ(mp.heightForHeaderInSection(table(), 1), 36);
  EXPECT_EQ(mp.titleForHeaderInSection(table(), 1), "Unconnected Players");
  TableViewCell* cell = cellAt(1, 0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), MPCell::kUnconPlayer);
  EXPECT_EQ(cell->textLabel()->text(), "Den");
  EXPECT_EQ(mp.heightForRowAtIndexPath(table(), {1, 0}), 53);
}

// A model without a picture of its own, or whose name could not be a
// picture's name, shows the default picture.
TEST_F(Layout, AWaitingPlayerWithoutAPictureOfItsModelShowsTheDefault) {
  listNew(current, {"Kitchen"});
  const auto unknown = waiting("Loft");
  unknown->setModel("speaker");
  const auto odd = waiting("Hall");
  odd->setModel("../baby");
  // One notification is launched, after both models are set and before the page is shown.
  odd->launchNotifications(YVPlayerEvent::kPlayerAdded);
  show();
  const std::string fallback = Image::named("defaultPlain.png").pngData();
  // Without this check a default picture that failed to load would give an empty string, and rows
  // without any picture would compare equal to it.
  ASSERT_FALSE(fallback.empty());
  // Keyed by the name on the row, so the test does not depend on the order in which the waiting
  // players are listed.
  std::map<std::string, std::string> pictures;
  for (int row = 0; row < table().numberOfRowsInSection(1); ++row) {
    TableViewCell* cell = cellAt(1, row);
    ASSERT_TRUE(cell);
    pictures[cell->textLabel()->text()] = cell->imageView()->image().pngData();
  }
  // Has to come before the lookups: operator[] adds an empty entry for a name that is not there,
  // which would hide a missing row.
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures["Loft"], fallback);
  EXPECT_EQ(pictures["Hall"], fallback);
}

TEST_F(Layout, HidingTheOtherServersKeepsTheHeaderAndSurvivesARestart) {
  listNew(current, {"Kitchen"});
  listNew(other, {"Garage", "Porch"});
  auto& mp = show();
  // Taken while the servers are shown, to be compared again after the second toggle.
  const int rows = YVServer::rows();
  ASSERT_EQ(rows, 4 + 1);  // the other server's block (head, two players, closing) and the end row
  EXPECT_EQ(table().numberOfRowsInSection(2), rows);

  mp.toggleServerDisplay(nullptr);
  EXPECT_FALSE(mp.showServers());
  EXPECT_EQ(table().numberOfRowsInSection(2), 0);
  // The header has to outlive its rows: its label also carries the shown state read at the end of
  // the test.
  EXPECT_TRUE(mp.viewForHeaderInSection(table(), 2));
  const Value stored = YVAppState::getAppStateForKey("hideServers");
  EXPECT_EQ(stored, Value(true));

  // A page made later (the next start) keeps them hidden.
  NPUIMultiPlayer again(nullptr);
  again.view();
  EXPECT_FALSE(again.showServers());
  EXPECT_EQ(again.numberOfRowsInSection(*again.tableView(), 2), 0);

  mp.toggleServerDisplay(nullptr);
  EXPECT_EQ(table().numberOfRowsInSection(2), rows);
  EXPECT_EQ(YVAppState::getAppStateForKey("hideServers"), Value(false));
  auto* label = mp.viewForHeaderInSection(table(), 2)->viewWithTag(MPTag::kName);
  EXPECT_EQ(label->accessibilityValue(), "Other Music Sources. Shown");
}

// The heights are asked of the page itself, so the new ones have to hold directly after
// setEditing, with no wait for the table to reload. A member row shrinks from 64 to 53, while the
// end row of section 2 grows from 2 to 38.
TEST_F(Layout, RowHeightsInAndOutOfEditMode) {
  const auto ids = listNew(current, {"Kitchen", "Den"});
  group({ids[0], ids[1]});
  listNew(other, {"Garage"});
  auto& mp = show();
  // Section 0: spacer, title, two members, closing row.
  ASSERT_EQ(table().numberOfRowsInSection(0), 5);
  struct Case {
    IndexPath row;
    double normal;
    double editing;
  };
  const Case cases[] = {
      {{0, 0}, 2, 2},     {{0, 1}, 24, 24},   {{0, 2}, 64, 53},  {{0, 3}, 64, 53},  {{0, 4}, 13, 13},
      {{2, 0}, 37, 37},   {{2, 1}, 53, 53},   {{2, 2}, 13, 13},  {{2, 3}, 2, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row.section) + "/" + std::to_string(c.row.row));
    EXPECT_EQ(mp.heightForRowAtIndexPath(table(), c.row), c.normal);
  }
  mp.setEditing(true, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row.section) + "/" + std::to_string(c.row.row));
    EXPECT_EQ(mp.heightForRowAtIndexPath(table(), c.row), c.editing);
  }
  // A server without players.
  list(other, {});
  settle();
  // Still in edit mode: row 0 of section 2 was 37 high as the head of Garage's block and is 38
  // once that server has no players.
  EXPECT_EQ(mp.heightForRowAtIndexPath(table(), {2, 0}), 38);
}

// The level and the edit mode go in, the three flags are expected. Shown and enabled are separate
// because a slider can be visible but fixed, or hidden and still enabled.
struct LevelCase {
  int32_t level;
  bool editing;
  bool sliderShown;
  bool sliderEnabled;
  bool stepsShown;
};

class PlayerRow : public MultiPlayerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(PlayerRow, VolumeControlsFollowTheLevelAndEditMode) {
  const LevelCase c = GetParam();
  const auto ids = listNew(current, {"Kitchen"});
  group({ids[0]});
  // The volume settings are made before show(), so the row is configured with them from the start.
  // Level 0 also turns digital volume control off.
  player(ids[0])->setVolFeatures(c.level);
  player(ids[0])->setDigitalVolumeControl(c.level != 0);
  player(ids[0])->setVolume(30);
  auto& mp = show();
  if (c.editing) mp.setEditing(true, false);
  settle();
  // A group of one player gives spacer, title and member, so the player is in row 2.
  TableViewCell* cell = cellAt(0, 2);
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->reuseIdentifier(), MPCell::kPlayer);
  auto* slider = dynamic_cast<NPUISmallVolumeSlider*>(cell->contentView()->viewWithTag(MPTag::kVolumeSlider));
  ASSERT_TRUE(slider);
  EXPECT_EQ(!slider->isHidden(), c.sliderShown);
  EXPECT_EQ(slider->isEnabled(), c.sliderEnabled);
  // The value is expected in every case, even where the slider is hidden or disabled.
  EXPECT_EQ(slider->value(), 30);
  EXPECT_EQ(!cell->contentView()->viewWithTag(MPTag::kStepPanel)->isHidden(), c.stepsShown);
  // The name and the power button move with the edit mode.
  EXPECT_EQ(cell->contentView()->viewWithTag(MPTag::kName)->frame(),
            c.editing ? Rect(70, 0, 200, 53) : Rect(60, 8, 210, 22));
  EXPECT_EQ(cell->contentView()->viewWithTag(MPTag::kPower)->frame(),
            c.editing ? Rect(21, 6.5, 40, 40) : Rect(11, 12, 40, 40));
  EXPECT_EQ(cell->contentView()->viewWithTag(MPTag::kCheck)->alpha(), c.editing ? 1 : 0);
}

// Out of edit mode, level 0 shows a disabled slider, level 1 the step buttons instead, and level 8
// a working slider. Edit mode hides both controls, but whether the slider is enabled still follows
// the level alone: 8 stays enabled while hidden.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerRow,
                         ::testing::Values(LevelCase{0, false, true, false, false}, LevelCase{1, false, false, false, true},
                                           LevelCase{8, false, true, true, false}, LevelCase{0, true, false, false, false},
                                           LevelCase{1, true, false, false, false},
                                           LevelCase{8, true, false, true, false}));

TEST_F(Layout, TheOwnPlayersRowShowsTheSystemVolumeAndAReusedCellGivesItBack) {
  list(current, {{test::kOwnMAC, "This Device"}});
  const auto ids = listNew(current, {"Kitchen"});
  const auto own = player(test::kOwnMAC);
  ASSERT_TRUE(own && own->isMyself());
  own->setVolFeatures(YVSyncedFeatures::kPreciseVolume);
  group({test::kOwnMAC});
  group({ids[0]});
  auto& mp = show();
  // Looked up rather than assumed, as the two groups could come in either order.
  const int ownRow = rowOf(0, own);
  ASSERT_GE(ownRow, 0);
  TableViewCell* cell = cellAt(0, ownRow);
  ASSERT_TRUE(cell);
  View* control = MPBase::systemVolumeControl();
  ASSERT_TRUE(control);
  // There is one system volume control, which is moved into the cell that needs it, so its
  // superview tells which row has it.
  EXPECT_EQ(control->superview(), cell->contentView());
  EXPECT_FALSE(control->isHidden());
  EXPECT_TRUE(cell->contentView()->viewWithTag(MPTag::kVolumeSlider)->isHidden());

  // The cell is reused for the other player: the control leaves it and the
  // player's own slider shows.
  const auto code = *mp.playerIndexForTableIndex({0, rowOf(0, player(ids[0]))});
  // Configuring the same cell by hand stands for the table's reuse, without having to scroll a row
  // off the screen.
  mp.configurePlayerCell(*cell, code);
  EXPECT_NE(control->superview(), cell->contentView());
  EXPECT_FALSE(cell->contentView()->viewWithTag(MPTag::kVolumeSlider)->isHidden());
}

// kEnabled alone is not enough; the button needs kOnRequestOnly as well. The other server has its
// button in its own row, the current server in the header of section 0.
TEST_F(Layout, AWakeButtonShowsOnlyForServersWokenOnRequest) {
  listNew(current, {"Kitchen"});
  const auto ids = listNew(other, {"Garage"});
  other->setUseWOL(WakeOnLan::kEnabled);
  auto& mp = show();
  TableViewCell* server = cellAt(2, 0);
  ASSERT_TRUE(server);
  ASSERT_EQ(server->reuseIdentifier(), MPCell::kServer);
  EXPECT_TRUE(server->contentView()->viewWithTag(MPTag::kPower)->isHidden());
  EXPECT_EQ(server->indentationLevel(), 0);
  EXPECT_TRUE(mp.viewForHeaderInSection(table(), 0)->viewWithTag(MPTag::kHeaderWol)->isHidden());

  other->setUseWOL(WakeOnLan::kEnabled | WakeOnLan::kOnRequestOnly);
  current->setUseWOL(WakeOnLan::kEnabled | WakeOnLan::kOnRequestOnly);
  table().reloadData();
  // Fetched again because the reload may have put another cell in this place.
  server = cellAt(2, 0);
  EXPECT_FALSE(server->contentView()->viewWithTag(MPTag::kPower)->isHidden());
  // The indentation, like the header name's x of 45 below, goes with the visible button; without
  // it the level is 0.
  EXPECT_EQ(server->indentationLevel(), 3);
  const auto header = mp.viewForHeaderInSection(table(), 0);
  EXPECT_FALSE(header->viewWithTag(MPTag::kHeaderWol)->isHidden());
  EXPECT_EQ(header->viewWithTag(MPTag::kName)->frame().x(), 45);
}

TEST_F(Layout, AGroupWithoutATrackSaysNothingIsPlaying) {
  const auto ids = listNew(current, {"Kitchen", "Den"});
  group(ids);
  auto& mp = show();
  (void)mp;
  TableViewCell* title = cellAt(0, 1);
  ASSERT_TRUE(title);
  ASSERT_EQ(title->reuseIdentifier(), MPCell::kSyncedList);
  // The text is three spaces rather than empty, so the spoken label has to say that nothing is
  // playing.
  EXPECT_EQ(title->textLabel()->text(), "   ");
  EXPECT_EQ(title->accessibilityLabel(), "Nothing currently playing");

  // Title and artist are joined by a dash and followed by the same three spaces: Blue and Sea give
  // "Blue - Sea   ".
  player(ids[0])->setCurrentTrack(Value{{"title", "Blue"}, {"artist", "Sea"}});
  player(ids[0])->setMode("play");
  title = cellAt(0, 1);
  EXPECT_EQ(title->textLabel()->text(), "Blue - Sea   ");
  EXPECT_EQ(title->accessibilityLabel(), "Now Playing Blue - Sea   ");
  auto* button = dynamic_cast<NPUIMultiStateButton*>(title->accessoryView());
  ASSERT_TRUE(button);
  // The button shows what a tap would do, not the present state: a playing group has the mode
  // pause.
  EXPECT_EQ(button->mode(), Value("pause"));
}

}  // namespace
}  // namespace yarvo
