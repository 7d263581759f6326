/*
 * Grows by copying the filled bytes into a new block of at least twice the capacity, so many small
 * appends cost few copies. A pointer from grow() or data() holds only until a later grow() has to
 * reallocate. A moved-from buffer is empty with no capacity and can be filled again.
 */
#include "platform/audio/SampleBuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace yarvo::platform::audio {

SampleBuffer::SampleBuffer(SampleBuffer&& other) noexcept
    : m_data(std::move(other.m_data)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)) {}

SampleBuffer& SampleBuffer::operator=(SampleBuffer&& other) noexcept {
  m_data = std::move(other.m_data);
  m_size = std::exchange(other.m_size, 0);
  m_capacity = std::exchange(other.m_capacity, 0);
  return *this;
}

uint8_t* SampleBuffer::grow(size_t n) {
  const size_t needed = m_size + n;
  if (needed > m_capacity) {
    // With 4096 bytes full, grow(100) allocates 8192, while grow(10000) allocates exactly the
    // 14096 needed.
    const size_t capacity = std::max({needed, m_capacity * 2, size_t(4096)});
    auto bigger = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    if (m_size > 0) std::memcpy(bigger.get(), m_data.get(), m_size);
    m_data = std::move(bigger);
    m_capacity = capacity;
  }
  uint8_t* at = m_data.get() + m_size;
  m_size = needed;
  return at;
}

void SampleBuffer::append(const uint8_t* bytes, size_t n) {
  if (n == 0) return;
  std::memcpy(grow(n), bytes, n);
}

}  // namespace yarvo::platform::audio
