#include "platform/net/HostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace yarvo::platform::net {

std::optional<uint32_t> parseIPv4(std::string_view text) {
  if (text.empty() || text.size() > 15) return std::nullopt;
  const std::string copy(text);
  in_addr addr{};
  if (inet_pton(AF_INET, copy.c_str(), &addr) != 1) return std::nullopt;
  return addr.s_addr;
}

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
      result = reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr.s_addr;
      break;
    }
  }
  freeaddrinfo(found);
  return result;
}

std::string ipv4Text(uint32_t address) {
  in_addr addr{};
  addr.s_addr = address;
  char buffer[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &addr, buffer, sizeof buffer);
  return buffer;
}

bool isLoopbackIPv4(uint32_t address) { return (ntohl(address) >> 24) == 127; }

}  // namespace yarvo::platform::net
