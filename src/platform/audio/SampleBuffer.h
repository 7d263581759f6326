#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace yarvo::platform::audio {

// A growing run of sample bytes that decoders append to. Unlike a
// std::vector<uint8_t> it leaves the bytes it grows by uninitialised: a
// decoder writes them at once, and zeroing them first would cost about as
// much as the conversion. It keeps its memory when cleared, so a buffer
// reused for each packet allocates nothing once it is large enough. One
// thread at a time.
class SampleBuffer final {
 public:
  SampleBuffer() = default;
  SampleBuffer(SampleBuffer&& other) noexcept;
  SampleBuffer& operator=(SampleBuffer&& other) noexcept;
  SampleBuffer(const SampleBuffer&) = delete;
  SampleBuffer& operator=(const SampleBuffer&) = delete;

  const uint8_t* data() const { return m_data.get(); }
  uint8_t* data() { return m_data.get(); }
  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }

  // Adds n bytes at the end and answers where they start; their content is
  // unspecified until the caller writes it.
  uint8_t* grow(size_t n);
  // Drops bytes from the end: the size becomes n (no more than size()).
  void truncate(size_t n) {
    if (n < m_size) m_size = n;
  }
  void clear() { m_size = 0; }
  void append(const uint8_t* bytes, size_t n);

 private:
  std::unique_ptr<uint8_t[]> m_data;
  size_t m_size = 0;
  size_t m_capacity = 0;
};

}  // namespace yarvo::platform::audio
