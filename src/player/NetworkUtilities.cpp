#include "player/NetworkUtilities.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/foundation/DeviceIdentity.h"
#include "platform/foundation/Sha1.h"
#include "platform/foundation/Text.h"

namespace yarvo {

namespace {

struct Interface {
  NetworkUtilities::MacBytes mac{};
  bool up = false;
  bool loopback = false;
};

bool isZero(const NetworkUtilities::MacBytes& mac) {
  return std::all_of(mac.begin(), mac.end(), [](uint8_t b) { return b == 0; });
}

// Every interface with an Ethernet-type link-layer address of non-zero
// length, by name; the last entry of a name wins.
std::map<std::string, Interface> ethernetInterfaces() {
  std::map<std::string, Interface> found;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return found;
  for (ifaddrs* it = list; it; it = it->ifa_next) {
    if (!it->ifa_addr || !it->ifa_name || it->ifa_addr->sa_family != AF_PACKET) continue;
    sockaddr_ll link{};
    std::memcpy(&link, it->ifa_addr, sizeof link);
    if (link.sll_hatype != ARPHRD_ETHER || link.sll_halen == 0) continue;
    Interface entry;
    std::memcpy(entry.mac.data(), link.sll_addr, std::min<size_t>(link.sll_halen, entry.mac.size()));
    entry.up = (it->ifa_flags & IFF_UP) != 0;
    entry.loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
    found[it->ifa_name] = entry;
  }
  freeifaddrs(list);
  return found;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

NetworkUtilities::MacBytes NetworkUtilities::getMacAddressForAdaptor(const std::string& adaptor) {
  const auto interfaces = ethernetInterfaces();
  if (adaptor != kPrimaryAdaptor) {
    auto it = interfaces.find(adaptor);
    return it == interfaces.end() ? MacBytes{} : it->second.mac;
  }
  for (const auto& [name, entry] : interfaces) {
    if (entry.up && !entry.loopback && !isZero(entry.mac)) return entry.mac;
  }
  return MacBytes{};
}

NetworkUtilities::IdBytes NetworkUtilities::idBytesFromText(const std::string& text) {
  IdBytes out{};
  std::string digits;
  bool uuidForm = text.size() == 36;
  for (size_t i = 0; uuidForm && i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash) {
      uuidForm = text[i] == '-';
    } else {
      uuidForm = hexDigit(text[i]) >= 0;
      digits.push_back(text[i]);
    }
  }
  if (uuidForm) {
    for (size_t i = 0; i < out.size(); ++i) {
      out[i] = static_cast<uint8_t>(hexDigit(digits[2 * i]) << 4 | hexDigit(digits[2 * i + 1]));
    }
    return out;
  }
  const auto digest = platform::sha1(text);
  std::copy_n(digest.begin(), out.size(), out.begin());
  return out;
}

NetworkUtilities::IdBytes NetworkUtilities::getUUIDforDevicetoOutput() {
  return idBytesFromText(platform::deviceIdentifier());
}

std::string NetworkUtilities::getUUIDAsString() {
  std::string out;
  for (uint8_t b : getUUIDforDevicetoOutput()) out += platform::formatText("%02x", b);
  return out;
}

std::string NetworkUtilities::getMacAddressAsStringForAdaptor(const std::string&) {
  const auto mac = getMacAddressForAdaptor(kPrimaryAdaptor);
  return platform::toLowerAscii(platform::formatText("%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1],
                                                     mac[2], mac[3], mac[4], mac[5]));
}

}  // namespace yarvo
