#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace yarvo::platform::net {

using MacAddress = std::array<uint8_t, 6>;

// The six bytes in lower-case hex separated by ":", without leading zeros
// in a group ("0:1b:2c:3d:4e:5f"), as the standard ether_ntoa writes it.
std::string etherText(const MacAddress& mac);

}  // namespace yarvo::platform::net
