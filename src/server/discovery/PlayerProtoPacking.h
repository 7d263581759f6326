#pragma once

// Big-endian packing of the binary player packets (UDAP, the player's UDAP
// connect command, the frames of the dormant player-protocol client):
// numbers of one to four bytes, UTF-8 texts, and MAC, IPv4 and UUID
// addresses. Buffers are byte strings; positions and lengths count
// bytes from the start. Nothing here reads past the end of a buffer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace yarvo {

using ByteBuffer = std::string;

// Unsigned big-endian number of length (1 to 4) bytes; bytes at or past the
// end count as 0.
uint32_t unpackNumberFromPosition(std::string_view data, size_t position, size_t length);
Value unpackNSNumberAsIntFromPosition(std::string_view data, size_t position, size_t length);
// The UTF-8 text of the range clipped to the buffer; nothing when invalid.
std::optional<std::string> unpackStringFromPosition(std::string_view data, size_t position, size_t length);
std::optional<std::string> unpackStringFromPosition(std::string_view data, size_t position);
// Lower-case hex pairs of the range clipped to the buffer.
std::string unpackHexStringFromPosition(std::string_view data, size_t position, size_t length);
std::string unpackHexStringFromPosition(std::string_view data, size_t position);

// A new buffer of length bytes holding the number's low bytes, big-endian.
ByteBuffer packNumber(uint32_t number, size_t length);
ByteBuffer& appendPackedNumber(ByteBuffer& buffer, uint32_t number, size_t length);
// The unsigned 32-bit value of a number value (a boolean counts 1 or 0, a
// real is truncated, a wider number keeps its low bits); 0 for anything else.
uint32_t unsignedValueOf(const Value& number);
// appendPackedNumber of the number value's unsigned value.
ByteBuffer& appendPackedNSNumberAsInt(ByteBuffer& buffer, const Value& number, size_t length);
// Appends the text's bytes, without terminator.
ByteBuffer& appendString(ByteBuffer& buffer, std::string_view text);

// "00:1A:2B:3C:4D:5E" from six bytes; nothing when fewer remain.
std::optional<std::string> stringWithMACData(std::string_view data, size_t position = 0);
// "192.168.1.20" from four bytes; nothing when fewer remain.
std::optional<std::string> stringWithIPData(std::string_view data, size_t position = 0);
// Upper-case hex pairs of the range (16 bytes by default); nothing when the
// range passes the end.
std::optional<std::string> stringWithUUIDData(std::string_view data, size_t position = 0, size_t length = 16);
// Six bytes from a text of six ":"-separated hex parts, each at most 255.
std::optional<ByteBuffer> MACData(std::string_view text);
// Sixteen bytes from the last 32 characters of a text, read as hex pairs;
// nothing when the text is shorter or a pair is not hex.
std::optional<ByteBuffer> UUIDData(std::string_view text);

// One item per entry of the dictionary, in its order: the key alone when
// the value is null, else the key, the key-value separator and the value's
// description; items joined by the item separator. Empty for anything but
// a dictionary.
std::string componentsJoinedByString(const Value& dictionary, std::string_view itemSeparator,
                                     std::string_view keyValueSeparator = ":");

// A millisecond tick count of the main scheduler's clock (the virtual one
// in tests), kept to its low 32 bits: the difference of two ticks, taken
// in 32 bits, is right across the wrap. Main thread.
uint32_t getTicks();

}  // namespace yarvo
