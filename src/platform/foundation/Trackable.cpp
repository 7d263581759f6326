/*
 * Keeps one static token alive, so guards made from it stay lockable.
 */
#include "platform/foundation/Trackable.h"

namespace yarvo::platform {

std::weak_ptr<const void> immortalToken() {
  static const std::shared_ptr<char> forever = std::make_shared<char>(0);
  return forever;
}

}  // namespace yarvo::platform
