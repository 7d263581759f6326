#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace yarvo::platform {

// A decoded picture (PNG, JPEG, GIF and the other formats the platform
// reads), immutable and shareable between threads. It keeps the bytes it
// was decoded from, so caches can store them as they came.
class Image final {
 public:
  // Nothing when the bytes are not a picture the platform can read.
  static std::shared_ptr<const Image> decode(std::string_view bytes);

  int width() const;
  int height() const;
  const std::string& encodedBytes() const { return m_bytes; }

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
