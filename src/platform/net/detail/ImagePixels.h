#pragma once

// The pixels behind platform::Image. Private to src/platform.

#include <QImage>

#include "platform/net/Image.h"

namespace yarvo::platform {

struct Image::Pixels {
  QImage image;  // ARGB32 premultiplied: the form the UI layer draws
};

}  // namespace yarvo::platform
