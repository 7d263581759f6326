/*
 * Opens UDP sockets on the configured address and port, and lists interfaces through an optional
 * callback.
 */
#include "server/UdpNetwork.h"

#include <string>

#include "platform/foundation/Log.h"

namespace yarvo {

bool UdpNetwork::open(platform::net::UdpSocket& socket, const char* context) const {
  std::string why;
  if (socket.open(bindAddress, localPort, &why)) return true;
  // Port 0 lets the system pick a free port; when localPort is already 0, a retry would only
  // repeat the first attempt.
  if (localPort != 0 && socket.open(bindAddress, 0, &why)) return true;
  platform::logLine(std::string(context) + ": cannot open UDP socket: " + why);
  return false;
}

std::vector<platform::net::Ipv4InterfaceAddress> UdpNetwork::currentInterfaces() const {
  return interfaces ? interfaces() : std::vector<platform::net::Ipv4InterfaceAddress>{};
}

}  // namespace yarvo
