// One datagram answering the server discovery.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzInput.h"
#include "server/discovery/YVServerDiscoverer.h"

// Hands the whole input to parseReply as one datagram, first byte included; an empty one goes too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  yarvo::fuzz::quietLog();
  (void)yarvo::YVServerDiscoverer::parseReply(yarvo::fuzz::textOf(data, size));
  return 0;
}
