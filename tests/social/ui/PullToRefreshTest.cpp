// The pull-to-refresh table fed with offsets as a drag leaves them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "social/ui/PullToRefreshTableViewController.h"
#include "support/ui/ScreenStage.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo {
namespace {

namespace ui = platform::ui;

// A table of plain rows that records which way it was pulled; with
// `stopsItself` the base's own stop runs.
class PulledTable final : public PullToRefreshTableViewController {
 public:
  explicit PulledTable(int rows) : m_rows(rows) {}

  std::vector<bool> pulls;
  bool stopsItself = false;

  void refresh(bool up) override {
    // The direction is recorded before the optional base call, so a refresh is counted whether or
    // not the base then runs its own stop. A pull at the top arrives as false, a pull past the end
    // as true.
    pulls.push_back(up);
    if (stopsItself) PullToRefreshTableViewController::refresh(up);
  }
  int numberOfSectionsInTableView(ui::TableView&) override { return 1; }
  int numberOfRowsInSection(ui::TableView&, int) override { return m_rows; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, ui::IndexPath) override {
    return std::make_shared<ui::TableViewCell>();
  }

 private:
  int m_rows;
};

struct PullToRefreshTest : ::testing::Test, test::ScreenStage {
  std::shared_ptr<PulledTable> screen;

  void SetUp() override {
    // The clock is switched before the window and the table exist, so what they schedule on the
    // main scheduler runs on the time that advance() moves.
    platform::Scheduler::main().useVirtualClock(true);
    window = test::makeTestWindow();
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    if (window) window->close();
    window.reset();
    nav.reset();
    screen.reset();
    // Three virtual seconds pass after the screen is released and before the real clock returns.
    // Delayed work such as the two-second stop comes due here and not in the next test.
    advance(3);
    platform::Scheduler::main().useVirtualClock(false);
  }

  void showRows(int rows) {
    screen = std::make_shared<PulledTable>(rows);
    show(screen);
  }
  ui::TableView& table() { return *screen->tableView(); }
  // A drag that ends at the offset.
  void dragTo(double offset) {
    // The callbacks are called by hand in the order of a real drag. The offset is set before
    // scrollViewDidScroll, which has to see the new position.
    screen->scrollViewWillBeginDragging(table());
    table().setContentOffset({0, offset});
    screen->scrollViewDidScroll(table());
    screen->scrollViewDidEndDragging(table(), false);
  }
};

TEST_F(PullToRefreshTest, ReleasingAtTheHeightReloadsAndJustShortOfItDoesNot) {
  showRows(40);
  // The limit is 52 and counts as reached: -51.9 falls 0.1 short and starts nothing, -52 starts
  // the load.
  dragTo(-51.9);
  EXPECT_TRUE(screen->pulls.empty());
  EXPECT_FALSE(screen->isLoading());
  dragTo(-52);
  EXPECT_EQ(screen->pulls, std::vector<bool>{false});
  EXPECT_TRUE(screen->isLoading());
  EXPECT_EQ(table().contentInset().top, 52);
  EXPECT_EQ(screen->refreshLabel()->text(), "Loading...");
  EXPECT_TRUE(screen->refreshArrow()->isHidden());
}

TEST_F(PullToRefreshTest, TheHeaderAsksToReleaseWithTheArrowTurned) {
  showRows(40);
  EXPECT_EQ(screen->refreshLabel()->text(), "");
  // The footer's arrow rests turned and goes to 0 when a release would load, the reverse of the
  // header's arrow.
  EXPECT_EQ(screen->refreshFooterArrow()->rotation(), PullToRefreshTableViewController::kHalfTurn);
  screen->scrollViewWillBeginDragging(table());
  table().setContentOffset({0, -60});
  screen->scrollViewDidScroll(table());
  EXPECT_EQ(screen->refreshLabel()->text(), "Release to refresh...");
  EXPECT_EQ(screen->refreshArrow()->rotation(), PullToRefreshTableViewController::kHalfTurn);
  // The same drag goes on without a release. From -60 it returns to -30, short of 52, so the text
  // and the arrow have to change back.
  table().setContentOffset({0, -30});
  screen->scrollViewDidScroll(table());
  EXPECT_EQ(screen->refreshLabel()->text(), "Pull down to refresh...");
  EXPECT_EQ(screen->refreshArrow()->rotation(), 0);
}

TEST_F(PullToRefreshTest, PullingPastTheEndLoadsMore) {
  showRows(40);
  // This is the offset at which the last row meets the table's lower edge. It has to be positive,
  // or forty rows would not fill the table and there would be no end to pull past.
  const double bottom = table().contentSize().height - table().frame().height();
  ASSERT_GT(bottom, 0);
  screen->scrollViewWillBeginDragging(table());
  table().setContentOffset({0, bottom + 53});
  screen->scrollViewDidScroll(table());
  EXPECT_EQ(screen->refreshFooterLabel()->text(), "Release to load more...");
  EXPECT_EQ(screen->refreshFooterArrow()->rotation(), 0);
  screen->scrollViewDidEndDragging(table(), false);
  EXPECT_EQ(screen->pulls, std::vector<bool>{true});
  EXPECT_EQ(table().contentInset().bottom, 52);
  // The release happened at bottom + 53. The table settles one point back, where the 52 points of
  // inset just show the footer.
  EXPECT_EQ(table().contentOffset().y, bottom + 52);
}

TEST_F(PullToRefreshTest, AShortListLoadsTheFooterAtRest) {
  showRows(2);
  // No pull is needed here. If two rows took 88 points of a 400-point table, the end would lie at
  // -312, so offset 0 would already be 312 past it.
  dragTo(0);
  EXPECT_EQ(screen->pulls, std::vector<bool>{true});
}

TEST_F(PullToRefreshTest, NothingStartsWhileLoading) {
  showRows(40);
  dragTo(-80);
  // The first load is still open, because this table does not stop itself. The second pull and the
  // one past the end must therefore add nothing to `pulls`.
  dragTo(-80);
  const double bottom = table().contentSize().height - table().frame().height();
  dragTo(bottom + 80);
  EXPECT_EQ(screen->pulls, std::vector<bool>{false});
  EXPECT_FALSE(screen->isDragging());
}

TEST_F(PullToRefreshTest, WithoutASubclassTheLoadEndsAfterTwoSeconds) {
  showRows(40);
  screen->stopsItself = true;
  dragTo(-60);
  // The two steps straddle the two seconds: still loading at 1.9, finished at 2.1. The texts and
  // the arrow are looked at later, at 2.5.
  advance(1.9);
  EXPECT_TRUE(screen->isLoading());
  advance(0.2);
  EXPECT_FALSE(screen->isLoading());
  EXPECT_EQ(table().contentInset().top, 0);
  advance(0.4);
  EXPECT_EQ(screen->refreshLabel()->text(), "Pull down to refresh...");
  EXPECT_EQ(screen->refreshFooterLabel()->text(), "Pull up to load more...");
  EXPECT_FALSE(screen->refreshArrow()->isHidden());
  EXPECT_FALSE(screen->refreshSpinner()->isAnimating());
}

TEST_F(PullToRefreshTest, ScrollingIntoTheRowsDropsTheInsetAndThePartlyHiddenHeaderKeepsIt) {
  showRows(40);
  dragTo(-60);
  table().setContentOffset({0, -20});
  screen->scrollViewDidScroll(table());
  // During a load the inset follows the visible part of the header: offset -20 gives 20, and
  // offset 100, well into the rows, gives 0.
  EXPECT_EQ(table().contentInset().top, 20);
  table().setContentOffset({0, 100});
  screen->scrollViewDidScroll(table());
  EXPECT_EQ(table().contentInset().top, 0);
}

TEST_F(PullToRefreshTest, TheArrowDrawsTurned) {
  showRows(40);
  auto* arrow = screen->refreshFooterArrow();
  ui::View* footer = screen->refreshFooterView();
  auto draw = [&] {
    return ui::Image::render(footer->bounds().size, 1, [&](ui::DrawContext& ctx) { footer->renderTree(ctx, 1); });
  };
  arrow->setRotation(0);
  const ui::Image upright = draw();
  arrow->setRotation(PullToRefreshTableViewController::kHalfTurn);
  const ui::Image turned = draw();
  // Pixels must have been drawn at all, or two blank images would agree. An equal count with
  // different bytes then shows that the arrow turned without losing a part.
  EXPECT_GT(test::opaquePixels(upright), 0u);
  EXPECT_EQ(test::opaquePixels(upright), test::opaquePixels(turned));
  EXPECT_FALSE(upright.pngData() == turned.pngData());
}

}  // namespace
}  // namespace yarvo
