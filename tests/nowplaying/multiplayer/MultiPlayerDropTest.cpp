// Dragging player rows on the Multi Player page by their reorder controls,
// through the window: regrouping within the current server, pulling
// players of other servers, moving players to other servers, and what the
// table shows afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "nowplaying/multiplayer/MultiPlayerTestSupport.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Label.h"
#include "server/players/YVPlayerMoves.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

using namespace platform::ui;
using test::MultiPlayerTest;
using Players = std::vector<std::shared_ptr<YVPlayer>>;

class Drops : public MultiPlayerTest {
 protected:
  // Drags the row by its reorder control so that the table drops it at
  // `to`. The table proposes the place under the dragged row's centre
  // among the rows as it shows them during the drag; the drag ends with
  // the centre where both the arrangement before the last step and the
  // one with the row at `to` propose `to`: within the dragged row's slot
  // there and within the row it passed last. Moves in steps of a point, so
  // that every row it passes is proposed in turn (the virtual clock stands
  // still meanwhile: no autoscroll).
  void dragRow(IndexPath from, IndexPath to) {
    TableViewCell* cell = cellAt(from.section, from.row);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->reorderControlView()) << "no reorder control";
    BVTableView& t = table();
    const double h = t.rectForRowAtIndexPath(from).height();
    const int count = t.numberOfRowsInSection(to.section);
    const auto rowRect = [&t](IndexPath ip) { return t.rectForRowAtIndexPath(ip); };
    double centre;
    if (from.section == to.section && from.row < to.row) {
      // Down: the rows passed move up by the dragged row's height.
      const Rect passed = rowRect(to);
      centre = passed.maxY() - std::min(h, passed.height()) / 2;
    } else if (from.section == to.section || from.section > to.section) {
      // Up: the dragged row takes the place of the row it passed.
      const double top = to.row < count ? rowRect(to).y() : t.rectForSection(to.section).maxY();
      const double passed = to.row < count ? rowRect(to).height() : h;
      centre = top + std::min(h, passed) / 2;
    } else {
      // Down into a later section, which moves up by the dragged row's
      // height; the row passed last is the one before `to`.
      const double top = (to.row < count ? rowRect(to).y() : t.rectForSection(to.section).maxY()) - h;
      const double passed = to.row > 0 ? rowRect({to.section, to.row - 1}).height() : h;
      centre = top + h - std::min(h, passed) / 2;
    }
    const Point grip = centreOf(*cell->reorderControlView());
    const double gripInContent = t.convertPointFromView(grip, nullptr).y;
    const double grabOffset = gripInContent - cell->frame().y();
    const double endY = grip.y + (centre - h / 2 + grabOffset - gripInContent);
    std::vector<Point> path;
    const double step = endY > grip.y ? 1 : -1;
    for (double y = grip.y + step; (endY - y) * step > 0; y += step) path.push_back({grip.x, y});
    path.push_back({grip.x, endY});
    // Held a moment on the grip, as a person does: the pager hears of a
    // touch in its content late.
    window->injectTouch(TouchPhase::Began, grip);
    advance(0.2);
    for (const Point& p : path) window->injectTouch(TouchPhase::Moved, p);
    window->injectTouch(TouchPhase::Ended, path.back());
  }
  // The drop is handled once the table's animation has ended.
  void afterDrop() {
    advance(NPUIMultiPlayer::kMoveDelay + 0.1);
    settle();
  }

  // What section 0 shows, row by row: the kind of row and, for players,
  // the name; the same computed from the model.
  std::vector<std::string> shownRows() {
    std::vector<std::string> out;
    for (int row = 0; row < table().numberOfRowsInSection(0); ++row) {
      TableViewCell* cell = cellAt(0, row);
      if (!cell) {
        out.push_back("?");
        continue;
      }
      std::string text = cell->reuseIdentifier();
      if (cell->reuseIdentifier() == MPCell::kPlayer) {
        text += " " + dynamic_cast<Label*>(cell->contentView()->viewWithTag(MPTag::kName))->text();
      }
      out.push_back(text);
    }
    return out;
  }
  static std::vector<std::string> modelRows() {
    std::vector<std::string> out;
    for (int row = 0; row < YVSyncedPlaylist::rows(); ++row) {
      const auto code = YVSyncedPlaylist::indexPath4Row(row);
      std::string text = NPUIMultiPlayer::identifierFor(0, code);
      if (text == MPCell::kPlayer) text += " " + YVSyncedPlaylist::player4IndexPath(code)->name();
      out.push_back(text);
    }
    return out;
  }
  // The groups of the current server by their members' names.
  static std::vector<std::vector<std::string>> groups() {
    std::vector<std::vector<std::string>> out;
    for (const auto& g : YVSyncedPlaylist::allSyncedPlaylists()) {
      out.emplace_back();
      for (const auto& p : g->players()) out.back().push_back(p->name());
    }
    return out;
  }
  std::vector<std::string> sentTo(const std::shared_ptr<YVServer>& server) const {
    return transport->sentCommandsTo(server.get());
  }

  test::LogCapture log;
};

// Section 0 of two groups: 0 spacer, 1 title, 2 Kitchen, 3 Den (last),
// 4 spacer, 5 title, 6 Porch (last), 7 closing.
TEST_F(Drops, AGroupsOnlyMemberDroppedOntoAnotherGroupsMemberJoinsItAndTwoRowsGo) {
  const auto ids = listNew(current, {"Kitchen", "Den", "Porch"});
  group({ids[0], ids[1]});
  group({ids[2]});
  auto& mp = show();
  mp.setEditing(true, false);
  settle();
  ASSERT_EQ(groups(), (std::vector<std::vector<std::string>>{{"Kitchen", "Den"}, {"Porch"}}));
  transport->clear();
  dragRow({0, 6}, {0, 3});
  afterDrop();
  EXPECT_EQ(groups(), (std::vector<std::vector<std::string>>{{"Kitchen", "Den", "Porch"}}));
  EXPECT_EQ(table().numberOfRowsInSection(0), 6);
  EXPECT_EQ(shownRows(), modelRows());
  EXPECT_EQ(sentBy(player(ids[0])), std::vector<std::string>{R"(["sync",")" + ids[2] + R"("])"});
  EXPECT_FALSE(log.mentions("reloads its data instead"));
}

// 0 spacer, 1 title, 2 Kitchen (last), 3 spacer, 4 title, 5 Den, 6 Porch
// (last), 7 closing.
TEST_F(Drops, AMemberDraggedUpOntoATitleBecomesAGroupOfItsOwnBeforeThatGroup) {
  const auto ids = listNew(current, {"Kitchen", "Den", "Porch"});
  group({ids[0]});
  group({ids[1], ids[2]});
  auto& mp = show();
  mp.setEditing(true, false);
  settle();
  transport->clear();
  dragRow({0, 6}, {0, 4});
  afterDrop();
  EXPECT_EQ(groups(), (std::vector<std::vector<std::string>>{{"Kitchen"}, {"Porch"}, {"Den"}}));
  EXPECT_EQ(table().numberOfRowsInSection(0), 10);
  EXPECT_EQ(shownRows(), modelRows());
  EXPECT_EQ(sentBy(player(ids[2])), std::vector<std::string>{R"(["sync","-"])"});
  EXPECT_FALSE(log.mentions("reloads its data instead"));
}

struct RegroupCase {
  const char* what;
  IndexPath from, to;
  std::vector<std::vector<std::string>> after;
};

class Regrouping : public Drops, public ::testing::WithParamInterface<RegroupCase> {};

// Three groups: Kitchen+Den, Porch, Attic+Loft+Hall. Rows: 0 spacer,
// 1 title, 2 Kitchen, 3 Den, 4 spacer, 5 title, 6 Porch, 7 spacer, 8 title,
// 9 Attic, 10 Loft, 11 Hall, 12 closing.
TEST_P(Regrouping, TheGroupsAndRowsFollowTheDrop) {
  const RegroupCase& c = GetParam();
  SCOPED_TRACE(c.what);
  const auto ids = listNew(current, {"Kitchen", "Den", "Porch", "Attic", "Loft", "Hall"});
  group({ids[0], ids[1]});
  group({ids[2]});
  group({ids[3], ids[4], ids[5]});
  auto& mp = show();
  mp.setEditing(true, false);
  settle();
  ASSERT_EQ(table().numberOfRowsInSection(0), 13);
  dragRow(c.from, c.to);
  afterDrop();
  EXPECT_EQ(groups(), c.after);
  EXPECT_EQ(shownRows(), modelRows());
  EXPECT_FALSE(log.mentions("reloads its data instead"));
}

INSTANTIATE_TEST_SUITE_P(
    Drops, Regrouping,
    ::testing::Values(
        RegroupCase{"a member down below its group's last member: a group of its own after it", {0, 2}, {0, 3},
                    {{"Den"}, {"Kitchen"}, {"Porch"}, {"Attic", "Loft", "Hall"}}},
        RegroupCase{"a member down to the end: a group of its own at the end", {0, 2}, {0, 12},
                    {{"Den"}, {"Porch"}, {"Attic", "Loft", "Hall"}, {"Kitchen"}}},
        RegroupCase{"a lone member down onto a member of a later group", {0, 6}, {0, 9},
                    {{"Kitchen", "Den"}, {"Attic", "Loft", "Hall", "Porch"}}},
        RegroupCase{"a member up onto a spacer: a group of its own before that group", {0, 10}, {0, 4},
                    {{"Kitchen", "Den"}, {"Loft"}, {"Porch"}, {"Attic", "Hall"}}},
        RegroupCase{"a member up among an earlier group's members joins it", {0, 11}, {0, 3},
                    {{"Kitchen", "Den", "Hall"}, {"Porch"}, {"Attic", "Loft"}}},
        RegroupCase{"a lone member onto its own title row stays", {0, 6}, {0, 5},
                    {{"Kitchen", "Den"}, {"Porch"}, {"Attic", "Loft", "Hall"}}}));

TEST_F(Drops, APlayerOfAnotherServerDroppedOnASpacerIsPulledWithoutJoiningAGroup) {
  const auto ids = listNew(current, {"Kitchen"});
  group({ids[0]});
  const auto others = listNew(other, {"Garage"});
  auto& mp = show();
  mp.setEditing(true, false);
  settle();
  transport->clear();
  // Section 2: 0 Attic, 1 Garage, 2 closing, 3 end. Section 0: 0 spacer,
  // 1 title, 2 Kitchen, 3 closing.
  dragRow({2, 1}, {0, 0});
  afterDrop();
  EXPECT_EQ(sentTo(other), std::vector<std::string>{R"(["connect","127.0.0.1"])"});
  EXPECT_EQ(YVPlayerMoves::showupCount(others[0]), 0u);
  // The row is back where it was until the servers report the move.
  EXPECT_EQ(table().numberOfRowsInSection(0), 4);
  EXPECT_EQ(table().numberOfRowsInSection(2), 4);
  EXPECT_EQ(shownRows(), modelRows());
  EXPECT_FALSE(log.mentions("reloads its data instead"));
}

TEST_F(Drops, APlayerOfAnotherServerDroppedOnAMemberJoinsItsGroupOnceItShowsUp) {
  const auto ids = listNew(current, {"Kitchen"});
  group({ids[0]});
  const auto others = listNew(other, {"Garage"});
  auto& mp = show();
  mp.setEditing(true, false);
  settle();
  transport->clear();
  dragRow({2, 1}, {0, 2});
  afterDrop();
  EXPECT_EQ(sentTo(other), std::vector<std::string>{R"(["connect","127.0.0.1"])"});
  EXPECT_EQ(YVPlayerMoves::showupCount(others[0]), 1u);

  // The servers report the move: the player joins Kitchen's group.
  list(other, {});
  list(current, {{ids[0], "Kitchen"}, {others[0], "Garage"}});
  settle();
  EXPECT_EQ(groups(), (std::vector<std::vector<std::string>>{{"Kitchen", "Garage"}}));
  EXPECT_EQ(shownRows(), modelRows());
}

class MovesToAServer : public Drops, public ::testing::WithParamInterface<bool> {};

// Kitchen dragged below the other server's player: moved there, asked
// first when that server's connection is down.
TEST_P(MovesToAServer, AskOnlyWhenTheTargetsConnectionIsDown) {
  const bool connected = GetParam();
  const auto ids = listNew(current, {"Kitchen", "Den"});
  group({ids[0]});
  group({ids[1]});
  listNew(other, {"Garage"});
  other->setName("Attic");
  streams.of(other).connected = connected;
  auto& mp = show();
  mp.setEditing(true, false);
  settle();
  transport->clear();
  // Section 2: 0 Attic, 1 Garage, 2 closing, 3 end; dropped at 2, below
  // Garage.
  dragRow({0, 2}, {2, 2});
  afterDrop();
  const std::vector<std::string> move{R"(["connect","127.0.0.2"])"};
  if (connected) {
    EXPECT_FALSE(mp.actionSheet());
    EXPECT_EQ(sentBy(player(ids[0])), move);
  } else {
    ASSERT_TRUE(mp.actionSheet());
    EXPECT_EQ(mp.actionSheet()->title(),
              "Do you want to connect the player \"Kitchen\" to Attic?\nIf you don't have access to Attic you may not "
              "be able to pull it back.\nNote: It may take up to a few minutes until your player disappears.");
    EXPECT_TRUE(sentBy(player(ids[0])).empty());
    ActionSheet& sheet = *mp.actionSheet();
    EXPECT_EQ(sheet.buttonTitleAtIndex(sheet.cancelButtonIndex()), "CANCEL");
    EXPECT_EQ(sheet.buttonTitleAtIndex(sheet.destructiveButtonIndex()), "OK");
    advance(0.5);
    tap(*sheet.buttonViewAtIndex(sheet.cancelButtonIndex()));
    advance(0.5);
    EXPECT_TRUE(sentBy(player(ids[0])).empty());
    EXPECT_FALSE(mp.hasPendingAction());

    // Asked again, and confirmed.
    dragRow({0, 2}, {2, 2});
    afterDrop();
    ASSERT_TRUE(mp.actionSheet());
    ActionSheet& again = *mp.actionSheet();
    advance(0.5);
    tap(*again.buttonViewAtIndex(again.destructiveButtonIndex()));
    advance(0.5);
    EXPECT_EQ(sentBy(player(ids[0])), move);
  }
  EXPECT_EQ(shownRows(), modelRows());
  EXPECT_EQ(table().numberOfRowsInSection(2), 4);
  EXPECT_FALSE(log.mentions("reloads its data instead"));
}

INSTANTIATE_TEST_SUITE_P(Connection, MovesToAServer, ::testing::Bool());

TEST_F(Drops, ADragAmongTheWaitingPlayersChangesNothing) {
  const auto ids = listNew(current, {"Kitchen"});
  group({ids[0]});
  const auto den = waiting("Den");
  const auto loft = waiting("Loft");
  den->launchNotifications(YVPlayerEvent::kPlayerAdded);
  auto& mp = show();
  mp.setEditing(true, false);
  settle();
  ASSERT_EQ(table().numberOfRowsInSection(1), 2);
  transport->clear();
  dragRow({1, 0}, {1, 1});
  afterDrop();
  EXPECT_TRUE(transport->sentCommands().empty());
  EXPECT_EQ(table().numberOfRowsInSection(1), 2);
  EXPECT_FALSE(mp.actionSheet());
  EXPECT_FALSE(log.mentions("reloads its data instead"));
}

// The table reloads between the drop and its handling, its rows shifted
// by a player that left: the dragged player still joins the group it was
// dropped into (the row it was dropped at is another group's spacer now).
TEST_F(Drops, AReloadBetweenDropAndHandlingMovesTheSamePlayerToTheSameGroup) {
  const auto ids = listNew(current, {"Kitchen", "Den", "Porch"});
  group({ids[0], ids[1]});
  group({ids[2]});
  auto& mp = show();
  mp.setEditing(true, false);
  settle();
  transport->clear();
  dragRow({0, 6}, {0, 3});
  list(current, {{ids[0], "Kitchen"}, {ids[2], "Porch"}});
  settle();
  ASSERT_EQ(groups(), (std::vector<std::vector<std::string>>{{"Kitchen"}, {"Porch"}}));
  afterDrop();
  EXPECT_EQ(groups(), (std::vector<std::vector<std::string>>{{"Kitchen", "Porch"}}));
  EXPECT_EQ(shownRows(), modelRows());
  EXPECT_EQ(sentBy(player(ids[0])), std::vector<std::string>{R"(["sync",")" + ids[2] + R"("])"});
  EXPECT_FALSE(log.mentions("reloads its data instead"));
}

}  // namespace
}  // namespace yarvo
