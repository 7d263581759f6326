#pragma once

#include <string>

namespace yarvo::platform::ui {

// The device the application runs on, as the screens ask about it: a phone,
// or a tablet when YARVO_DEVICE=tablet, running this platform stand-in.
// The queries that answer once are decided on their first call and keep
// that answer for the process. Thread-safe.
class Device {
 public:
  // "Phone" or "Tablet".
  static std::string model();
  // The platform level this stand-in offers: multitasking, background
  // tasks and high-resolution images are all there.
  static std::string systemVersion();
  // The desktop system the application runs on, as it names itself, with
  // its kernel ("Debian GNU/Linux 12 (bookworm), linux 6.1.0"); for
  // support mails.
  static std::string systemName();

  // The model text begins with "Tablet"; cached.
  static bool isPad();
  // The model text begins with "Phone"; cached.
  static bool isPhone();
  // The system version is not lower than "4"; cached.
  static bool isOS4();
  // The system version is not lower than the given one; asked anew each
  // time.
  static bool isMinVersion(const std::string& version);

  Device() = delete;
};

}  // namespace yarvo::platform::ui
