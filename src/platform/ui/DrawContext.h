#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextAttributes.h"

namespace yarvo::platform::ui {

class Image;
class Path;

struct GradientStop {
  double location = 0;  // 0 to 1
  Color color;
};

// A drawing context: what a view's drawRect and Image::render draw into.
// Coordinates are points with y pointing down. It keeps a graphics state
// (transform, clip, colours, line width, alpha, shadow) that save/restore
// push and pop. Made only by the UI layer, for the duration of one drawing;
// main thread.
// How what is drawn next combines with what is there: Normal paints over
// it; Exclusion inverts its colours where the new colour is light (white
// over a picture turns it into its negative); DestinationAtop keeps what is
// there only where the new drawing covers, and the new drawing elsewhere.
enum class BlendMode { Normal, Exclusion, DestinationAtop };

class DrawContext {
 public:
  ~DrawContext();
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;

  // --- state ---
  void save();
  void restore();
  void translate(double dx, double dy);
  void scale(double sx, double sy);
  void rotate(double radians);
  // Turns the y axis upside down within a box of the given height
  // (scale 1, -1 and translate 0, -height).
  void flipVertically(double height);
  void clipToRect(const Rect& r);
  void clipToPath(const Path& path);

  void setFillColor(const Color& c);
  void setStrokeColor(const Color& c);
  Color fillColor() const;
  void setLineWidth(double width);
  // Alpha for everything drawn from now on, within the alpha of the view
  // being drawn (1 draws as opaque as the view itself is).
  void setAlpha(double alpha);
  // A shadow drawn under fills, images and text: offset in points and its
  // colour. Blur is not rendered; the shadow is a sharp offset copy.
  void setShadow(Size offset, double blur, const Color& color);
  void clearShadow();
  // Kept and given back by save and restore.
  void setBlendMode(BlendMode mode);

  // --- shapes ---
  void fillRect(const Rect& r);
  void strokeRect(const Rect& r);
  // Makes the rectangle fully transparent.
  void clearRect(const Rect& r);
  void fillEllipse(const Rect& r);
  void strokeEllipse(const Rect& r);
  void fillPath(const Path& path);
  void strokePath(const Path& path);
  void strokeLine(Point from, Point to);
  // Fills the current clip with a gradient along the line start to end.
  void drawLinearGradient(Point start, Point end, const std::vector<GradientStop>& stops);
  void drawRadialGradient(Point center, double radius, const std::vector<GradientStop>& stops);

  // --- images ---
  // Upright in rect; a stretchable image keeps its caps.
  void drawImage(const Image& image, const Rect& rect);
  // At the image's size with its top left corner at the point.
  void drawImage(const Image& image, Point at);
  // As the low-level bitmap call draws: the image's first row at the bottom
  // of rect, so it appears upside down unless the context is flipped.
  void drawImageBottomUp(const Image& image, const Rect& rect);

  // --- text, in the fill colour ---
  // One line with its top left corner at the point; answers its size.
  Size drawText(const std::string& text, Point at, const Font& font);
  // One line no wider than width: the font shrinks in steps of one point
  // down to minFontSize until the text fits, then the text is cut as the
  // mode says. The line of the shrunk font sits as adjustment says. Answers
  // the size drawn and, through actualFontSize, the font size used.
  Size drawText(const std::string& text, Point at, double width, const Font& font, double minFontSize,
                LineBreakMode mode, BaselineAdjustment adjustment = BaselineAdjustment::AlignBaselines,
                double* actualFontSize = nullptr);
  // Wrapped within rect (word or character wrap) or one line cut to fit
  // (the truncating and clipping modes), aligned as asked; the last line
  // that fits is cut. Answers the size drawn.
  Size drawText(const std::string& text, const Rect& rect, const Font& font, LineBreakMode mode,
                TextAlignment alignment);

  struct Impl;
  explicit DrawContext(std::unique_ptr<Impl> impl);
  Impl& impl() { return *m_impl; }

 private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace yarvo::platform::ui
