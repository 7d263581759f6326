#pragma once

namespace yarvo::platform::desktop::detail {

// Whether the session announces a bus (DBUS_SESSION_BUS_ADDRESS, or the
// user bus socket in XDG_RUNTIME_DIR, which is then announced). Without
// one, asking the library for the session bus would try to start a bus
// of its own through the display, which can hold the main thread up.
bool hasSessionBus();

}  // namespace yarvo::platform::desktop::detail
