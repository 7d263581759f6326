/*
 * Gives caches their text key; a value without a description becomes empty text.
 */
#include "browse/YVArtworkStack.h"

#include "platform/foundation/ValueAccess.h"

namespace yarvo {

std::string YVArtworkStack::keyText(const Value& albumIdOrURL) {
  return descriptionOf(albumIdOrURL).value_or(std::string());
}

}  // namespace yarvo
