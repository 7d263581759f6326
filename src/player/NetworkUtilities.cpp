/*
 * Supplies the device's link-layer address and its 16-byte id, as raw bytes and as lower-case hex
 * text. The text forms are built from the byte forms, so the two agree, and nothing is kept here
 * between calls.
 */
#include "player/NetworkUtilities.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/foundation/DeviceIdentity.h"
#include "platform/foundation/Sha1.h"
#include "platform/foundation/Text.h"
#include "platform/net/DeviceMacAddress.h"

namespace yarvo {

NetworkUtilities::MacBytes NetworkUtilities::getMacAddressForAdaptor(const std::string& adaptor) {
  if (adaptor != kPrimaryAdaptor) return MacBytes{};
  return platform::net::deviceMacAddress();
}

NetworkUtilities::IdBytes NetworkUtilities::idBytesFromText(const std::string& text) {
  IdBytes out{};
  std::string digits;
  bool uuidForm = text.size() == 36;
  for (size_t i = 0; uuidForm && i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // The cast matters: isxdigit is undefined for a negative char, which a non-ASCII byte can be.
    uuidForm = dash ? text[i] == '-' : std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
    if (!dash) digits.push_back(text[i]);
  }
  if (uuidForm) {
    // Here digits holds exactly 32 hex digits, two per byte, so no conversion can fail: "3f"
    // becomes 0x3f.
    for (size_t i = 0; i < out.size(); ++i) {
      std::from_chars(digits.data() + 2 * i, digits.data() + 2 * i + 2, out[i], 16);
    }
    return out;
  }
  const auto digest = platform::sha1(text);
  // SHA-1 gives 20 bytes; the last four are dropped.
  std::copy_n(digest.begin(), out.size(), out.begin());
  return out;
}

NetworkUtilities::IdBytes NetworkUtilities::getUUIDforDevicetoOutput() {
  return idBytesFromText(platform::deviceIdentifier());
}

std::string NetworkUtilities::getUUIDAsString() {
  std::string out;
  // Two digits with a leading zero keep the length at 32: 0x0a gives "0a".
  for (uint8_t b : getUUIDforDevicetoOutput()) out += platform::formatText("%02x", b);
  return out;
}

std::string NetworkUtilities::getMacAddressAsStringForAdaptor(const std::string&) {
  const auto mac = getMacAddressForAdaptor(kPrimaryAdaptor);
  return platform::toLowerAscii(platform::formatText("%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1],
                                                     mac[2], mac[3], mac[4], mac[5]));
}

}  // namespace yarvo
