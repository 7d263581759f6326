/*
 * Builds the one-entry interface list by hand, without asking the system for its real interfaces.
 */
#include "support/LoopbackInterfaces.h"

namespace yarvo::test {

std::vector<platform::net::Ipv4InterfaceAddress> loopbackInterfaces() {
  platform::net::Ipv4InterfaceAddress lo;
  lo.interfaceName = "lo";
  lo.address = kLoopbackAddress;
  lo.netmask = 0xFFFFFFFF;
  lo.isLoopback = true;
  return {lo};
}

}  // namespace yarvo::test
