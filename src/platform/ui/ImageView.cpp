/*
 * Draws one of two images in a view. The setters store the new state and request a redraw;
 * drawRect then picks the image and its target rectangle.
 */
#include "platform/ui/ImageView.h"

#include "platform/ui/DrawContext.h"

namespace yarvo::platform::ui {

// Both constructors switch interaction off; the image one also takes its frame size from the
// image, which is empty for a null image.
ImageView::ImageView(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(const Image& image) : View(Rect({0, 0}, image.size())), m_image(image) {
  setUserInteractionEnabled(false);
}

void ImageView::setImage(const Image& image) {
  m_image = image;
  setNeedsDisplay();
}

void ImageView::setHighlightedImage(const Image& image) {
  m_highlightedImage = image;
  setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
  if (highlighted == m_highlighted) return;
  m_highlighted = highlighted;
  setNeedsDisplay();
}

void ImageView::drawRect(DrawContext& ctx, const Rect& rect) {
  // Without a highlighted image, the normal one stays visible while highlighted.
  const Image& img = (m_highlighted && !m_highlightedImage.isNull()) ? m_highlightedImage : m_image;
  if (img.isNull()) return;
  // A stretchable image fills the view whatever the mode: that is what its
  // caps are for.
  const Rect target = img.isStretchable() ? rect : contentRectForMode(contentMode(), img.size(), rect);
  ctx.drawImage(img, target);
}

// Measures the normal image even while highlighted, so highlighting does not alter the fitted
// size.
Size ImageView::sizeThatFits(Size) const { return m_image.isNull() ? frame().size : m_image.size(); }

uint64_t ImageView::accessibilityTraits() const { return View::accessibilityTraits() | AccessibilityTrait::Image; }

}  // namespace yarvo::platform::ui
