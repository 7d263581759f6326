#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace yarvo::platform {

// A decoded picture (PNG, JPEG, GIF and the other formats the platform
// reads), immutable and shareable between threads. It is decoded once, into
// the form the UI layer draws (platform::ui::Image shares its pixels), and
// keeps the bytes it was decoded from unless told not to, so that caches can
// store them as they came.
class Image final {
 public:
  // Bounds of one decoding. Any thread.
  struct DecodeLimits {
    // Pictures with more pixels than this are refused before they are
    // decoded: broken or hostile bytes must not make the process allocate
    // gigabytes.
    int64_t maxPixels = kMaxPixels;
    // When both are above 0, a larger picture is scaled down to fit into
    // this many pixels (keeping its proportions); a smaller one stays.
    int fitWidth = 0;
    int fitHeight = 0;
    // Keep the bytes (encodedBytes); a cache of many thumbnails keeps only
    // their pixels.
    bool keepBytes = true;
  };
  static constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;

  // Nothing when the bytes are not a picture the platform can read, or one
  // beyond the limits.
  static std::shared_ptr<const Image> decode(std::string_view bytes);
  static std::shared_ptr<const Image> decode(std::string_view bytes, const DecodeLimits& limits);

  int width() const;
  int height() const;
  // Empty when the decoding did not keep them.
  const std::string& encodedBytes() const { return m_bytes; }
  // Memory the image holds: its pixels and its kept bytes.
  size_t memoryBytes() const;
  // The bytes of the pixels alone (width x height x 4).
  size_t pixelBytes() const;

  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  struct Pixels;
  // The decoded form, for the platform's drawing code.
  const Pixels& pixels() const { return *m_pixels; }

 private:
  Image(std::string bytes, std::unique_ptr<Pixels> pixels);
  std::string m_bytes;
  std::unique_ptr<Pixels> m_pixels;
};

}  // namespace yarvo::platform
