#pragma once

// Big-endian numbers in byte buffers, for the binary protocols. Reads count
// bytes at or past the end of the data as 0; writes at a position grow the
// buffer when they pass its end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace yarvo::platform {

// The unsigned number in length (at most 8) bytes from position.
uint64_t readBigEndian(std::string_view data, size_t position, size_t length);
// The number's low length (at most 8) bytes at position.
void writeBigEndian(std::string& buffer, size_t position, uint64_t value, size_t length);

}  // namespace yarvo::platform
