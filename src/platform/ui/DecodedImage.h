#pragma once

#include <memory>

#include "platform/net/Image.h"
#include "platform/ui/Image.h"

namespace yarvo::platform::ui {

// The pixels of an image the network layer decoded, shared, not decoded
// again: the one decoding of a downloaded picture is the one the screens
// draw. Null for null. Any thread.
Image imageFromDecoded(const std::shared_ptr<const platform::Image>& decoded, double scale = 1);

}  // namespace yarvo::platform::ui
