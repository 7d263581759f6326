#include <cstdio>

#include "app/YVServerSearch.h"
#include "app/YarvoAppAppDelegate.h"
#include "platform/foundation/MainThread.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "server/ModelContext.h"

int main(int argc, char** argv) {
  auto* app = yarvo::platform::ui::Application::create(argc, argv);
  if (!app) return 1;
  yarvo::ModelContext::initInstance();
  const std::string summary = yarvo::YarvoAppAppDelegate::startUp();
  std::printf("Yarvo started: %s\n", summary.c_str());
  // The window in the device's geometry; the screens come with the shell.
  auto window = yarvo::platform::ui::Window::create();
  window->makeKeyAndVisible();
  const int rc = app->run();
  yarvo::YarvoAppAppDelegate::storeAppData();
  window.reset();
  // A server search still running would meet a torn-down model; the
  // process then ends without the teardown.
  if (yarvo::YVServerSearch::runningThreads() == 0) yarvo::ModelContext::freeInstance();
  yarvo::platform::leaveProcess(rc);
}
