#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Trackable.h"
#include "platform/net/NetworkInterfaces.h"
#include "platform/net/UdpSocket.h"
#include "server/discovery/UdpNetwork.h"

namespace yarvo {

class ServerDiscoveryDelegate;

struct ServerDiscovererSettings {
  uint16_t port = 3483;  // where servers listen for the request
  UdpNetwork network;
};

// Finds music servers on the local network: broadcasts the 18-byte request
// on every IPv4 subnet, hands each valid answer to the delegate, and repeats
// on a one-shot timer, 2, 3, 4, 5, 6 s apart and then every 6 s while the
// current server is not connected, every 29 s while it is. Remembers the
// local subnet for isOnSubnet. Main thread only.
class YVServerDiscoverer final : public platform::Trackable {
 public:
  // Makes the socket and runs a pass at once. The delegate is kept for the
  // discoverer's life.
  explicit YVServerDiscoverer(std::shared_ptr<ServerDiscoveryDelegate> delegate,
                              ServerDiscovererSettings settings = {});
  ~YVServerDiscoverer() override;

  // One discovery pass; schedules the next.
  void call();
  // Wake: stops the timer, makes a new socket and runs a pass at once.
  void callIfSuspended();
  // Suspend: stops the timer and closes the socket.
  void cancel();

  // Whether the URL's host is on the remembered local subnet: never while
  // none is remembered; always for a host ending in ".local"; otherwise
  // only a dotted IPv4 host whose network part matches.
  static bool isOnSubnet(const std::string& urlText);
  static bool isOnSubnetOf(const std::string& urlText,
                           const std::optional<platform::net::Ipv4InterfaceAddress>& subnet);
  // The subnet remembered by the passes (kept by the model context across
  // cancel and wake); nothing until a pass has sent to a subnet broadcast
  // address.
  static std::optional<platform::net::Ipv4InterfaceAddress> localSubnet();

  // The device's own IPv4 address in dotted form (primary interface);
  // nothing, logged, when there is none.
  static std::optional<std::string> localIPAddress();

  // The interval before the next pass, in seconds (kept by the model
  // context).
  static double passInterval();

  // The request datagram.
  static std::string discoveryRequest();

  struct Reply {
    std::optional<std::string> name;  // nothing when the reply's name is empty
    uint16_t port = 0;
  };
  // A well-formed reply: "E", the name field, the port field, each within
  // the datagram; a name of valid UTF-8; a port of decimal digits only,
  // 1 to 65535. Nothing for anything else.
  static std::optional<Reply> parseReply(std::string_view datagram);

  YVServerDiscoverer(const YVServerDiscoverer&) = delete;
  YVServerDiscoverer& operator=(const YVServerDiscoverer&) = delete;

 private:
  void createSocket();
  void closeSocket();
  void handleDatagram(const platform::net::UdpSocket::Datagram& datagram);

  std::shared_ptr<ServerDiscoveryDelegate> m_delegate;
  ServerDiscovererSettings m_settings;
  platform::net::UdpSocket m_socket;
};

}  // namespace yarvo
