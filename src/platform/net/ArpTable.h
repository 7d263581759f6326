#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/MacAddress.h"

namespace yarvo::platform::net {

// The device's ARP table: the IPv4 neighbours it has talked to with their
// link-layer addresses.
struct ArpEntry {
  uint32_t address = 0;  // host byte order
  MacAddress mac{};
  std::string device;
};

class ArpTable {
 public:
  // The complete entries of the table ("/proc/net/arp"); empty when it
  // cannot be read. Any thread.
  static std::vector<ArpEntry> read();
  // Parses the table's text; lines that do not parse, and incomplete
  // entries (no link-layer address yet), are skipped.
  static std::vector<ArpEntry> parse(const std::string& text);
  // Tests: reads another file instead; empty restores the system's.
  static void setPathForTesting(const std::string& path);
};

}  // namespace yarvo::platform::net
