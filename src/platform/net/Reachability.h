#pragma once

#include <memory>
#include <string>

namespace yarvo::platform::net {

// What the network situation allows, without sending anything: whether a
// host can be reached over some interface, whether the device is on a
// local network and whether it has a way to the internet. There is no
// cellular data network on this platform. Any thread; the host test blocks
// while the name resolves.
class Reachability {
 public:
  virtual ~Reachability() = default;

  static std::shared_ptr<Reachability> shared();
  // Tests: replaces the shared monitor; null restores the system's.
  static void setSharedForTesting(std::shared_ptr<Reachability> reachability);

  // The host resolves and a route leads to it: loopback, an interface's
  // own subnet, or a default route.
  virtual bool isHostReachable(const std::string& host);
  // An interface other than loopback is up with an IPv4 address.
  virtual bool isOnLocalNetwork();
  // A default route exists.
  virtual bool hasInternetConnection();
  // Never: no cellular network here.
  bool isReachableViaCellular(const std::string&) const { return false; }
};

}  // namespace yarvo::platform::net
