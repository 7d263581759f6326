#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "platform/net/UdpSocket.h"
#include "server/discovery/PlayerProtoPacking.h"
#include "server/discovery/UdpNetwork.h"

namespace yarvo {

class UdapPlayerRegistry;

// Ports and subnets of UDAP: the defaults, unless the model context was
// given settings of this type as a parameter (tests give loopback).
struct UdapSettings {
  uint16_t port = 17784;  // where players listen, and answer
  UdpNetwork network{0, 17784};
};

// Player set-up over UDAP: every 17 s an advanced discovery is broadcast on
// every IPv4 subnet; each player that answers that it waits for a server is
// handed to the player registry and asked for its UUID; set-data packets
// tell a player which server to use. One per model context, on the main
// loop; main thread only.
class YVUDAP final : public platform::Trackable {
 public:
  static constexpr double kDiscoveryInterval = 17.0;

  // The singleton, made on first use with its socket open and no timer.
  static YVUDAP& sharedUDAP();

  // The registry that waiting players go to; without one, answers are
  // ignored. Kept for the singleton's life.
  void setPlayerRegistry(std::shared_ptr<UdapPlayerRegistry> registry);

  // Start-up and wake: when no discovery is pending, a new socket and a
  // discovery now.
  void callDiscoveryIfSuspended();
  // Suspend: stops the timer and closes the socket.
  void suspendUDAP();
  // One discovery; schedules the next.
  void callDiscovery();
  // Broadcasts the packet to every subnet on the UDAP port; send failures
  // are ignored.
  void sendPacket(const ByteBuffer& packet);

  // --- packets (all numbers big-endian) ---
  // Header to the UAP class (25 bytes), then data (the 2-byte method id and
  // the method data). No destination: broadcast flag 1 and six zero bytes;
  // a destination that is not a MAC text gives nothing, so a packet meant
  // for one player never goes to all.
  static std::optional<ByteBuffer> createUdap(const std::optional<std::string>& destinationMAC, uint16_t sequence,
                                              std::string_view data);
  static std::optional<ByteBuffer> createGetUUID(const std::optional<std::string>& destinationMAC, uint16_t sequence);
  static std::optional<ByteBuffer> createAdvancedDiscover(const std::optional<std::string>& destinationMAC,
                                                          uint16_t sequence);

  // Parameter name and value bytes, in the order they are sent.
  using SetDataParams = std::vector<std::pair<std::string, ByteBuffer>>;
  // The set-data request for one player. Only "server_address" and
  // "slimserver_address" may be set; a request naming any other parameter
  // gives nothing, as does an empty list. A value that is empty or longer
  // than its field is sent as zero bytes; a shorter one is padded with zeros.
  static std::optional<ByteBuffer> createSetData(const std::string& destinationMAC, uint16_t sequence,
                                                 const SetDataParams& params);

  // The parsed dictionary of a packet; every length is clipped to the
  // datagram, so malformed input gives a partial dictionary.
  static Value parseUdap(std::string_view packet);

  // Four bytes from a dotted text (each part's decimal value, low byte);
  // four zero bytes unless the text has exactly four parts.
  static ByteBuffer parseIP(std::string_view dotted);

  // The sequence number of the last discovery (kept by the model context).
  static uint16_t sequenceNumber();

  YVUDAP(const YVUDAP&) = delete;
  YVUDAP& operator=(const YVUDAP&) = delete;

 private:
  YVUDAP();
  void createSocket();
  void closeSocket();
  void handleDatagram(const platform::net::UdpSocket::Datagram& datagram);

  std::shared_ptr<UdapPlayerRegistry> m_registry;
  platform::net::UdpSocket m_socket;
};

}  // namespace yarvo
