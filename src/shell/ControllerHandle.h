#pragma once

#include <memory>

#include "server/ModelShell.h"

namespace yarvo {

namespace platform::ui {
class ViewController;
}

// A screen made for the model, as the model holds it (ModelShell answers
// these): the shell's screens wrapped, so that the screens that push what
// the model hands them (a server's configuration screen) get the
// controller back. Main thread only.
class ControllerHandle final : public ScreenHandle {
 public:
  explicit ControllerHandle(std::shared_ptr<platform::ui::ViewController> controller)
      : m_controller(std::move(controller)) {}
  const std::shared_ptr<platform::ui::ViewController>& controller() const { return m_controller; }

  // The controller of a handle; null for none or a handle of another kind.
  static std::shared_ptr<platform::ui::ViewController> controllerOf(const std::shared_ptr<ScreenHandle>& handle) {
    auto* own = dynamic_cast<ControllerHandle*>(handle.get());
    return own ? own->m_controller : nullptr;
  }

 private:
  std::shared_ptr<platform::ui::ViewController> m_controller;
};

}  // namespace yarvo
