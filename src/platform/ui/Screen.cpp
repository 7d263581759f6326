/*
 * Answers size questions in points from a device kind fixed at construction, and asks Qt about the
 * desktop's pixels and free space. Without a QGuiApplication or a primary screen the Qt answers
 * fall back to 1.
 */
#include "platform/ui/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace yarvo::platform::ui {

Screen& Screen::main() {
  static Screen* screen = new Screen();  // lives for the process
  return *screen;
}

Screen::Screen() {
  const char* device = std::getenv("YARVO_DEVICE");
  m_kind = (device && std::string(device) == "tablet") ? DeviceKind::Tablet : DeviceKind::Phone;
}

Rect Screen::bounds() const {
  return m_kind == DeviceKind::Tablet ? Rect(0, 0, 768, 1024) : Rect(0, 0, 320, 480);
}

Size Screen::sizeForOrientation(InterfaceOrientation orientation) const {
  const Size portrait = bounds().size;
  return isLandscape(orientation) ? Size{portrait.height, portrait.width} : portrait;
}

Rect Screen::applicationFrame() const {
  // These defaults hold while there is no shared application.
  InterfaceOrientation o = InterfaceOrientation::Portrait;
  bool statusBar = true;
  if (auto* app = Application::shared()) {
    o = app->statusBarOrientation();
    statusBar = !app->isStatusBarHidden();
  }
  const Size s = sizeForOrientation(o);
  const double top = statusBar ? kStatusBarHeight : 0;
  // A phone in landscape with the status bar showing gives 0, 20, 480 x 300.
  return {0, top, s.width, s.height - top};
}

double Screen::scale() const {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1;
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 1;
}

double Screen::windowZoom() const {
  if (const char* env = std::getenv("YARVO_SCALE")) {
    const double v = std::atof(env);
    // Text that is no number reads as 0, fails this range and falls through to the computed zoom.
    if (v >= 0.25 && v <= 8) return v;
  }
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 1;
  const double avail = screen->availableGeometry().height();
  // With 1040 free on a phone: 936 / 480 is 1.95, rounded down to 1.75.
  const double zoom = std::floor(avail * 0.9 / bounds().height() * 4) / 4;
  return std::clamp(zoom, 0.5, 3.0);
}

}  // namespace yarvo::platform::ui
