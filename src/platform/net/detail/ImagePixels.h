#pragma once

// The pixels behind platform::Image. Private to src/platform: the UI layer
// shares them instead of decoding the bytes again.

#include <QImage>

#include "platform/net/Image.h"

namespace yarvo::platform {

struct Image::Pixels {
  QImage image;
};

}  // namespace yarvo::platform
