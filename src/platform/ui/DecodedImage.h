#pragma once

#include "platform/ui/Image.h"

namespace yarvo::platform {
class Image;
}

namespace yarvo::platform::ui {

// The pixels of a picture the network layer decoded already (an image
// request's result) as a UI image, shared rather than decoded a second
// time; null for a picture beyond the UI layer's size limit. Main thread.
Image imageFromDecoded(const platform::Image& decoded, double scale = 1);

}  // namespace yarvo::platform::ui
