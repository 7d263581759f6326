#include "platform/foundation/AppInfo.h"

namespace yarvo::platform {

const std::string& applicationVersion() {
  static const std::string version = YARVO_VERSION;
  return version;
}

}  // namespace yarvo::platform
