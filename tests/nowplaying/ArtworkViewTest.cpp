#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "nowplaying/NPUIArtworkView.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/DrawContext.h"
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

bool isRed(const Color& c) { return c.red > 0.9 && c.blue < 0.1 && c.alpha > 0.9; }
bool isBlue(const Color& c) { return c.blue > 0.9 && c.red < 0.1 && c.alpha > 0.9; }

// A table of 44-point rows that plays a row directly and counts the ends of
// touches that reach it (its ordinary row taps).
struct FakeTable : View, NPUIDirectPlayTable {
  std::vector<IndexPath> played, deselected;
  int rowTaps = 0;
  explicit FakeTable(const Rect& f) : View(f) {}
  std::optional<IndexPath> indexPathForWindowPoint(Point p) override {
    const Point local = convertPointFromView(p, nullptr);
    if (local.y < 0) return std::nullopt;
    return IndexPath{0, static_cast<int>(local.y / 44)};
  }
  void deselectRow(const IndexPath& row, bool) override { deselected.push_back(row); }
  bool directPlayWithIndexPath(const IndexPath& row) override {
    played.push_back(row);
    return true;
  }
  void touchesEnded(const Touches&, const Event&) override { ++rowTaps; }
};

}  // namespace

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
  v->setFrame(Rect(0, 0, 160, 160));
  EXPECT_EQ(v->rect(), Rect(0, 0, 160, 160));
  EXPECT_DOUBLE_EQ(v->offsetY(), 40);
}

TEST(ArtworkView, DrawsUprightAspectFittedAndFlippedForAReflection) {
  auto v = std::make_shared<NPUIArtworkView>(Rect(0, 0, 320, 320));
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
  auto table = std::make_shared<FakeTable>(Rect(0, 0, 320, 440));
  window->addSubview(table);
  auto cover = std::make_shared<NPUIArtworkView>(Rect(2, 90, 40, 40));  // in row 2
  table->addSubview(cover);
  Trackable screen;
  int coverTaps = 0;
  cover->addTarget(ControlAction::make(&screen, "tap", [&](Control*, const Event*) { ++coverTaps; }),
                   ControlEvent::TouchUpInside);

  // A short press is an ordinary tap of the row.
  window->injectTouch(TouchPhase::Began, {20, 110});
  Scheduler::main().advance(0.5);
  window->injectTouch(TouchPhase::Ended, {20, 110});
  Scheduler::main().advance(1);
  EXPECT_TRUE(table->played.empty());
  EXPECT_EQ(table->rowTaps, 1);
  EXPECT_EQ(coverTaps, 1);

  // A press of 0.75 s plays the row; its release is not a tap.
  window->injectTouch(TouchPhase::Began, {20, 110});
  Scheduler::main().advance(0.75);
  ASSERT_EQ(table->played.size(), 1u);
  EXPECT_EQ(table->played[0], (IndexPath{0, 2}));
  EXPECT_EQ(table->deselected, table->played);
  window->injectTouch(TouchPhase::Ended, {20, 110});
  EXPECT_EQ(table->rowTaps, 1);
  EXPECT_EQ(coverTaps, 1);
  EXPECT_FALSE(cover->isHighlighted());

  // Moving the finger cancels the long press.
  window->injectTouch(TouchPhase::Began, {20, 110});
  window->injectTouch(TouchPhase::Moved, {22, 111});
  Scheduler::main().advance(1);
  window->injectTouch(TouchPhase::Ended, {22, 111});
  EXPECT_EQ(table->played.size(), 1u);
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
  window->injectTouch(TouchPhase::Began, {50, 50});
  Scheduler::main().advance(1);
  window->injectTouch(TouchPhase::Ended, {50, 50});
  EXPECT_EQ(taps, 1) << "without a table the release is an ordinary tap";
}
