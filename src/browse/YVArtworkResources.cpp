/*
 * Decodes a named resource image, trying the "@2x" form first; a form that is missing or does not
 * decode falls through to the plain name, and failure of both is logged.
 */
#include "browse/YVArtworkResources.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

namespace yarvo {

std::shared_ptr<const platform::Image> loadArtworkResource(const std::string& name) {
  platform::Image::DecodeLimits limits;
  limits.keepBytes = false;
  const auto dot = name.rfind('.');
  if (dot != std::string::npos) {
    if (auto bytes = platform::resources::read(name.substr(0, dot) + "@2x" + name.substr(dot))) {
      if (auto image = platform::Image::decode(*bytes, limits)) return image;
    }
  }
  if (auto bytes = platform::resources::read(name)) {
    if (auto image = platform::Image::decode(*bytes, limits)) return image;
  }
  platform::logLine("No image resource \"" + name + "\"");
  return nullptr;
}

}  // namespace yarvo
