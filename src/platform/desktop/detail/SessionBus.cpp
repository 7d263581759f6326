#include "platform/desktop/detail/SessionBus.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace yarvo::platform::desktop::detail {

bool hasSessionBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  const std::string socket = std::string(runtime) + "/bus";
  std::error_code ec;
  if (!std::filesystem::is_socket(socket, ec)) return false;
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).c_str(), 0);
  return true;
}

}  // namespace yarvo::platform::desktop::detail
