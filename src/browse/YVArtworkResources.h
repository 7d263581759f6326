#pragma once

#include <memory>
#include <string>

#include "platform/net/Image.h"

namespace yarvo {

// A resource image of the application for the artwork service: the
// "name@2x.png" form when there is one, else the named file; null when
// neither decodes. Any thread.
std::shared_ptr<const platform::Image> loadArtworkResource(const std::string& name);

}  // namespace yarvo
