#include "platform/net/Image.h"

#include <QImage>

#include "platform/net/detail/ImagePixels.h"

namespace yarvo::platform {

Image::Image(std::string bytes, std::unique_ptr<Pixels> pixels)
    : m_bytes(std::move(bytes)), m_pixels(std::move(pixels)) {}

Image::~Image() = default;

std::shared_ptr<const Image> Image::decode(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  QImage image = QImage::fromData(
      QByteArrayView(reinterpret_cast<const uchar*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
  if (image.isNull()) return nullptr;
  auto pixels = std::make_unique<Pixels>(Pixels{std::move(image)});
  return std::shared_ptr<const Image>(new Image(std::string(bytes), std::move(pixels)));
}

int Image::width() const { return m_pixels->image.width(); }

int Image::height() const { return m_pixels->image.height(); }

}  // namespace yarvo::platform
