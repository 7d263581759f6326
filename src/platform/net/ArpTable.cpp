#include "platform/net/ArpTable.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/net/HostResolver.h"

namespace yarvo::platform::net {

namespace {

std::mutex& pathMutex() {
  static std::mutex m;
  return m;
}

std::string& pathSlot() {
  static std::string path;
  return path;
}

}  // namespace

std::vector<ArpEntry> ArpTable::parse(const std::string& text) {
  std::vector<ArpEntry> entries;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // IP address, HW type, Flags, HW address, Mask, Device
    std::istringstream fields(line);
    std::string ip, type, flags, hw, mask, device;
    if (!(fields >> ip >> type >> flags >> hw >> mask >> device)) continue;
    auto address = parseIPv4(ip);
    if (!address) continue;  // also the heading line
    const unsigned long flagBits = std::strtoul(flags.c_str(), nullptr, 16);
    constexpr unsigned long kComplete = 0x2;
    ArpEntry entry;
    if (!(flagBits & kComplete) || !parseMacText(hw, entry.mac)) continue;
    entry.address = *address;
    entry.device = device;
    entries.push_back(entry);
  }
  return entries;
}

std::vector<ArpEntry> ArpTable::read() {
  std::string path;
  {
    std::lock_guard lock(pathMutex());
    path = pathSlot().empty() ? "/proc/net/arp" : pathSlot();
  }
  std::ifstream file(path);
  if (!file) return {};
  std::ostringstream text;
  text << file.rdbuf();
  return parse(text.str());
}

void ArpTable::setPathForTesting(const std::string& path) {
  std::lock_guard lock(pathMutex());
  pathSlot() = path;
}

}  // namespace yarvo::platform::net
