#pragma once

// The pixels behind ui::Image. Private to src/platform/ui.

#include <QImage>

#include "platform/ui/Image.h"

namespace yarvo::platform::ui {

struct Image::Impl {
  QImage image;  // ARGB32 premultiplied
  double scale = 1;
  int leftCap = 0;  // points
  int topCap = 0;   // points
  bool stretchable = false;
};

}  // namespace yarvo::platform::ui
