#pragma once

#include <string>

namespace yarvo::platform {

// The identifier of this installation: a random UUID ("8-4-4-4-12" upper-case
// hex) made on first start and kept in the app-state store, never derived
// from hardware. Thread-safe.
std::string deviceIdentifier();

// The name of this device as its user knows it (the machine's host name);
// "Yarvo" when it has none. Any thread.
std::string deviceName();

// A new random UUID text in the same form.
std::string makeUuidText();

}  // namespace yarvo::platform
