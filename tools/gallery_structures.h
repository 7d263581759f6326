#pragma once

// The gallery's demos of the screen structures: tables, navigation, the
// tab bar with its More list, alerts, action sheets and pickers. Each
// demo is a whole screen, shown in a window of its own.

#include <functional>
#include <memory>
#include <string>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace yarvo::gallery {

struct StructureDemo {
  std::string name;   // file name of its PNG
  std::string title;  // what the gallery's list shows
  // Makes the demo's root screen.
  std::function<std::shared_ptr<platform::ui::ViewController>()> make;
  // Runs once the root shows in its window (an alert or a picker comes up
  // then); may be empty.
  std::function<void(platform::ui::Window&, platform::ui::ViewController&)> afterShow;
};

std::vector<StructureDemo> structureDemos();

// Lets the pages of the list screen on top of the root (a navigation
// controller) arrive and its sorts hand back (they run on threads of their
// own), then draws its rows again.
void settleListScreen(platform::ui::Window& window, platform::ui::ViewController& root);

// Sets sample service settings (environment names and values) where the
// environment has none, or takes them all away.
void sampleSettings(std::initializer_list<std::pair<const char*, const char*>> settings, bool set);

// Puts the demo into the window as its root and brings it up.
void showDemo(const StructureDemo& demo, platform::ui::Window& window);

// A screen that lists the demos; a row opens its demo in a window of its
// own (the desktop gallery's last page).
std::shared_ptr<platform::ui::ViewController> makeDemoList(
    std::function<void(const StructureDemo&)> open);

}  // namespace yarvo::gallery
