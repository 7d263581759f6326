// The pictures of one run by link, and the links being loaded.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/foundation/Trackable.h"
#include "platform/net/Image.h"
#include "platform/net/URL.h"
#include "social/ImageCache.h"
#include "social/ImageLoadRequest.h"
#include "social/ImageLoadResult.h"

namespace yarvo {
namespace {

using platform::net::URL;

// A decoded picture of the given size (a BMP, which the platform reads).
std::shared_ptr<const platform::Image> picture(int width, int height) {
  // BMP rows are padded to a multiple of four bytes. A width of 3 needs 9 bytes and gets (9 + 3) /
  // 4 * 4 = 12; a width of 2 needs 6 and gets 8.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const int pixelBytes = rowBytes * height;
  std::string bmp = "BM";
  // BMP numbers are little-endian, so the lowest byte goes out first whatever the byte order of
  // the machine.
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&](uint16_t v) {
    bmp.push_back(static_cast<char>(v & 0xFF));
    bmp.push_back(static_cast<char>(v >> 8));
  };
  // The size of the whole file: a 14-byte file header, a 40-byte info header and the pixels. A 2x2
  // picture has 2 rows of 8 bytes, so 54 + 16 = 70.
  put32(54 + pixelBytes);
  put32(0);
  // The pixels start right after both headers, because a 24-bit BMP needs no palette.
  put32(54);
  put32(40);
  put32(width);
  put32(height);
  put16(1);
  // 24 bits per pixel, which is where the 3 bytes per pixel in rowBytes come from.
  put16(24);
  put32(0);
  put32(pixelBytes);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  bmp.append(pixelBytes, '\x7f');
  platform::Image::DecodeLimits limits;
  limits.keepBytes = false;
  auto image = platform::Image::decode(bmp, limits);
  // An ASSERT can't be used in a function that returns a value, so a failed decode is recorded
  // here and the null pointer still goes back to the caller.
  EXPECT_TRUE(image);
  return image;
}

URL link(int i) { return URL::parse("http://pics.example/" + std::to_string(i) + ".png"); }

TEST(ImageCache, PicturesByLinkAStoreReplaces) {
  ImageCache cache;
  EXPECT_FALSE(cache.getImage(link(1)));
  const auto first = picture(2, 2);
  const auto second = picture(3, 3);
  cache.putImage(link(1), first);
  EXPECT_EQ(cache.getImage(link(1)), first);
  EXPECT_EQ(cache.getImage(URL::parse("http://pics.example/1.png")), first);  // compared by value
  cache.putImage(link(1), second);
  EXPECT_EQ(cache.getImage(link(1)), second);
  EXPECT_EQ(cache.imageCount(), 1u);
  // Replacing a picture must also take the old one's bytes out of the total, so only the second
  // picture is counted.
  EXPECT_EQ(cache.imageBytes(), second->memoryBytes());
  // Storing null for a new link adds no entry.
  cache.putImage(link(2), nullptr);
  EXPECT_EQ(cache.imageCount(), 1u);
}

TEST(ImageCache, PendingLinks) {
  ImageCache cache;
  EXPECT_FALSE(cache.checkPendingLink(link(1)));
  cache.putPendingLink(link(1));
  EXPECT_TRUE(cache.checkPendingLink(link(1)));
  // A load that failed is no longer pending: the next request loads again.
  cache.removePendingLink(link(1));
  EXPECT_FALSE(cache.checkPendingLink(link(1)));
  cache.removePendingLink(link(7));  // not pending: nothing happens
  // Between the end of a load and its store a link is neither.
  cache.putPendingLink(link(2));
  cache.removePendingLink(link(2));
  EXPECT_FALSE(cache.checkPendingLink(link(2)));
  EXPECT_FALSE(cache.getImage(link(2)));
}

TEST(ImageCache, TheLeastRecentlyUsedGoBeyondItsBounds) {
  // The byte limit of 1 << 30 is far beyond these tiny pictures, so only the count of 3 can push
  // anything out.
  ImageCache byCount(3, 1 << 30);
  for (int i = 0; i < 3; ++i) byCount.putImage(link(i), picture(1, 1));
  EXPECT_TRUE(byCount.getImage(link(0)));  // used: now the newest
  // After the read above, the order from oldest to newest is 1, 2, 0, so this store moves out link
  // 1 and not link 0, which was stored first.
  byCount.putImage(link(3), picture(1, 1));
  EXPECT_EQ(byCount.imageCount(), 3u);
  EXPECT_TRUE(byCount.getImage(link(0)));
  EXPECT_FALSE(byCount.getImage(link(1)));
  EXPECT_TRUE(byCount.getImage(link(2)));
  EXPECT_TRUE(byCount.getImage(link(3)));

  const auto sample = picture(10, 10);
  const size_t each = sample->memoryBytes();
  // Room for two and a half pictures: two fit, and the third store has to move out the oldest,
  // link 0, although the count limit of 100 is far away.
  ImageCache byBytes(100, each * 2 + each / 2);
  byBytes.putImage(link(0), picture(10, 10));
  byBytes.putImage(link(1), picture(10, 10));
  byBytes.putImage(link(2), picture(10, 10));
  EXPECT_EQ(byBytes.imageCount(), 2u);
  EXPECT_FALSE(byBytes.getImage(link(0)));
  EXPECT_LE(byBytes.imageBytes(), each * 2 + each / 2);
  // A picture larger than the whole total is not kept, and moves nothing out.
  byBytes.putImage(link(9), picture(40, 40));
  EXPECT_FALSE(byBytes.getImage(link(9)));
  EXPECT_EQ(byBytes.imageCount(), 2u);
}

TEST(ImageCache, ALongTimelineStaysWithinItsBounds) {
  ImageCache cache(50, 1 << 30);
  const auto shared = picture(4, 4);
  for (int i = 0; i < 5000; ++i) cache.putImage(link(i), shared);
  EXPECT_EQ(cache.imageCount(), 50u);
  // All links share one picture object, yet its bytes count once for each entry and not once for
  // the object.
  EXPECT_EQ(cache.imageBytes(), 50 * shared->memoryBytes());
  EXPECT_TRUE(cache.getImage(link(4999)));
  // The last 50 stores are links 4950 to 4999, so 4949 is the newest link that had to go.
  EXPECT_FALSE(cache.getImage(link(4949)));
}

TEST(ImageCache, OperationsFromSeveralThreads) {
  // The limit of 1000 lies above the 800 pictures stored, so nothing is moved out and the final
  // count is exact.
  ImageCache cache(1000, 1 << 30);
  const auto shared = picture(2, 2);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The counter t is captured by value, since the loop changes it while the threads are already
    // running.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        // Each thread writes its own range, for example 2000 to 2199 for t = 2, which gives 4 *
        // 200 = 800 different links. The read at the end of the loop uses thread 0's range, so
        // threads also meet on the same links.
        const URL url = link(t * 1000 + i);
        cache.putPendingLink(url);
        cache.putImage(url, shared);
        cache.removePendingLink(url);
        (void)cache.getImage(link(i));
      }
    });
  }
  // The threads hold references to the cache and the picture, so they must end before the checks
  // below and before those locals go away.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(cache.imageCount(), 800u);
  for (int t = 0; t < 4; ++t) EXPECT_FALSE(cache.checkPendingLink(link(t * 1000)));
}

struct Screen : platform::Trackable, ImageLoaderCallbackProtocol {
  std::vector<std::shared_ptr<ImageLoadResult>> results;
  void getImageLoadResult(const std::shared_ptr<ImageLoadResult>& result) override { results.push_back(result); }
};

TEST(ImageLoadRequest, CarriesItsReceiverWeakly) {
  // Held by a unique_ptr so that the test can destroy the receiver while the request still lives.
  auto screen = std::make_unique<Screen>();
  ImageLoadRequest request(link(1), screen.get());
  // The address printed is that of the Trackable base. In a class with several bases, a base's
  // address may differ from the object's, so the expected text casts to that base before it casts
  // to void.
  EXPECT_EQ(request.description(),
            "{ImageLoadResult: link= http://pics.example/1.png, image= none, callback= " +
                platform::formatText("%p", static_cast<const void*>(static_cast<platform::Trackable*>(screen.get()))) +
                "}");
  auto result = std::make_shared<ImageLoadResult>(request.link(), picture(5, 3));
  EXPECT_EQ(result->description(), "{ImageLoadResult: link= http://pics.example/1.png, image= 5x3}");
  // The callback returns whether the receiver was still there to be called; here the result
  // arrives in the screen's list before the call returns.
  EXPECT_TRUE(request.callback()(result));
  ASSERT_EQ(screen->results.size(), 1u);
  EXPECT_EQ(screen->results[0]->image()->width(), 5);
  screen.reset();
  EXPECT_FALSE(request.callback()(result));  // gone: nothing is called
}

}  // namespace
}  // namespace yarvo
