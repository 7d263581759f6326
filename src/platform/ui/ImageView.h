#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace yarvo::platform::ui {

// A view that shows an image laid out by its content mode (scaled to fill
// unless set otherwise), or its highlighted image while highlighted. It
// takes no touches unless user interaction is turned on. Main thread.
class ImageView : public View {
 public:
  explicit ImageView(const Rect& frame = {});
  explicit ImageView(const Image& image);

  const Image& image() const { return m_image; }
  void setImage(const Image& image);
  const Image& highlightedImage() const { return m_highlightedImage; }
  void setHighlightedImage(const Image& image);
  bool isHighlighted() const { return m_highlighted; }
  void setHighlighted(bool highlighted);

  void drawRect(DrawContext& context, const Rect& rect) override;
  Size sizeThatFits(Size size) const override;
  uint64_t accessibilityTraits() const override;

 private:
  Image m_image;
  Image m_highlightedImage;
  bool m_highlighted = false;
};

}  // namespace yarvo::platform::ui
