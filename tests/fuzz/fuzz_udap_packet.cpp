// One UDAP datagram from a player on the network.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzInput.h"
#include "server/discovery/YVUDAP.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  yarvo::fuzz::quietLog();
  const yarvo::Value packet = yarvo::YVUDAP::parseUdap(yarvo::fuzz::textOf(data, size));
  (void)packet.dump();
  return 0;
}
