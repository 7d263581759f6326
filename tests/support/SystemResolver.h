#pragma once

// Whether the system's resolver knows a host name, asked directly rather
// than through the code under test: a minimal root without /etc/hosts does
// not know even "localhost". Tests of name resolution skip there.

#include <netdb.h>
#include <sys/socket.h>

namespace yarvo::test {

inline bool systemResolves(const char* host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* result = nullptr;
  const bool known = getaddrinfo(host, nullptr, &hints, &result) == 0 && result;
  if (result) freeaddrinfo(result);
  return known;
}

inline constexpr char kNoLocalhost[] =
    "the system resolves no \"localhost\" (no /etc/hosts entry); name resolution cannot be tested here";

}  // namespace yarvo::test
