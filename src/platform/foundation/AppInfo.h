#pragma once

#include <string>

namespace yarvo::platform {

// The application's version text, as it introduces itself to servers
// (request headers, the Bayeux handshake). Fixed at build time. Any thread.
const std::string& applicationVersion();

}  // namespace yarvo::platform
