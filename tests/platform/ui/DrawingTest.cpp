/*
 * Checks drawing by rendering small images off screen and reading single pixels back, and checks
 * text, path and layout geometry by its numbers. Sample points lie well inside a colour area
 * wherever scaling could blur an edge. Text tests derive their widths from measurements of the
 * font itself, so they do not depend on the exact size of its glyphs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Path.h"
#include "platform/ui/View.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo::platform::ui;

namespace {

// Compares each channel, alpha included, on a scale from 0 to 1. The default tolerance is about 5
// steps of 255, enough for rounding: a half stored as 128 of 255 reads as 0.502.
bool near(const Color& a, const Color& b, double tolerance = 0.02) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

// 21 x 10 pixels: 10 red columns, one green, 10 blue.
Image threeBands() {
  return Image::render({21, 10}, 1, [](DrawContext& ctx) {
    ctx.setFillColor(Color::redColor());
    ctx.fillRect(Rect(0, 0, 10, 10));
    ctx.setFillColor(Color::rgb(0, 1, 0));
    // The single green column is the part that a left cap of 10 leaves to be stretched, so its
    // colour shows where the stretching took place.
    ctx.fillRect(Rect(10, 0, 1, 10));
    ctx.setFillColor(Color::blueColor());
    ctx.fillRect(Rect(11, 0, 10, 10));
  });
}

}  // namespace

TEST(Drawing, RenderedViewHasTheExpectedSizeAndIsNotBlank) {
  auto label = std::make_shared<Label>(Rect(0, 0, 120, 30));
  label->setText("Now Playing");
  label->setBackgroundColor(Color::whiteColor());
  const Image img = label->renderToImage(2);
  EXPECT_EQ(img.pixelWidth(), 240);
  EXPECT_EQ(img.pixelHeight(), 60);
  EXPECT_EQ(img.size(), (Size{120, 30}));
  EXPECT_GT(yarvo::test::pixelsUnlikeCorner(img), 200u) << "the text left marks on the white";
  const std::string png = img.pngData();
  ASSERT_GT(png.size(), 8u);
  // A PNG file starts with one byte that is not text, followed by these three letters.
  EXPECT_EQ(png.substr(1, 3), "PNG");

  // The same label without text is the counterpart: it shows that the marks counted above came
  // from the text and not from the background.
  auto empty = std::make_shared<Label>(Rect(0, 0, 120, 30));
  empty->setBackgroundColor(Color::whiteColor());
  EXPECT_EQ(yarvo::test::pixelsUnlikeCorner(empty->renderToImage(1)), 0u);
}

TEST(Drawing, SubviewsAlphaHiddenAndBorders) {
  auto root = std::make_shared<View>(Rect(0, 0, 40, 20));
  root->setBackgroundColor(Color::whiteColor());
  auto red = std::make_shared<View>(Rect(0, 0, 20, 20));
  red->setBackgroundColor(Color::redColor());
  red->setAlpha(0.5);
  auto hidden = std::make_shared<View>(Rect(20, 0, 20, 20));
  hidden->setBackgroundColor(Color::black());
  hidden->setHidden(true);
  root->addSubview(red);
  root->addSubview(hidden);
  root->setBorderColor(Color::blueColor());
  root->setBorderWidth(2);
  const Image img = root->renderToImage(1);
  // Half of red (1, 0, 0) plus half of white (1, 1, 1) gives (1, 0.5, 0.5).
  EXPECT_TRUE(near(img.pixel(10, 10), Color::rgb(1, 0.5, 0.5))) << "half red over white";
  EXPECT_TRUE(near(img.pixel(30, 10), Color::whiteColor())) << "hidden views draw nothing";
  // The point is inside the red subview as well as the 2-point border, so pure blue shows that the
  // border is drawn last.
  EXPECT_TRUE(near(img.pixel(0, 10), Color::blueColor())) << "the border lies over the subviews";
}

TEST(Drawing, StretchableImageKeepsItsCaps) {
  const Image stretch = threeBands().stretchableImage(10, 0);
  // The caps keep 10 pixels at each end and the green column fills the 81 between, x = 10 to 90.
  // The samples at 5, 50 and 95 fall into the three parts.
  const Image out = Image::render({101, 10}, 1, [&](DrawContext& ctx) { ctx.drawImage(stretch, Rect(0, 0, 101, 10)); });
  EXPECT_TRUE(near(out.pixel(5, 5), Color::redColor()));
  EXPECT_TRUE(near(out.pixel(50, 5), Color::rgb(0, 1, 0))) << "only the column after the cap stretches";
  EXPECT_TRUE(near(out.pixel(95, 5), Color::blueColor()));
  // Without caps the image scales as a whole.
  const Image scaled = Image::render({101, 10}, 1, [&](DrawContext& ctx) { ctx.drawImage(threeBands(), Rect(0, 0, 101, 10)); });
  // Scaled by 101 / 21, about 4.8, red reaches to x = 48 and blue starts near 53. With caps, both
  // of these points would be green.
  EXPECT_TRUE(near(scaled.pixel(30, 5), Color::redColor()));
  EXPECT_TRUE(near(scaled.pixel(70, 5), Color::blueColor()));
}

TEST(Drawing, BottomUpImagesAndFlippedContexts) {
  // Top half red, bottom half blue.
  const Image halves = Image::render({4, 4}, 1, [](DrawContext& ctx) {
    ctx.setFillColor(Color::redColor());
    ctx.fillRect(Rect(0, 0, 4, 2));
    ctx.setFillColor(Color::blueColor());
    ctx.fillRect(Rect(0, 2, 4, 2));
  });
  const Image bottomUp = Image::render({4, 4}, 1, [&](DrawContext& ctx) { ctx.drawImageBottomUp(halves, Rect(0, 0, 4, 4)); });
  EXPECT_TRUE(near(bottomUp.pixel(1, 0), Color::blueColor()));
  const Image flippedBack = Image::render({4, 4}, 1, [&](DrawContext& ctx) {
    // The flip takes the height of the context, so row 0 and row 3 change places. Together with
    // the bottom-up drawing that makes two flips, which cancel out.
    ctx.flipVertically(4);
    ctx.drawImageBottomUp(halves, Rect(0, 0, 4, 4));
  });
  EXPECT_TRUE(near(flippedBack.pixel(1, 0), Color::redColor())) << "a flipped context shows it upright";
}

TEST(Drawing, TruncationAtHeadMiddleAndTail) {
  const Font f = Font::systemFont(14);
  const std::string text = "Concerto for Violin and Orchestra";
  // Half the full width forces a cut in every mode.
  const double width = f.sizeOfText(text).width / 2;
  // The ellipsis is one character but three bytes in UTF-8, so the checks below go by its size and
  // not by 1.
  const std::string ellipsis = "\xE2\x80\xA6";
  const std::string head = f.truncated(text, width, LineBreakMode::HeadTruncation);
  const std::string middle = f.truncated(text, width, LineBreakMode::MiddleTruncation);
  const std::string tail = f.truncated(text, width, LineBreakMode::TailTruncation);
  // A backward search that may start only at 0 is a test for a prefix.
  EXPECT_EQ(head.rfind(ellipsis, 0), 0u);
  EXPECT_EQ(head.substr(head.size() - 5), "estra");
  EXPECT_EQ(tail.substr(tail.size() - ellipsis.size()), ellipsis);
  EXPECT_EQ(tail.rfind("Conc", 0), 0u);
  EXPECT_EQ(middle.rfind("Con", 0), 0u);
  EXPECT_NE(middle.find(ellipsis), std::string::npos);
  EXPECT_EQ(middle.substr(middle.size() - 3), "tra");
  for (const auto& s : {head, middle, tail}) EXPECT_LE(f.sizeOfText(s).width, width + 0.5);
  EXPECT_EQ(f.truncated(text, 1000, LineBreakMode::TailTruncation), text);
}

TEST(Drawing, FontShrinksToTheMinimumThenCuts) {
  const Font f = Font::boldSystemFont(14);
  const std::string number = "101";
  const double w14 = f.sizeOfText(number).width;
  // Room for the text at 12 points but not at 14: it shrinks.
  const double room = (f.withSize(12).sizeOfText(number).width + w14) / 2;
  EXPECT_LT(room, w14);
  double used = 0;
  // The image is thrown away; it only provides a context to draw in. The size actually used comes
  // back through the last argument of drawText.
  Image::render({50, 20}, 1, [&](DrawContext& ctx) {
    ctx.drawText(number, Point{0, 0}, room, f, 12, LineBreakMode::HeadTruncation, BaselineAdjustment::AlignBaselines, &used);
  });
  EXPECT_LT(used, 14);
  EXPECT_GE(used, 12);
  // With plenty of room the font keeps its own size of 14 and does not grow.
  EXPECT_DOUBLE_EQ(f.fittingSize(number, 1000, 12), 14);
  EXPECT_DOUBLE_EQ(f.fittingSize(number, 1, 12), 12) << "never below the minimum";
}

TEST(Drawing, WrappedTextStaysInItsRect) {
  const Font f = Font::systemFont(12);
  const std::string text = "one two three four five six seven eight nine ten eleven twelve";
  // A height of 0 sets no limit, so the text may take as many lines as it needs at this width.
  const Size s = f.sizeOfText(text, Size{60, 0}, LineBreakMode::WordWrap);
  EXPECT_LE(s.width, 60);
  EXPECT_GT(s.height, f.lineHeight() * 3);
  // There is room for two and a half lines, and the measured height counts only the two that fit
  // whole.
  const Size two = f.sizeOfText(text, Size{60, f.lineHeight() * 2.5}, LineBreakMode::WordWrap);
  EXPECT_NEAR(two.height, f.lineHeight() * 2, 0.01) << "whole lines only";
}

TEST(Drawing, ArcsToPointsRoundTheCorners) {
  Path p;
  const Rect r(0, 0, 100, 40);
  // Half the height of the rectangle, so the two arcs on each side meet at mid-height and the
  // outline is a capsule. Each arc is given the corner and a point on the next edge, and the path
  // starts at the middle of the left edge to go round clockwise on screen.
  const double radius = 20;
  p.moveTo({r.minX(), r.midY()});
  p.addArcToPoint({r.minX(), r.minY()}, {r.midX(), r.minY()}, radius);
  p.addArcToPoint({r.maxX(), r.minY()}, {r.maxX(), r.midY()}, radius);
  p.addArcToPoint({r.maxX(), r.maxY()}, {r.midX(), r.maxY()}, radius);
  p.addArcToPoint({r.minX(), r.maxY()}, {r.minX(), r.midY()}, radius);
  p.closeSubpath();
  const Rect box = p.boundingRect();
  EXPECT_NEAR(box.width(), 100, 0.01);
  EXPECT_NEAR(box.height(), 40, 0.01);
  EXPECT_TRUE(p.contains({50, 20}));
  // The arc at this corner has its centre at (20, 20). The point (1, 1) is about 26.9 away,
  // outside the radius of 20, while (20, 1) below is 19 away and inside.
  EXPECT_FALSE(p.contains({1, 1})) << "the corner is cut by the arc";
  EXPECT_TRUE(p.contains({20, 1}));
}

TEST(Drawing, ImageViewContentModes) {
  struct Case {
    ContentMode mode;
    Rect expected;
  };
  const Size content{200, 100};
  const Rect bounds(0, 0, 320, 320);
  // Fit takes the smaller scale, 320 / 200 = 1.6, giving 320 x 160 with 80 left above and below.
  // Fill takes the larger, 320 / 100 = 3.2, giving 640 x 320 that starts at x = -160. The unscaled
  // modes only place the content: centred, it starts at (320 - 200) / 2 = 60 and (320 - 100) / 2 =
  // 110.
  const Case cases[] = {
      {ContentMode::ScaleToFill, Rect(0, 0, 320, 320)},   {ContentMode::ScaleAspectFit, Rect(0, 80, 320, 160)},
      {ContentMode::ScaleAspectFill, Rect(-160, 0, 640, 320)}, {ContentMode::Center, Rect(60, 110, 200, 100)},
      {ContentMode::TopLeft, Rect(0, 0, 200, 100)},       {ContentMode::BottomRight, Rect(120, 220, 200, 100)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(contentRectForMode(c.mode, content, bounds), c.expected) << static_cast<int>(c.mode);
  }
}
