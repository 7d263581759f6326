#include "player/PacketUtilities.h"

namespace yarvo {

namespace {

uint64_t unpack(const std::string& buffer, size_t position, size_t length) {
  uint64_t value = 0;
  for (size_t i = 0; i < length; ++i) {
    const size_t at = position + i;
    const uint8_t byte = at < buffer.size() ? static_cast<uint8_t>(buffer[at]) : 0;
    value = (value << 8) | byte;
  }
  return value;
}

void pack(std::string& buffer, size_t position, uint64_t value, size_t length) {
  if (buffer.size() < position + length) buffer.resize(position + length, '\0');
  for (size_t i = 0; i < length; ++i) {
    buffer[position + length - 1 - i] = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
}

}  // namespace

uint16_t PacketUtilities::unpackN2(const std::string& buffer, size_t position) {
  return static_cast<uint16_t>(unpack(buffer, position, 2));
}

uint32_t PacketUtilities::unpackN4(const std::string& buffer, size_t position) {
  return static_cast<uint32_t>(unpack(buffer, position, 4));
}

void PacketUtilities::packN2(std::string& buffer, size_t position, uint16_t value) {
  pack(buffer, position, value, 2);
}

void PacketUtilities::packN4(std::string& buffer, size_t position, uint32_t value) {
  pack(buffer, position, value, 4);
}

void PacketUtilities::packN8(std::string& buffer, size_t position, uint64_t value) {
  pack(buffer, position, value, 8);
}

}  // namespace yarvo
