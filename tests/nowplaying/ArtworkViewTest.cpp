/*
 * Checks how an artwork view fits a cover into its frame and how a long press on it plays a table
 * row. The fit and drawing tests read scale, offsets and rendered pixels straight from the view.
 * The touch tests inject touches into a test window and move a virtual clock, so the length of a
 * press is exact. CoverRows supplies the table's cells with their covers, and its counters tell a
 * direct play, a row selection and a cover tap apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "nowplaying/NPUIArtworkView.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo;
using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

// Top half red, bottom half blue.
Image halves(double w, double h) {
  return Image::render({w, h}, 1, [w, h](DrawContext& ctx) {
    ctx.setFillColor(Color::redColor());
    ctx.fillRect(Rect(0, 0, w, h / 2));
    ctx.setFillColor(Color::blueColor());
    ctx.fillRect(Rect(0, h / 2, w, h / 2));
  });
}

// The margins allow for small differences in rendering, and the alpha test keeps a transparent
// pixel from passing as a colour.
bool isRed(const Color& c) { return c.red > 0.9 && c.blue < 0.1 && c.alpha > 0.9; }
bool isBlue(const Color& c) { return c.blue > 0.9 && c.red < 0.1 && c.alpha > 0.9; }

// A list of 44-point rows, each with a cover at its left, whose delegate
// plays a row directly and counts the rows selected by an ordinary tap.
struct CoverRows : Trackable, TableViewDataSource, TableViewDelegate, NPUIDirectPlayDelegate {
  std::vector<IndexPath> played, selected;
  int coverTaps = 0;
  int numberOfRowsInSection(TableView&, int) override { return 20; }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& t, IndexPath) override {
    auto cell = t.dequeueReusableCellWithIdentifier("Cover");
    if (!cell) {
      cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "Cover");
      // The cover and its target are made once per cell. Adding them again to a reused cell would
      // stack a second cover on it.
      auto cover = std::make_shared<NPUIArtworkView>(Rect(2, 2, 40, 40));
      cover->addTarget(ControlAction::make(this, "tap", [this](Control*, const Event*) { ++coverTaps; }),
                       ControlEvent::TouchUpInside);
      cell->contentView()->addSubview(cover);
    }
    return cell;
  }
  void didSelectRowAtIndexPath(TableView&, IndexPath ip) override { selected.push_back(ip); }
  void directPlayWithIndexPath(const IndexPath& row) override { played.push_back(row); }
};

}  // namespace

// The longer side fills the 320-point view and the shorter one is centred. For 200 by 100, the
// width takes all 320, the height takes 0.5 of it, which is 160, and (320 - 160) / 2 gives the
// offset of 80.
TEST(ArtworkView, FitMathTable) {
  struct Case {
    Size image;
    bool scaled;
    double sx, sy, ox, oy;
  };
  const Case cases[] = {
      {{200, 100}, true, 1, 0.5, 0, 80},
      {{100, 200}, true, 0.5, 1, 80, 0},
      {{300, 300}, false, 1, 1, 0, 0},
      {{0, 0}, false, 1, 1, 0, 0},  // no image
  };
  auto v = std::make_shared<NPUIArtworkView>(Rect(0, 0, 320, 320));
  for (const auto& c : cases) {
    v->setImage(c.image.width > 0 ? halves(c.image.width, c.image.height) : Image());
    EXPECT_EQ(v->scaled(), c.scaled);
    EXPECT_DOUBLE_EQ(v->scaleX(), c.sx);
    EXPECT_DOUBLE_EQ(v->scaleY(), c.sy);
    EXPECT_DOUBLE_EQ(v->offsetX(), c.ox);
    EXPECT_DOUBLE_EQ(v->offsetY(), c.oy);
  }
  // A new frame is a new drawing rectangle and a new fit.
  v->setImage(halves(200, 100));
  // At 160 points the same image is 80 high, so its offset is (160 - 80) / 2 = 40. Setting the
  // frame alone has to redo the fit.
  v->setFrame(Rect(0, 0, 160, 160));
  EXPECT_EQ(v->rect(), Rect(0, 0, 160, 160));
  EXPECT_DOUBLE_EQ(v->offsetY(), 40);
}

TEST(ArtworkView, DrawsUprightAspectFittedAndFlippedForAReflection) {
  auto v = std::make_shared<NPUIArtworkView>(Rect(0, 0, 320, 320));
  // The fitted image covers y 80 to 240, red down to 160 and blue below it. The samples at 40,
  // 100, 220 and 280 thus hit the upper gap, both halves and the lower gap.
  v->setImage(halves(200, 100));
  const Image upright = v->renderToImage(1);
  EXPECT_EQ(upright.pixel(160, 40).alpha, 0) << "above the fitted image";
  EXPECT_TRUE(isRed(upright.pixel(160, 100)));
  EXPECT_TRUE(isBlue(upright.pixel(160, 220)));
  EXPECT_EQ(upright.pixel(160, 280).alpha, 0) << "below the fitted image";
  v->setFlipped(true);
  const Image mirrored = v->renderToImage(1);
  EXPECT_TRUE(isBlue(mirrored.pixel(160, 100)));
  EXPECT_TRUE(isRed(mirrored.pixel(160, 220)));
  v->setImage(Image());
  EXPECT_EQ(yarvo::test::opaquePixels(v->renderToImage(1)), 0u);
}

TEST(ArtworkView, LayoutViewsWithoutARectGetTheCoverSize) {
  NPUIArtworkView v;
  EXPECT_EQ(v.rect().width(), 0);
  v.awakeFromNib();
  EXPECT_EQ(v.rect(), Rect(0, 0, 320, 320));
}

TEST(ArtworkView, ALongPressInATableRowPlaysItAndSwallowsTheTap) {
  Scheduler::main().useVirtualClock(true);
  auto window = yarvo::test::makeTestWindow();
  auto table = std::make_shared<TableView>(Rect(0, 0, 320, 440));
  CoverRows rows;
  table->setDataSource(&rows);
  table->setDelegate(&rows);
  window->addSubview(table);
  table->layoutIfNeeded();
  table->setContentOffset({0, 44});  // row 2 sits at 44..88 in the window
  table->layoutIfNeeded();
  // The middle of row 2's cover. In table coordinates it is y 110, and 110 / 44 lands in row 2;
  // without the scroll offset, 66 / 44 would give row 1, so a play of the wrong row shows.
  const Point onCover{20, 66};

  // A short press is an ordinary tap of the row.
  window->injectTouch(TouchPhase::Began, onCover);
  Scheduler::main().advance(0.5);
  window->injectTouch(TouchPhase::Ended, onCover);
  // Another second goes by to show that the release ended the long press: played is still empty.
  Scheduler::main().advance(1);
  EXPECT_TRUE(rows.played.empty());
  EXPECT_EQ(rows.selected, (std::vector<IndexPath>{{0, 2}}));
  EXPECT_EQ(rows.coverTaps, 1);

  // A long press plays the row and leaves it deselected; its release is
  // not a tap.
  window->injectTouch(TouchPhase::Began, onCover);
  Scheduler::main().advance(1);
  // The play comes while the finger is still down.
  ASSERT_EQ(rows.played, (std::vector<IndexPath>{{0, 2}}));
  EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
  window->injectTouch(TouchPhase::Ended, onCover);
  Scheduler::main().advance(1);
  EXPECT_EQ(rows.selected.size(), 1u);
  EXPECT_EQ(rows.coverTaps, 1);

  // Moving the finger cancels the long press.
  window->injectTouch(TouchPhase::Began, onCover);
  Scheduler::main().advance(0.3);
  // Two points across and one down stay well inside the cover, yet the press must not fire in the
  // second that follows.
  window->injectTouch(TouchPhase::Moved, {22, 67});
  Scheduler::main().advance(1);
  window->injectTouch(TouchPhase::Ended, {22, 67});
  EXPECT_EQ(rows.played.size(), 1u);
}

TEST(ArtworkView, ALongPressPlaysNothingWhenTheDelegateHasNoDirectPlay) {
  Scheduler::main().useVirtualClock(true);
  auto window = yarvo::test::makeTestWindow();
  auto table = std::make_shared<TableView>(Rect(0, 0, 320, 440));
  CoverRows rows;
  // A delegate without NPUIDirectPlayDelegate. The cells still come from rows, so the cover's taps
  // are counted there as before.
  struct Plain : Trackable, TableViewDelegate {
  } plain;
  table->setDataSource(&rows);
  table->setDelegate(&plain);
  window->addSubview(table);
  table->layoutIfNeeded();
  window->injectTouch(TouchPhase::Began, {20, 22});
  Scheduler::main().advance(1);
  window->injectTouch(TouchPhase::Ended, {20, 22});
  Scheduler::main().advance(1);
  EXPECT_TRUE(rows.played.empty());
  EXPECT_TRUE(rows.selected.empty()) << "the release still belongs to the long press";
  EXPECT_EQ(rows.coverTaps, 0);
}

TEST(ArtworkView, OutsideATableALongPressDoesNothing) {
  Scheduler::main().useVirtualClock(true);
  auto window = yarvo::test::makeTestWindow();
  auto cover = std::make_shared<NPUIArtworkView>(Rect(0, 0, 100, 100));
  window->addSubview(cover);
  Trackable screen;
  int taps = 0;
  cover->addTarget(ControlAction::make(&screen, "tap", [&](Control*, const Event*) { ++taps; }),
                   ControlEvent::TouchUpInside);
  // This cover sits in no table row, so the held press leaves the control's own TouchUpInside
  // alone.
  window->injectTouch(TouchPhase::Began, {50, 50});
  Scheduler::main().advance(1);
  window->injectTouch(TouchPhase::Ended, {50, 50});
  EXPECT_EQ(taps, 1) << "without a table the release is an ordinary tap";
}
