/*
 * Implements an image value over a shared, immutable Impl that holds a QImage, a scale and the
 * caps. Bytes are decoded, or a drawing is painted, into premultiplied ARGB and wrapped by
 * makeImpl. Operations that alter an image build a new Impl and leave the shared one alone, so
 * existing copies never change. Failures travel as null images or empty strings, and most
 * accessors accept a null image.
 */
#include "platform/ui/Image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>

#include <map>
#include <mutex>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/detail/DrawContextImpl.h"
#include "platform/ui/detail/ImageImpl.h"
#include "platform/ui/detail/QtConvert.h"

namespace yarvo::platform::ui {

namespace {

// Decoded images beyond this many pixels are refused: a hostile or broken
// file must not make the process allocate gigabytes.
constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

QImage decode(std::string_view bytes) {
  if (bytes.empty()) return {};
  // fromRawData does not copy, so the caller's bytes must stay alive until decoding is done; the
  // returned image has its own pixels.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The format is chosen from the bytes themselves, as there is no file name to go by.
  reader.setDecideFormatFromContent(true);
  const QSize size = reader.size();
  // The size is asked for before read(), so an oversized image is turned away before its pixels
  // are decoded. The product is taken in 64 bits because two large int sides could overflow.
  if (size.isValid() && static_cast<qint64>(size.width()) * size.height() > kMaxPixels) return {};
  QImage img = reader.read();
  if (img.isNull()) return {};
  return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::shared_ptr<Image::Impl> makeImpl(QImage img, double scale) {
  auto impl = std::make_shared<Image::Impl>();
  impl->image = std::move(img);
  // size() divides by the scale, so zero or a negative number becomes 1.
  impl->scale = scale > 0 ? scale : 1;
  return impl;
}

}  // namespace

Image::Image() = default;
Image::Image(std::shared_ptr<const Impl> impl) : m_impl(std::move(impl)) {}

bool Image::isNull() const { return !m_impl || m_impl->image.isNull(); }

Size Image::size() const {
  if (isNull()) return {};
  // 200 pixels at scale 2 give 100 points; the scale is a double, so odd pixel counts keep their
  // half point.
  return {m_impl->image.width() / m_impl->scale, m_impl->image.height() / m_impl->scale};
}

double Image::scale() const { return m_impl ? m_impl->scale : 1; }
int Image::pixelWidth() const { return isNull() ? 0 : m_impl->image.width(); }
int Image::pixelHeight() const { return isNull() ? 0 : m_impl->image.height(); }
int Image::leftCapWidth() const { return m_impl ? m_impl->leftCap : 0; }
int Image::topCapHeight() const { return m_impl ? m_impl->topCap : 0; }
bool Image::isStretchable() const { return m_impl && m_impl->stretchable; }

Image Image::stretchableImage(int leftCapWidth, int topCapHeight) const {
  if (isNull()) return {};
  // Copies the Impl, but QImage shares its pixel data implicitly, so the bitmap itself is not
  // duplicated. Negative caps become 0.
  auto impl = std::make_shared<Impl>(*m_impl);
  impl->leftCap = std::max(0, leftCapWidth);
  impl->topCap = std::max(0, topCapHeight);
  impl->stretchable = true;
  return Image(std::move(impl));
}

Image Image::named(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, Image> cache;
  // Held through loading as well, so two callers asking for the same name cannot both decode it.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  Image result;
  const auto dot = name.rfind('.');
  if (dot != std::string::npos && name.find('/') == std::string::npos) {
    const std::string hiRes = name.substr(0, dot) + "@2x" + name.substr(dot);
    if (auto bytes = resources::read(hiRes)) result = fromData(*bytes, 2);
  }
  if (result.isNull()) {
    if (auto bytes = resources::read(name)) result = fromData(*bytes, 1);
  }
  if (result.isNull()) logLine("No image resource \"" + name + "\"");
  // A null result is cached too: a missing image is logged once and not looked up again while the
  // process runs.
  cache.emplace(name, result);
  return result;
}

Image Image::fromData(std::string_view bytes, double scale) {
  QImage img = decode(bytes);
  if (img.isNull()) return {};
  return Image(makeImpl(std::move(img), scale));
}

Image Image::render(Size size, double scale, const std::function<void(DrawContext&)>& draw) {
  if (scale <= 0) scale = Screen::main().scale();
  // Rounds up so that a fraction of a pixel still gets a full one: 10.3 points at scale 2 is 20.6,
  // hence 21. The small subtraction keeps a product just above a whole number through
  // floating-point error from gaining an extra pixel. At least one pixel is made, even for an
  // empty size.
  const int w = std::max(1, static_cast<int>(std::ceil(size.width * scale - 1e-6)));
  const int h = std::max(1, static_cast<int>(std::ceil(size.height * scale - 1e-6)));
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter painter(&img);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    // Lets draw work in points whatever the scale.
    painter.scale(scale, scale);
    // The inner scope ends the context and then the painter before the image is moved away; a
    // QPainter must not be active on an image that is handed on.
    DrawContext ctx(std::make_unique<DrawContext::Impl>(&painter));
    if (draw) draw(ctx);
  }
  return Image(makeImpl(std::move(img), scale));
}

Image Image::withOverlay(const Color& color) const {
  if (isNull()) return {};
  // A deep copy, since the original pixels may be shared by other images.
  QImage img = m_impl->image.copy();
  {
    QPainter p(&img);
    // SourceAtop keeps the alpha of what is already there, so transparent areas stay transparent
    // and soft edges stay soft.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(img.rect(), detail::qc(color));
  }
  auto impl = std::make_shared<Impl>(*m_impl);
  impl->image = std::move(img);
  return Image(std::move(impl));
}

namespace {
std::string encode(const QImage& img, const char* format, int quality) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  // A failed save gives an empty string, the same answer as for a null image.
  if (!img.save(&buffer, format, quality)) return {};
  return std::string(out.constData(), static_cast<size_t>(out.size()));
}
}  // namespace

std::string Image::pngData() const { return isNull() ? std::string() : encode(m_impl->image, "PNG", -1); }

std::string Image::jpegData(int quality) const {
  if (isNull()) return {};
  // JPEG has no transparency: lay the image over white first.
  QImage flat(m_impl->image.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  {
    QPainter p(&flat);
    p.drawImage(0, 0, m_impl->image);
  }
  return encode(flat, "JPEG", quality);
}

bool Image::writePng(const std::string& path) const {
  const std::string bytes = pngData();
  // Nothing is written when there is no encoded data, so an existing file at the path is left as
  // it was.
  if (bytes.empty()) return false;
  return files::writeAtomically(path, bytes);
}

Color Image::pixel(int x, int y) const {
  if (isNull() || x < 0 || y < 0 || x >= m_impl->image.width() || y >= m_impl->image.height()) {
    return Color::clear();
  }
  // pixelColor returns the colour with premultiplication undone, so a half-transparent red reads
  // as full red at half alpha.
  return detail::color(m_impl->image.pixelColor(x, y));
}

}  // namespace yarvo::platform::ui
