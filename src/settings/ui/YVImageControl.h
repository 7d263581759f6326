#pragma once

#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"

namespace yarvo {

// A tappable image: a control with an image view that always fills its
// bounds. Callers attach their own targets and actions. Made with a frame
// it has its image view at once; made for a layout (no frame) it gets one
// at awakeFromNib. Main thread.
class YVImageControl : public platform::ui::Control {
 public:
  YVImageControl();  // for a layout: no image view before awakeFromNib
  explicit YVImageControl(const platform::ui::Rect& frame);

  void awakeFromNib() override;

  // The inner image view's image (null without one).
  platform::ui::Image image() const;
  // Sets the image and makes the image view fill the control again.
  void setImage(const platform::ui::Image& image);
  platform::ui::ImageView* imageView() const { return m_imageView.get(); }

  // The frame, the mask and the mode go to the image view as well (before
  // the control, for the mask and the mode).
  void setFrame(const platform::ui::Rect& frame) override;
  void setAutoresizingMask(unsigned mask) override;
  void setContentMode(platform::ui::ContentMode mode) override;

 private:
  void makeImageView(const platform::ui::Rect& frame);
  std::shared_ptr<platform::ui::ImageView> m_imageView;
};

}  // namespace yarvo
