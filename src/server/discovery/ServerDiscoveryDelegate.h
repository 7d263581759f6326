#pragma once

#include <optional>
#include <string>

namespace yarvo {

// What the server discovery needs of the server registry. The registry
// implements it over its class operations; the discoverer calls it on the
// main thread only.
class ServerDiscoveryDelegate {
 public:
  virtual ~ServerDiscoveryDelegate() = default;

  // A server answered the broadcast: register it (or find it again) by its
  // base URL "http://a.b.c.d:port" and the name it gave, if any; the
  // registry decides whether it becomes current.
  virtual void serverAnswered(const std::string& urlText, const std::optional<std::string>& name) = 0;

  // Start of every pass: each registered server sends its Wake-on-LAN packet
  // without force.
  virtual void wakeServers() = 0;

  // Whether the current server's streaming connection is connected; picks
  // the slow re-send interval.
  virtual bool currentServerConnected() = 0;
};

}  // namespace yarvo
