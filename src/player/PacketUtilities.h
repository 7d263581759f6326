#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace yarvo {

// Big-endian numbers in the frames of the player protocol, read from and
// written into a byte buffer at a position. Reads past the end of the buffer
// count the missing bytes as 0; writes grow the buffer when they pass its end.
class PacketUtilities final {
 public:
  PacketUtilities() = delete;

  static uint16_t unpackN2(const std::string& buffer, size_t position);
  static uint32_t unpackN4(const std::string& buffer, size_t position);

  static void packN2(std::string& buffer, size_t position, uint16_t value);
  static void packN4(std::string& buffer, size_t position, uint32_t value);
  static void packN8(std::string& buffer, size_t position, uint64_t value);
};

}  // namespace yarvo
