#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace yarvo::platform::net {

using MacAddress = std::array<uint8_t, 6>;

// The six bytes in lower-case hex separated by ":", without leading zeros
// in a group ("0:1b:2c:3d:4e:5f"), as the standard ether_ntoa writes it.
std::string etherText(const MacAddress& mac);

// Reads six hex groups separated by ":" ("0:1b:2c:3d:4e:5f" or
// "00:1B:2C:3D:4E:5F"); false, leaving mac alone, for any other text.
bool parseMacText(const std::string& text, MacAddress& mac);

}  // namespace yarvo::platform::net
