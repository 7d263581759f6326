/*
 * Checks that an image decoded by the platform layer can be handed to the UI without changing its
 * pixels. A two-colour picture is drawn and encoded as PNG and as JPEG, and each encoding then
 * reaches a UI image by two routes that are compared.
 */
#include <gtest/gtest.h>

#include "platform/net/Image.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"

using namespace yarvo;
using namespace yarvo::platform::ui;

TEST(DecodedImage, ThePixelsOfTheNetworkDecodeServeTheUi) {
  const Image drawn = Image::render({40, 30}, 1, [](DrawContext& ctx) {
    ctx.setFillColor(Color::rgb255(200, 40, 10));
    ctx.fillRect(Rect(0, 0, 20, 30));
    ctx.setFillColor(Color::rgb255(10, 40, 200));
    ctx.fillRect(Rect(20, 0, 20, 30));
  });
  for (const std::string& bytes : {drawn.pngData(), drawn.jpegData(95)}) {
    const auto decoded = platform::Image::decode(bytes);
    ASSERT_TRUE(decoded);
    const Image shared = imageFromDecoded(decoded, 2);
    const Image again = Image::fromData(bytes, 2);
    ASSERT_FALSE(shared.isNull());
    EXPECT_EQ(shared.pixelWidth(), 40);
    EXPECT_EQ(shared.pixelHeight(), 30);
    EXPECT_EQ(shared.size().width, 20) << "two pixels a point";
    // One sample lies well inside each colour, away from the seam at x = 20. Both routes read the
    // same bytes, so they must agree exactly even where JPEG has altered the drawn colour.
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{35, 25}}) {
      EXPECT_EQ(shared.pixel(x, y).argb32(), again.pixel(x, y).argb32());
    }
  }
}
