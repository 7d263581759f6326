#include <cstdio>

#include "app/YarvoAppAppDelegate.h"
#include "platform/foundation/MainThread.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
  // Line by line also when the output goes to a file, so that nothing
  // printed is lost or late when the process is stopped.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  auto* app = yarvo::platform::ui::Application::create(argc, argv);
  if (!app) return 1;
  yarvo::YarvoAppAppDelegate::installModelHooks();
  yarvo::YarvoAppAppDelegate::registerScreens();
  // The delegate lives until the process leaves.
  auto* delegate = new yarvo::YarvoAppAppDelegate();
  delegate->didFinishLaunching();
  const int rc = app->run();
  yarvo::YarvoAppAppDelegate::storeAppData();
  yarvo::platform::leaveProcess(rc);
}
