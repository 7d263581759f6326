#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace yarvo::platform::ui {

class DrawContext;

// A bitmap image with a scale (pixels per point) and, for stretchable
// images, cap sizes. A cheap-to-copy value sharing immutable pixels; a
// default-constructed image is null (the phone's "no image"). Main thread
// for named() and render(); decoding (fromData) is safe on any thread.
class Image {
 public:
  Image();

  bool isNull() const;
  explicit operator bool() const { return !isNull(); }

  // Size in points: pixels divided by the scale.
  Size size() const;
  double scale() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // Stretchable images: drawn into a larger rectangle, the left cap and the
  // columns right of the one column after it keep their width and that one
  // column stretches; likewise the top cap vertically. A cap of 0 stretches
  // the whole image along that axis.
  Image stretchableImage(int leftCapWidth, int topCapHeight) const;
  int leftCapWidth() const;
  int topCapHeight() const;
  bool isStretchable() const;

  // A resource image of the application by file name ("HandleGr.png"). A
  // "name@2x.png" beside it is preferred and answers scale 2. Loaded once
  // and shared; null when there is no such resource or it is no image.
  static Image named(const std::string& name);

  // Decodes PNG, JPEG or GIF bytes (a GIF's first frame). Null for anything
  // that is not an image; never throws, whatever the bytes.
  static Image fromData(std::string_view bytes, double scale = 1);

  // An image of the given size in points drawn by draw, transparent where
  // nothing is drawn. A scale of 0 means the screen's scale.
  static Image render(Size size, double scale, const std::function<void(DrawContext&)>& draw);

  // The same pixels with colour laid over every non-transparent pixel (the
  // darkened look of a pressed image button).
  Image withOverlay(const Color& color) const;

  // Encodings; empty when null.
  std::string pngData() const;
  std::string jpegData(int quality = 90) const;
  // Writes a PNG file; false on failure.
  bool writePng(const std::string& path) const;

  // The colour of a pixel (pixel coordinates); clear outside the image.
  Color pixel(int x, int y) const;

  // Whether two images share the same pixels (a copy of one another).
  bool isSameImage(const Image& other) const { return m_impl == other.m_impl; }

  struct Impl;
  const Impl* impl() const { return m_impl.get(); }
  explicit Image(std::shared_ptr<const Impl> impl);

 private:
  std::shared_ptr<const Impl> m_impl;
};

}  // namespace yarvo::platform::ui
