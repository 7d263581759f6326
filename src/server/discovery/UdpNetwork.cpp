#include "server/discovery/UdpNetwork.h"

#include <string>

#include "platform/foundation/Log.h"

namespace yarvo {

Result<void> UdpNetwork::open(platform::net::UdpSocket& socket, const char* context) const {
  std::string why;
  if (socket.open(bindAddress, localPort, &why)) return Result<void>::success();
  if (localPort != 0 && socket.open(bindAddress, 0, &why)) return Result<void>::success();
  Failure failure{"cannot open UDP socket: " + why};
  platform::logLine(std::string(context) + ": " + failure.reason);
  return failure;
}

std::vector<platform::net::Ipv4InterfaceAddress> UdpNetwork::currentInterfaces() const {
  return interfaces ? interfaces() : std::vector<platform::net::Ipv4InterfaceAddress>{};
}

}  // namespace yarvo
