#include <cstdio>
#include <string>

#include "app/LaterStarts.h"
#include "app/YVServerSearch.h"
#include "app/YarvoAppAppDelegate.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/foundation/MainThread.h"
#include "platform/net/FacebookEndpoints.h"
#include "platform/ui/Application.h"
#include "platform/ui/web/WebView.h"
#include "server/ModelContext.h"

namespace {

// The URL the desktop hands over (Exec=yarvo %u): the first argument that
// is not an option.
std::string urlArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!arg.empty() && arg[0] != '-') return arg;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // Line by line also when the output goes to a file, so that nothing
  // printed is lost or late when the process is stopped.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The web engine learns the application's own scheme, and the one the
  // Facebook dialogs return to, before anything of Qt is made.
  yarvo::platform::ui::WebView::prepareEngine({yarvo::platform::net::FacebookEndpoints::callbackScheme()});
  auto* app = yarvo::platform::ui::Application::create(argc, argv);
  if (!app) return 1;
  const std::string url = urlArgument(argc, argv);
  if (yarvo::LaterStarts::handOverToRunning(url)) {
    std::printf("Yarvo is running already%s\n", url.empty() ? "" : "; it opens the link");
    return 0;
  }
  yarvo::ModelContext::initInstance(yarvo::YarvoAppAppDelegate::makeModelShell());
  yarvo::YarvoAppAppDelegate::registerScreens();
  // The delegate lives until the process leaves.
  auto* delegate = new yarvo::YarvoAppAppDelegate();
  delegate->didFinishLaunching();
  auto laterStarts = yarvo::LaterStarts::listen(*delegate);
  if (!url.empty()) delegate->handleOpenURL(url);
  const int rc = app->run();
  laterStarts.reset();
  yarvo::YarvoAppAppDelegate::storeAppData();
  // A server search still running would meet a torn-down model; the
  // process then ends without the teardown.
  if (yarvo::YVServerSearch::runningThreads() == 0) yarvo::ModelContext::freeInstance();
  yarvo::platform::leaveProcess(rc);
}
