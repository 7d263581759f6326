/*
 * Drives a test window with injected touches and reduces an image to a count a test can assert on,
 * or to a PNG for a person.
 */
#include "support/ui/UiTestSupport.h"

#include "platform/foundation/Paths.h"
#include "support/TestHome.h"

namespace yarvo::test {

using namespace platform::ui;

std::shared_ptr<Window> makeTestWindow() { return Window::create(); }

void drag(Window& window, Point from, const std::vector<Point>& path) {
  window.injectTouch(TouchPhase::Began, from);
  for (const Point& p : path) window.injectTouch(TouchPhase::Moved, p);
  // An empty path makes a plain tap at from; otherwise path.back() is sent twice, as the last move
  // and as the release.
  window.injectTouch(TouchPhase::Ended, path.empty() ? from : path.back());
}

size_t pixelsUnlikeCorner(const Image& image) {
  const Color corner = image.pixel(0, 0);
  size_t n = 0;
  for (int y = 0; y < image.pixelHeight(); ++y) {
    for (int x = 0; x < image.pixelWidth(); ++x) {
      // Compares the packed value, so a pixel that differs only in alpha counts too.
      if (image.pixel(x, y).argb32() != corner.argb32()) ++n;
    }
  }
  return n;
}

size_t opaquePixels(const Image& image) {
  size_t n = 0;
  for (int y = 0; y < image.pixelHeight(); ++y) {
    for (int x = 0; x < image.pixelWidth(); ++x) {
      if (image.pixel(x, y).alpha > 0) ++n;
    }
  }
  return n;
}

std::string saveForInspection(const Image& image, const std::string& name) {
  const std::string path = platform::paths::join(testHome(), name);
  image.writePng(path);
  return path;
}

}  // namespace yarvo::test
