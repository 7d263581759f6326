#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace yarvo {

// The device's link-layer address and unique id as the player protocol's
// hello carries them. Class operations only; thread-safe.
class NetworkUtilities final {
 public:
  using MacBytes = std::array<uint8_t, 6>;
  using IdBytes = std::array<uint8_t, 16>;

  NetworkUtilities() = delete;

  // The adaptor name "en0" stands for the device's primary interface: its
  // address is the one the rest of the application takes as this device's
  // (platform::net::deviceMacAddress), a kept random local one where the
  // device has none.
  static constexpr const char* kPrimaryAdaptor = "en0";

  // The six address bytes of the adaptor; all zero for any other adaptor
  // name.
  static MacBytes getMacAddressForAdaptor(const std::string& adaptor);

  // The 16 bytes of the device's identifier (a UUID text made on first start);
  // an identifier that is not a UUID text yields the first 16 bytes of its
  // SHA-1 digest, fixed for the device all the same.
  static IdBytes getUUIDforDevicetoOutput();

  // The 16 id bytes as 32 lower-case hex digits.
  static std::string getUUIDAsString();

  // The primary adaptor's address, whatever the argument, as lower-case
  // "aa:bb:cc:dd:ee:ff".
  static std::string getMacAddressAsStringForAdaptor(const std::string& adaptor);

  // The 16 bytes of a "8-4-4-4-12" UUID text, or of its digest when the text
  // is not one.
  static IdBytes idBytesFromText(const std::string& text);
};

}  // namespace yarvo
