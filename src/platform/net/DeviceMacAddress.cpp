#include "platform/net/DeviceMacAddress.h"

#include <algorithm>
#include <mutex>
#include <random>

#include "platform/foundation/AppStateStore.h"
#include "platform/foundation/Log.h"
#include "platform/net/NetworkInterfaces.h"

namespace yarvo::platform::net {

namespace {

bool allZero(const MacAddress& mac) {
  return std::all_of(mac.begin(), mac.end(), [](uint8_t b) { return b == 0; });
}

// A unicast address with the locally administered bit set: it cannot clash
// with any maker's hardware address.
MacAddress randomLocalAddress() {
  std::random_device device;
  std::mt19937 rng(device());
  std::uniform_int_distribution<int> byte(0, 255);
  MacAddress mac;
  for (auto& b : mac) b = static_cast<uint8_t>(byte(rng));
  mac[0] = static_cast<uint8_t>((mac[0] & 0xFC) | 0x02);
  return mac;
}

}  // namespace

MacAddress chooseDeviceMacAddress(const std::optional<MacAddress>& hardware, AppStateStore& store) {
  if (hardware && !allZero(*hardware)) return *hardware;
  // One address per installation, even when two threads ask at once.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  if (auto kept = store.stored(kDeviceMacAddressKey); kept && kept->is_string()) {
    MacAddress mac{};
    if (parseMacText(kept->get<std::string>(), mac) && !allZero(mac)) return mac;
  }
  const MacAddress fresh = randomLocalAddress();
  store.set(kDeviceMacAddressKey, etherText(fresh));
  std::string why;
  if (!store.flush(&why)) logLine("The device address could not be stored: " + why);
  return fresh;
}

MacAddress deviceMacAddress() { return chooseDeviceMacAddress(primaryLinkLayerAddress(), AppStateStore::standard()); }

}  // namespace yarvo::platform::net
