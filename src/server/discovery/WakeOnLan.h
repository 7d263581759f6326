#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Result.h"
#include "server/discovery/PlayerProtoPacking.h"
#include "server/discovery/UdpNetwork.h"

namespace yarvo {

// Wakes a sleeping server with the magic packet: six 0xFF bytes, then the
// MAC address sixteen times (102 bytes), sent by UDP to every IPv4 subnet
// broadcast address and to the server's own address. One socket per model
// context, made on first use and dropped after a failed send. Main thread
// only.
class WakeOnLan final {
 public:
  // Bits of a server's Wake-on-LAN flag word; other bits are kept as stored.
  static constexpr uint32_t kEnabled = 0x100;
  static constexpr uint32_t kOnRequestOnly = 0x10;
  static constexpr uint16_t kDefaultPort = 3483;

  // The packet for six MAC bytes; nothing for any other length.
  static std::optional<ByteBuffer> magicPacket(std::string_view macBytes);

  // Whether the flags allow a send: enabled, and not limited to explicit
  // requests unless forced.
  static bool flagsAllowSending(uint32_t useWOL, bool force);
  // The flags allow a send and the MAC text parses.
  static bool shouldSend(uint32_t useWOL, bool force, const std::optional<std::string>& wakeMAC);

  // Sends the packet when shouldSend allows it: to every subnet broadcast,
  // then to the server's address (skipped while unresolved, 0), on port.
  // Stops at the first failed send and drops the socket. A failure says
  // why no packet, or not every packet, went out.
  static Result<void> send(uint32_t useWOL, bool force, const std::optional<std::string>& wakeMAC,
                           uint32_t serverAddress, uint16_t port);

  // Where the socket binds and which subnets get the packet: the defaults,
  // unless the model context was given settings of this type as a
  // parameter (tests give loopback).
  struct Settings {
    UdpNetwork network;
  };

  WakeOnLan() = delete;
};

}  // namespace yarvo
