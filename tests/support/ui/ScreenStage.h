#pragma once

// A window for screens under test: a screen is shown as the root of a
// navigation controller there, further screens are pushed and popped
// without animation, and each step lets the virtual clock run half a
// second and lays the window out. Header-only.

#include <memory>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace yarvo::test {

struct ScreenStage {
  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<platform::ui::NavigationController> nav;

  void show(std::shared_ptr<platform::ui::ViewController> screen) {
    nav = std::make_shared<platform::ui::NavigationController>(std::move(screen));
    window->setRootViewController(nav);
    settleUi();
  }
  void push(std::shared_ptr<platform::ui::ViewController> screen) {
    nav->pushViewController(std::move(screen), false);
    settleUi();
  }
  void pop() {
    nav->popViewControllerAnimated(false);
    settleUi();
  }
  void settleUi() {
    advance(0.5);
    window->layoutIfNeeded();
  }
  static void advance(double seconds) { platform::Scheduler::main().advance(seconds); }
};

}  // namespace yarvo::test
