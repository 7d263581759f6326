/*
 * Serves two texts fixed by build macros, each built on first use and returned by reference.
 */
#include "platform/foundation/AppInfo.h"

namespace yarvo::platform {

const std::string& applicationVersion() {
  static const std::string version = YARVO_VERSION;
  return version;
}

const std::string& applicationBuildNumber() {
  static const std::string build = YARVO_BUILD_NUMBER;
  return build;
}

}  // namespace yarvo::platform
