#pragma once

#include "platform/ui/Geometry.h"

namespace yarvo::platform::ui {

// Which way up the interface is.
enum class InterfaceOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,  // turned with the top to the right
  LandscapeLeft = 4,   // turned with the top to the left
};

inline bool isLandscape(InterfaceOrientation o) {
  return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}
inline bool isPortrait(InterfaceOrientation o) { return !isLandscape(o); }

enum class DeviceKind { Phone, Tablet };

// The device's screen: the phone's 320 x 480 points, or the tablet's
// 768 x 1024 when YARVO_DEVICE=tablet. Decided on first use; main thread.
class Screen {
 public:
  static Screen& main();

  DeviceKind deviceKind() const { return m_kind; }
  // Portrait bounds, at the origin.
  Rect bounds() const;
  Size sizeForOrientation(InterfaceOrientation orientation) const;
  // Height of the status bar strip at the top.
  static constexpr double kStatusBarHeight = 20;
  // The part of the screen below the status bar (all of it while the
  // status bar is hidden), in the key window's orientation.
  Rect applicationFrame() const;
  // Pixels per point of the desktop's primary screen (1 without one).
  double scale() const;
  // How much bigger than a device-independent desktop pixel a point is
  // drawn in the desktop window: YARVO_SCALE when set, else the largest
  // quarter step at which the window fits the desktop comfortably.
  double windowZoom() const;

  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

 private:
  Screen();
  DeviceKind m_kind;
};

}  // namespace yarvo::platform::ui
