/*
 * Judges reachability from name resolution, interface addresses and routes, behind one shared
 * instance guarded by a mutex.
 */
#include "platform/net/Reachability.h"

#include <mutex>

#include "platform/net/HostResolver.h"
#include "platform/net/NetworkInterfaces.h"

namespace yarvo::platform::net {

namespace {

std::mutex& slotMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<Reachability>& slot() {
  static std::shared_ptr<Reachability> s;
  return s;
}

}  // namespace

std::shared_ptr<Reachability> Reachability::shared() {
  std::lock_guard lock(slotMutex());
  // Created on first use, and again after setSharedForTesting() has stored null.
  if (!slot()) slot() = std::make_shared<Reachability>();
  return slot();
}

void Reachability::setSharedForTesting(std::shared_ptr<Reachability> reachability) {
  std::lock_guard lock(slotMutex());
  slot() = std::move(reachability);
}

bool Reachability::isHostReachable(const std::string& host) {
  // The steps below work on an IPv4 address, so the IPv6 loopback is answered first.
  if (host == "::1") return true;
  const auto address = resolveIPv4(host);
  if (!address) return false;
  if (isLoopbackIPv4(*address)) return true;
  for (const auto& entry : ipv4Interfaces()) {
    if (!entry.isLoopback && (*address & entry.netmask) == entry.network()) return true;
  }
  return hasDefaultRoute();
}

bool Reachability::isOnLocalNetwork() {
  for (const auto& entry : ipv4Interfaces()) {
    if (!entry.isLoopback) return true;
  }
  return false;
}

bool Reachability::hasInternetConnection() { return hasDefaultRoute(); }

}  // namespace yarvo::platform::net
