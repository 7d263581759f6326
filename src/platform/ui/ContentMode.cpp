/*
 * Places content in two stages: the first switch answers the modes that scale or fill, and the
 * others start centred at their own size, then the second switch moves them to the edges they
 * name.
 */
#include "platform/ui/ContentMode.h"

#include <algorithm>

namespace yarvo::platform::ui {

Rect contentRectForMode(ContentMode mode, Size content, const Rect& bounds) {
  const double W = bounds.width(), H = bounds.height();
  const double w = content.width, h = content.height;
  // Content without area takes the whole bounds in every mode, which also keeps zero out of the
  // divisions below.
  if (w <= 0 || h <= 0) return bounds;
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      return bounds;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      const double fx = W / w, fy = H / h;
      // For 100x50 content in 200x200 bounds the factors are 2 and 4. Fit takes 2: 200x100, moved
      // down by 50. Fill takes 4: 400x200, starting at -100 and so overflowing left and right.
      const double f = mode == ContentMode::ScaleAspectFit ? std::min(fx, fy) : std::max(fx, fy);
      const double sw = w * f, sh = h * f;
      return {bounds.x() + (W - sw) / 2, bounds.y() + (H - sh) / 2, sw, sh};
    }
    default:
      break;
  }
  double x = bounds.x() + (W - w) / 2;
  double y = bounds.y() + (H - h) / 2;
  switch (mode) {
    case ContentMode::Top:
      y = bounds.y();
      break;
    case ContentMode::Bottom:
      y = bounds.maxY() - h;
      break;
    case ContentMode::Left:
      x = bounds.x();
      break;
    case ContentMode::Right:
      x = bounds.maxX() - w;
      break;
    case ContentMode::TopLeft:
      x = bounds.x();
      y = bounds.y();
      break;
    case ContentMode::TopRight:
      x = bounds.maxX() - w;
      y = bounds.y();
      break;
    case ContentMode::BottomLeft:
      x = bounds.x();
      y = bounds.maxY() - h;
      break;
    case ContentMode::BottomRight:
      x = bounds.maxX() - w;
      y = bounds.maxY() - h;
      break;
    default:
      break;
  }
  return {x, y, w, h};
}

}  // namespace yarvo::platform::ui
