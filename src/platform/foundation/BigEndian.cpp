/*
 * Converts between unsigned numbers and bytes, most significant first, whatever the byte order of
 * the host.
 */
#include "platform/foundation/BigEndian.h"

#include <algorithm>

namespace yarvo::platform {

uint64_t readBigEndian(std::string_view data, size_t position, size_t length) {
  length = std::min<size_t>(length, 8);
  uint64_t value = 0;
  for (size_t i = 0; i < length; ++i) {
    const size_t at = position + i;
    const uint8_t byte = at < data.size() ? static_cast<uint8_t>(data[at]) : 0;
    // Bytes 0x12 0x34 give 0x12, then 0x1200 | 0x34 = 0x1234.
    value = (value << 8) | byte;
  }
  return value;
}

void writeBigEndian(std::string& buffer, size_t position, uint64_t value, size_t length) {
  length = std::min<size_t>(length, 8);
  if (buffer.size() < position + length) buffer.resize(position + length, '\0');
  for (size_t i = 0; i < length; ++i) {
    // Fills from the last byte back: 0x12345 in two bytes stores 0x45, then 0x23, and drops the
    // rest.
    buffer[position + length - 1 - i] = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
}

}  // namespace yarvo::platform
