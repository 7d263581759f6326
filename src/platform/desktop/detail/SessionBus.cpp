/*
 * Hands out the session bus only after the environment names one or the runtime folder holds its
 * socket.
 */
#include "platform/desktop/detail/SessionBus.h"

#include <cstdlib>
#include <filesystem>

#include "platform/foundation/Log.h"

namespace yarvo::platform::desktop::detail {

namespace {

bool announced() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  // With XDG_RUNTIME_DIR as /run/user/1000 the address becomes unix:path=/run/user/1000/bus.
  const std::string socket = std::string(runtime) + "/bus";
  std::error_code ec;
  // The error code form answers false for a missing path instead of throwing.
  if (!std::filesystem::is_socket(socket, ec)) return false;
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).c_str(), 0);
  return true;
}

}  // namespace

std::optional<QDBusConnection> sessionBus(const std::string& withoutIt) {
  if (announced()) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) return bus;
  }
  logLine("No session bus: " + withoutIt);
  return std::nullopt;
}

}  // namespace yarvo::platform::desktop::detail
