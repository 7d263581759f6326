/*
 * Packs a colour into 32 bits, alpha in the top byte, and unpacks it again.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>

namespace yarvo::platform::ui {

namespace {
// The clamp keeps an oversized value out of the neighbouring channel: 1.2 gives 255, and 0.5 gives
// 127.5, rounded to 128.
uint32_t component(double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
}  // namespace

uint32_t Color::argb32() const {
  return (component(alpha) << 24) | (component(red) << 16) | (component(green) << 8) | component(blue);
}

Color Color::fromArgb32(uint32_t argb) {
  return {((argb >> 16) & 0xff) / 255.0, ((argb >> 8) & 0xff) / 255.0, (argb & 0xff) / 255.0,
          ((argb >> 24) & 0xff) / 255.0};
}

}  // namespace yarvo::platform::ui
