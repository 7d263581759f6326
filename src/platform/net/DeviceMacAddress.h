#pragma once

#include <optional>

#include "platform/net/MacAddress.h"

namespace yarvo::platform {
class AppStateStore;
}

namespace yarvo::platform::net {

// The address that names this device to a music server, as a player (the
// player protocol's hello) and on the streaming connection: the primary
// interface's link-layer address, or, where the device has none (loopback
// only, some containers), a random locally administered address made once
// and kept in the app-state store, so that two such machines are two players.
// Never all zero. Any thread.
MacAddress deviceMacAddress();

// The choice deviceMacAddress() makes: the hardware address when there is one
// that is not all zero, else the one kept in the store, else a new random
// one, which is kept there (and written at once).
MacAddress chooseDeviceMacAddress(const std::optional<MacAddress>& hardware, AppStateStore& store);

// The app-state key of the kept address ("02:1a:..." text).
inline constexpr const char* kDeviceMacAddressKey = "YarvoDeviceMAC";

}  // namespace yarvo::platform::net
