#pragma once

// The shape behind ui::Path. Private to src/platform/ui.

#include <QPainterPath>

#include "platform/ui/Path.h"

namespace yarvo::platform::ui {

struct Path::Impl {
  QPainterPath path;
  bool hasPoint = false;
};

}  // namespace yarvo::platform::ui
