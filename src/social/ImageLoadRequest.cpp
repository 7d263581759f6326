/*
 * Describes a load request as text: the result's fields, then the address of the callback's target
 * or "none".
 */
#include "social/ImageLoadRequest.h"

#include "platform/foundation/Text.h"

namespace yarvo {

std::string ImageLoadRequest::description() const {
  const std::string callback =
      m_callback.target() ? platform::formatText("%p", m_callback.target()) : std::string("none");
  return "{ImageLoadResult: " + fieldsDescription() + ", callback= " + callback + "}";
}

}  // namespace yarvo
