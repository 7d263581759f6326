/*
 * Wraps a picture decoded by the network layer as a screen Image that holds its own reference to
 * the same pixels.
 */
#include "platform/ui/DecodedImage.h"

#include "platform/net/detail/ImagePixels.h"
#include "platform/ui/detail/ImageImpl.h"

namespace yarvo::platform::ui {

Image imageFromDecoded(const std::shared_ptr<const platform::Image>& decoded, double scale) {
  if (!decoded) return {};
  auto impl = std::make_shared<Image::Impl>();
  // QImage shares its pixel buffer between copies.
  impl->image = decoded->pixels().image;
  // A zero or negative scale becomes 1.
  impl->scale = scale > 0 ? scale : 1;
  return Image(std::move(impl));
}

}  // namespace yarvo::platform::ui
