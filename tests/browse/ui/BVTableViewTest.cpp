// The list table's gestures on the virtual clock: a hold of 0.75 s, a move
// of 3 points that disarms it, swipes of 10 points with 5 points of drift
// (and not with 6), taps, and the loading view kept in front of the rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BrowseUiTestSupport.h"
#include "browse/ui/BVFundament.h"
#include "browse/ui/BVTableView.h"
#include "platform/ui/TableViewCell.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// Ten rows; records what the table tells it.
struct GestureScreen : BVFundament {
  GestureScreen() : BVFundament(TableViewStyle::Plain) {}
  int numberOfRowsInSection(TableView&, int) override { return 10; }
  // Reuses a cell when the table offers one and makes a plain one otherwise; the content doesn't
  // matter here.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath) override {
    auto cell = table.dequeueReusableCellWithIdentifier("c");
    return cell ? cell : std::make_shared<TableViewCell>(TableViewCellStyle::Default, "c");
  }
  void didSelectRowAtIndexPath(TableView&, IndexPath ip) override { selected.push_back(ip.row); }
  // A hold ends in this call, and swipes in the two below. Recording them instead of opening
  // anything leaves the screen in place for the next case.
  void directPlayWithIndexPath(IndexPath ip) override { held.push_back(ip.row); }
  void backOut() override { ++backs; }
  void showNowPlaying() override { ++nowPlayings; }
  std::vector<int> selected;
  std::vector<int> held;
  int backs = 0;
  int nowPlayings = 0;
};

struct GestureFixture : test::BrowseUiFixture {
  std::shared_ptr<GestureScreen> screen = std::make_shared<GestureScreen>();
  void SetUp() override {
    // Must run first: it sets the virtual clock and makes the window in which the screen is then
    // shown. The screen itself is built earlier, together with the fixture.
    BrowseUiFixture::SetUp();
    show(screen);
  }
};

TEST_F(GestureFixture, HoldsMovesAndSwipes) {
  struct Case {
    const char* what;
    double beforeMove;  // seconds held before the first move
    std::vector<Point> moves;  // offsets from the start
    double afterMoves;  // seconds held after the moves
    std::vector<int> held;
    std::vector<int> selected;
    int backs;
    int nowPlayings;
  };
  // Disarming the hold does not cancel the tap: after a move of 3 points the lift still selects
  // row 2. The swipe cases expect that selection too, beside their own call. Only a completed hold
  // suppresses it.
  const Case cases[] = {
      {"a tap selects", 0.3, {}, 0, {}, {2}, 0, 0},
      {"a hold of 0.75 s holds once and selects nothing", 1.0, {}, 1.0, {2}, {}, 0, 0},
      {"a move of 2 points still holds", 0.2, {{2, 2}}, 1.0, {2}, {}, 0, 0},
      {"a move of 3 points down disarms", 0.2, {{0, 3}}, 1.0, {}, {2}, 0, 0},
      {"a move of 3 points across disarms", 0.2, {{3, 0}}, 1.0, {}, {2}, 0, 0},
      {"10 right with 5 of drift goes back", 0.2, {{4, 2}, {10, 5}}, 0, {}, {2}, 1, 0},
      {"10 left with 5 of drift shows Now Playing", 0.2, {{-4, 2}, {-10, -5}}, 0, {}, {2}, 0, 1},
      {"10 right with 6 of drift does nothing", 0.2, {{4, 3}, {10, 6}}, 0, {}, {2}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One screen serves all cases, so the records start empty each time.
    screen->selected.clear();
    screen->held.clear();
    screen->backs = screen->nowPlayings = 0;
    const Point start = rowPoint(*screen->tableView(), {0, 2}, -40);
    window->injectTouch(TouchPhase::Began, start);
    advance(c.beforeMove);
    Point last = start;
    for (const Point& m : c.moves) {
      // Offsets count from the start, not from the previous move: {4, 2} and then {10, 5} ends 10
      // across and 5 down, not 14 and 7.
      last = {start.x + m.x, start.y + m.y};
      window->injectTouch(TouchPhase::Moved, last);
    }
    advance(c.afterMoves);
    window->injectTouch(TouchPhase::Ended, last);
    // Gives a delayed selection time to arrive, and shows that a hold timer does not fire after
    // the lift.
    advance(1.0);
    EXPECT_EQ(screen->held, c.held);
    EXPECT_EQ(screen->selected, c.selected);
    EXPECT_EQ(screen->backs, c.backs);
    EXPECT_EQ(screen->nowPlayings, c.nowPlayings);
    // Leaves no row selected, so the next case touches the table in the same state.
    if (auto ip = screen->tableView()->indexPathForSelectedRow()) screen->tableView()->deselectRowAtIndexPath(*ip, false);
  }
}

TEST_F(GestureFixture, AHoldBelowTheRowsAsksNothingAndItsLiftSelectsNothing) {
  // The rows end above the bottom of the screen.
  screen->tableView()->setRowHeight(20);
  screen->tableView()->reloadData();
  // The new row height has to be laid out before the point is converted and touched.
  window->layoutIfNeeded();
  // Ten rows of 20 points end at 200, so 240 is 40 points below the last one.
  const Point below = screen->tableView()->convertPointToView({100, 20 * 10 + 40}, nullptr);
  window->injectTouch(TouchPhase::Began, below);
  // Longer than the 0.75 s of a hold, so the hold does come due, but with no row under it.
  advance(1.0);
  window->injectTouch(TouchPhase::Ended, below);
  EXPECT_TRUE(screen->held.empty());
  EXPECT_TRUE(screen->selected.empty());
}

TEST_F(GestureFixture, SwipesWaitWhileARowIsEdited) {
  auto field = std::make_shared<TextField>(Rect(0, 0, 100, 30));
  screen->tableView()->addSubview(field);
  field->setDelegate(screen.get());
  ASSERT_TRUE(field->becomeFirstResponder());
  // Tells the screen directly that the edit has begun, so that swipes are already refused in the
  // next check.
  screen->textFieldDidBeginEditing(*field);
  EXPECT_FALSE(screen->willSwipe(BVBaseDelegate::kSwipeRight, Event()));
  // A touch elsewhere in the table ends the edit first: its swipe goes.
  const Point start = rowPoint(*screen->tableView(), {0, 4});
  window->injectTouch(TouchPhase::Began, start);
  advance(0.2);
  // The touch alone must have ended the edit, before the first move; otherwise the swipe that
  // follows would be refused.
  EXPECT_FALSE(screen->currentEdit());
  window->injectTouch(TouchPhase::Moved, {start.x + 4, start.y});
  // 12 points across with no drift is past the 10 that a swipe needs.
  window->injectTouch(TouchPhase::Moved, {start.x + 12, start.y});
  window->injectTouch(TouchPhase::Ended, {start.x + 12, start.y});
  EXPECT_EQ(screen->backs, 1);
  EXPECT_TRUE(screen->willSwipe(BVBaseDelegate::kSwipeRight, Event()));
}

TEST_F(GestureFixture, TheLoadingViewStaysInFrontOfRowsAddedWhileItShows) {
  auto* table = screen->bvTableView();
  ASSERT_TRUE(table);
  auto spinner = std::make_shared<View>(Rect(100, 100, 50, 50));
  spinner->setTag(BVTableView::kSpinnerTag);
  table->addSubview(spinner);
  // The table finds the view by its tag, so the tag has to be set before this.
  EXPECT_EQ(table->spinner(), spinner.get());
  // A view added later would normally be last among the subviews and so in front; the table has to
  // move the loading view behind it in that order again.
  table->addSubview(std::make_shared<View>(Rect(0, 0, 10, 10)));
  table->reloadData();
  window->layoutIfNeeded();
  EXPECT_EQ(table->subviews().back().get(), spinner.get());
  spinner->removeFromSuperview();
  // Once removed, it must not be remembered, or the table could go on bringing a detached view to
  // the front.
  EXPECT_EQ(table->spinner(), nullptr);
}

}  // namespace
}  // namespace yarvo
