/*
 * Decodes picture bytes through Qt into one pixel format, premultiplied 32-bit ARGB, and wraps the
 * result in an immutable shared Image. The pixel limit is applied to the size the reader announces
 * and again to the size it delivers; a refusal or failed read gives a null pointer.
 */
#include "platform/net/Image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "platform/net/detail/ImagePixels.h"

namespace yarvo::platform {

Image::Image(std::string bytes, std::unique_ptr<Pixels> pixels)
    : m_bytes(std::move(bytes)), m_pixels(std::move(pixels)) {}

// Defined where Pixels is a complete type, which unique_ptr needs to delete it.
Image::~Image() = default;

std::shared_ptr<const Image> Image::decode(std::string_view bytes) { return decode(bytes, DecodeLimits{}); }

std::shared_ptr<const Image> Image::decode(std::string_view bytes, const DecodeLimits& limits) {
  if (bytes.empty()) return nullptr;
  // Wraps the caller's bytes without copying them, which holds because decoding ends before this
  // method returns.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  const QSize size = reader.size();
  // A format that does not tell its size before decoding is checked after.
  if (size.isValid() && static_cast<int64_t>(size.width()) * size.height() > limits.maxPixels) return nullptr;
  const bool fit = limits.fitWidth > 0 && limits.fitHeight > 0;
  // A 4000 x 3000 picture with a 200 x 200 fit is read as 200 x 150.
  if (fit && size.isValid() && (size.width() > limits.fitWidth || size.height() > limits.fitHeight)) {
    // Formats that can (JPEG) decode straight into the smaller size.
    reader.setScaledSize(size.scaled(limits.fitWidth, limits.fitHeight, Qt::KeepAspectRatio));
  }
  QImage image = reader.read();
  if (image.isNull()) return nullptr;
  if (static_cast<int64_t>(image.width()) * image.height() > limits.maxPixels) return nullptr;
  // Catches pictures whose size was not known beforehand.
  if (fit && (image.width() > limits.fitWidth || image.height() > limits.fitHeight)) {
    image = image.scaled(limits.fitWidth, limits.fitHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  auto pixels = std::make_unique<Pixels>(Pixels{std::move(image)});
  // The constructor is private, so make_shared cannot call it.
  return std::shared_ptr<const Image>(
      new Image(limits.keepBytes ? std::string(bytes) : std::string(), std::move(pixels)));
}

int Image::width() const { return m_pixels->image.width(); }

int Image::height() const { return m_pixels->image.height(); }

size_t Image::pixelBytes() const { return static_cast<size_t>(m_pixels->image.sizeInBytes()); }

size_t Image::memoryBytes() const { return pixelBytes() + m_bytes.capacity() + sizeof(Image) + sizeof(Pixels); }

}  // namespace yarvo::platform
