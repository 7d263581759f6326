/*
 * Turns a host into an IPv4 address, asking getaddrinfo only for text that parseIPv4 does not read
 * as an address.
 */
#include "platform/net/HostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace yarvo::platform::net {

std::optional<uint32_t> resolveIPv4(const std::string& host) {
  if (host.empty()) return std::nullopt;
  if (auto numeric = parseIPv4(host)) return numeric;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  std::optional<uint32_t> result;
  for (addrinfo* ai = found; ai; ai = ai->ai_next) {
    if (ai->ai_family == AF_INET && ai->ai_addr) {
      result = ntohl(reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr.s_addr);
      break;
    }
  }
  freeaddrinfo(found);
  return result;
}

}  // namespace yarvo::platform::net
