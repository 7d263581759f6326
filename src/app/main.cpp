#include <cstdio>

#include "app/YarvoAppAppDelegate.h"
#include "platform/foundation/MainThread.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

int main(int argc, char** argv) {
  auto* app = yarvo::platform::ui::Application::create(argc, argv);
  if (!app) return 1;
  const std::string summary = yarvo::YarvoAppAppDelegate::startUp();
  std::printf("Yarvo started: %s\n", summary.c_str());
  std::fflush(stdout);  // seen at once also when the output goes to a file
  // The window in the device's geometry; the screens come with the shell.
  auto window = yarvo::platform::ui::Window::create();
  window->makeKeyAndVisible();
  const int rc = app->run();
  yarvo::YarvoAppAppDelegate::storeAppData();
  yarvo::platform::leaveProcess(rc);
}
