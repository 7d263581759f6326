#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/net/MacAddress.h"

namespace yarvo {

// The one text form of a MAC address that the application compares by exact
// text: six lower-case, zero-padded hex pairs joined by ":"
// ("00:1a:2b:3c:4d:5e"), the form of player ids. Any text that MACData
// accepts (upper or lower case, parts without their leading zero) is turned
// into it; nothing for a text that is not a MAC address.
std::optional<std::string> canonicalMACText(std::string_view text);
// The canonical text of six bytes: their platform text (net::etherText) in
// the canonical form.
std::string macText(const platform::net::MacAddress& mac);

}  // namespace yarvo
