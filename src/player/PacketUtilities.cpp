/*
 * Reads and writes unsigned integers of fixed width at a byte position in a string buffer, most
 * significant byte first, through the platform's big-endian helpers.
 */
#include "player/PacketUtilities.h"

#include "platform/foundation/BigEndian.h"

namespace yarvo {

using platform::readBigEndian;
using platform::writeBigEndian;

uint16_t PacketUtilities::unpackN2(const std::string& buffer, size_t position) {
  return static_cast<uint16_t>(readBigEndian(buffer, position, 2));
}

uint32_t PacketUtilities::unpackN4(const std::string& buffer, size_t position) {
  return static_cast<uint32_t>(readBigEndian(buffer, position, 4));
}

// Packing 0x1234 puts 0x12 at position and 0x34 after it.
void PacketUtilities::packN2(std::string& buffer, size_t position, uint16_t value) {
  writeBigEndian(buffer, position, value, 2);
}

void PacketUtilities::packN4(std::string& buffer, size_t position, uint32_t value) {
  writeBigEndian(buffer, position, value, 4);
}

void PacketUtilities::packN8(std::string& buffer, size_t position, uint64_t value) {
  writeBigEndian(buffer, position, value, 8);
}

}  // namespace yarvo
