#pragma once

#include <string>

namespace yarvo::platform {

// The application's version text, as it introduces itself to servers
// (request headers, the Bayeux handshake). Fixed at build time. Any thread.
const std::string& applicationVersion();

// The build number, set when the build is configured (YARVO_BUILD_NUMBER;
// by default the number of commits of the source tree, "0" outside a
// git checkout). Any thread.
const std::string& applicationBuildNumber();

}  // namespace yarvo::platform
