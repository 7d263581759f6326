/*
 * Wraps an image view in a control and keeps the two the same size. Setting a frame or an image
 * lays the inner view out again from the control's width and height.
 */
#include "settings/ui/YVImageControl.h"

namespace yarvo {

using namespace platform::ui;

YVImageControl::YVImageControl() = default;

YVImageControl::YVImageControl(const Rect& frame) : Control(frame) {
  // The inner frame is in the control's own coordinates, so its origin is zero: a control at (50,
  // 20) sized 100 by 40 gets (0, 0, 100, 40).
  makeImageView(Rect(0, 0, frame.width(), frame.height()));
}

void YVImageControl::awakeFromNib() {
  // The check keeps a control that already has its image view from getting a second one.
  if (!m_imageView) makeImageView(Rect(0, 0, frame().width(), frame().height()));
}

void YVImageControl::makeImageView(const Rect& frame) {
  m_imageView = std::make_shared<ImageView>(frame);
  addSubview(m_imageView);
}

Image YVImageControl::image() const { return m_imageView ? m_imageView->image() : Image(); }

void YVImageControl::setImage(const Image& image) {
  // Without an image view the image is not kept for later.
  if (!m_imageView) return;
  m_imageView->setImage(image);
  m_imageView->setFrame(Rect(0, 0, frame().width(), frame().height()));
}

void YVImageControl::setFrame(const Rect& frame) {
  Control::setFrame(frame);
  if (m_imageView) m_imageView->setFrame(Rect(0, 0, frame.width(), frame.height()));
}

void YVImageControl::setAutoresizingMask(unsigned mask) {
  if (m_imageView) m_imageView->setAutoresizingMask(mask);
  Control::setAutoresizingMask(mask);
}

void YVImageControl::setContentMode(ContentMode mode) {
  if (m_imageView) m_imageView->setContentMode(mode);
  Control::setContentMode(mode);
}

}  // namespace yarvo
