#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace yarvo::platform {

// SHA-1 digest (FIPS 180-4) of the bytes. Thread-safe.
std::array<uint8_t, 20> sha1(std::string_view bytes);

}  // namespace yarvo::platform
