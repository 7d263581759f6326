#pragma once

#include <QDBusConnection>

#include <optional>
#include <string>

namespace yarvo::platform::desktop::detail {

// The session bus when the session announces one (DBUS_SESSION_BUS_ADDRESS,
// or the user bus socket in XDG_RUNTIME_DIR, which is then announced) and
// it answers; else nothing, and what goes without it is logged. Without an
// announced bus, asking the library for one would try to start a bus of its
// own through the display, which can hold the main thread up.
std::optional<QDBusConnection> sessionBus(const std::string& withoutIt);

}  // namespace yarvo::platform::desktop::detail
