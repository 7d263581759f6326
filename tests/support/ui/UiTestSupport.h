#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"

namespace yarvo::test {

// A window for a test: not shown on the desktop, so nothing depends on a
// window manager; input goes through the window's inject functions.
std::shared_ptr<platform::ui::Window> makeTestWindow();

// Presses at from, moves through each point, releases at the last one
// (window coordinates).
void drag(platform::ui::Window& window, platform::ui::Point from, const std::vector<platform::ui::Point>& path);

// How many pixels differ from the colour of the top left pixel: a blank
// image answers 0.
size_t pixelsUnlikeCorner(const platform::ui::Image& image);
// How many pixels have some opacity.
size_t opaquePixels(const platform::ui::Image& image);

// Writes the image below the test home (kept with YARVO_KEEP_TEST_HOME),
// so that a person can look at it; answers the path.
std::string saveForInspection(const platform::ui::Image& image, const std::string& name);

}  // namespace yarvo::test
