#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace yarvo {

// The life of a strip that slides down from the top of a screen and back
// up (the error banner, the short-message banner, the cache overlay): it
// keeps itself alive from its slide-in until 0.7 s after its slide-out
// began, and takes its view off the screen when it goes. Main thread.
class YVSlidingBanner : public platform::ui::ViewController {
 public:
  ~YVSlidingBanner() override;

  // 480 points in landscape (either side), 320 otherwise.
  static double bannerWidth(platform::ui::InterfaceOrientation orientation);
  // Whether the banner is on its way out (or gone from the screen).
  bool isDismissing() const { return m_dismissing; }
  // Banners alive now (tests).
  static size_t livingCount();

  static constexpr double kSlideSeconds = 0.5;
  static constexpr double kReleaseSeconds = 0.7;

 protected:
  // Places the view just above the top edge with the width given (the
  // layout's own width when width is 0), keeps the banner alive and slides
  // it down to y.
  void slideIn(double y, double width);
  // Slides it up to 10 points above the top, with the width given (the
  // current one when 0), and lets it go 0.7 s later. Runs once.
  void slideOut(double width);

 private:
  static std::vector<std::shared_ptr<YVSlidingBanner>>& living();
  void release();
  bool m_dismissing = false;
};

}  // namespace yarvo
