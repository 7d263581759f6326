#pragma once

#include <memory>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "settings/ui/YVSlidingBanner.h"

namespace yarvo {

namespace platform::ui {
class View;
}

// The error banner: slides down from the top of a screen with an error
// text and goes away by itself after 15 s (or on dismissMe). Its width
// follows the orientation (480 points in landscape, 320 otherwise). The
// caller adds its view to a visible view with the tag -4709 (kViewTag),
// one banner at a time. Main thread.
class YVError : public YVSlidingBanner {
 public:
  static constexpr int kViewTag = -4709;
  static constexpr double kShowSeconds = 15.0;

  // Makes the banner, which keeps itself alive until its release, and
  // starts its slide-in.
  static std::shared_ptr<YVError> initWithErrorString(const std::string& text);
  // The callers' rule in one place: shows the text in a banner added to
  // parent with the tag -4709, unless parent holds a view with that tag
  // already. Answers whether a banner was added.
  static bool showInView(platform::ui::View& parent, const std::string& text);

  // Slides the banner out (once) and releases it 0.7 s later.
  void dismissMe();
  platform::ui::Label* label() const { return m_label.get(); }

  void loadView() override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation) const override { return true; }

 protected:
  // The width for the current orientation; 0 keeps the layout's width.
  virtual double widthNow() const;
  void start(const std::string& text);

 private:
  std::shared_ptr<platform::ui::Label> m_label;
};

// The short-message twin of the error banner: the same slide and timing,
// but it keeps the layout's width in every orientation and allows only
// the upright portrait orientation. No screen creates it yet.
class YVShowBriefly : public YVError {
 public:
  // The image is not shown.
  static std::shared_ptr<YVShowBriefly> initWithString(const std::string& text, const platform::ui::Image& image);

  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation o) const override {
    return o == platform::ui::InterfaceOrientation::Portrait;
  }

 protected:
  double widthNow() const override { return 0; }
};

}  // namespace yarvo
