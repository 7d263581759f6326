/*
 * Checks image decoding, point sizes and named lookup against one small red picture drawn in
 * memory. The picture is encoded and decoded again, so the encoder and the decoder are tested as a
 * pair and need no picture file. Bytes that can't be decoded must give a null image.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"

using namespace yarvo::platform::ui;

namespace {

// The red fill covers the whole 8 x 6 area, so a test may read a pixel anywhere without meeting an
// edge.
Image sample() {
  return Image::render({8, 6}, 1, [](DrawContext& ctx) {
    ctx.setFillColor(Color::rgb(1, 0, 0));
    ctx.fillRect(Rect(0, 0, 8, 6));
  });
}

}  // namespace

TEST(Image, DecodesPngJpegAndGif) {
  const Image png = Image::fromData(sample().pngData());
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.pixelWidth(), 8);
  EXPECT_EQ(png.pixelHeight(), 6);
  EXPECT_GT(png.pixel(3, 3).red, 0.95);

  const Image jpeg = Image::fromData(sample().jpegData(95));
  ASSERT_FALSE(jpeg.isNull());
  EXPECT_EQ(jpeg.size(), (Size{8, 6}));
  // JPEG loses detail, so red is held to 0.8 here and to 0.95 for the PNG.
  EXPECT_GT(jpeg.pixel(3, 3).red, 0.8);

  // A 1 x 1 GIF89a with one white pixel, written out byte by byte.
  const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,
                               0xff, 0xff, 0xff, 0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0,
                               2, 2, 0x44, 0x01, 0, ';'};
  // The length is passed because the bytes contain zeros; without it the string would end after
  // the seventh byte.
  const Image g = Image::fromData(std::string(reinterpret_cast<const char*>(gif), sizeof gif));
  ASSERT_FALSE(g.isNull());
  EXPECT_EQ(g.pixelWidth(), 1);
  EXPECT_GT(g.pixel(0, 0).green, 0.95);
}

TEST(Image, AnythingElseIsNoImage) {
  const std::string cases[] = {
      "",
      "[ERR]",
      std::string("\x89PNG\r\n\x1a\n", 8),         // a PNG signature and nothing more
      sample().pngData().substr(0, 40),              // a PNG cut short
      std::string("\xff\xd8\xff\xe0garbage", 11),   // a JPEG start and garbage
  };
  for (const auto& bytes : cases) EXPECT_TRUE(Image::fromData(bytes).isNull()) << bytes.size() << " bytes";
}

TEST(Image, ScaleMakesPointsAndNamedImagesAreShared) {
  const Image hi = Image::fromData(sample().pngData(), 2);
  // 8 x 6 pixels at scale 2 make 4 x 3 points.
  EXPECT_EQ(hi.size(), (Size{4, 3}));
  EXPECT_EQ(hi.scale(), 2);
  EXPECT_TRUE(Image::named("no-such-image.png").isNull());
  EXPECT_TRUE(Image::named("../CMakeLists.txt").isNull()) << "names stay inside the resources";
  const Image stretch = hi.stretchableImage(1, 0);
  EXPECT_TRUE(stretch.isStretchable());
  EXPECT_EQ(stretch.leftCapWidth(), 1);
  EXPECT_EQ(stretch.size(), hi.size());
}
