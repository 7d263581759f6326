/*
 * Turns the server model's requests into screens built by the screen registry. A server menu is
 * wrapped in a navigation controller and presented on the tab bar's container, and a configuration
 * screen goes back to the caller inside a handle. Both paths check what the registry returned
 * before using it.
 */
#include "app/ShellServerScreens.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "shell/ControllerHandle.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"
#include "shell/YVShell.h"
#include "shell/YVTabBarInterface.h"

namespace yarvo {

namespace {

// Each step may be missing: no shell or no tab bar gives null, which presentsModalScreen() reports
// as false and presentModalServerMenu() logs as a failed request.
platform::ui::ViewController* rootContainer() {
  auto* shell = YVShell::appDelegate();
  auto* tabs = shell ? shell->tabBarController() : nullptr;
  return tabs ? &tabs->containerController() : nullptr;
}

}  // namespace

bool ShellServerScreens::presentsModalScreen() {
  auto* root = rootContainer();
  return root && root->modalViewController();
}

void ShellServerScreens::presentModalServerMenu(const ServerMenuRequest& request) {
  ScreenRequest screen;
  screen.kind = ScreenRequest::Kind::ServerMenu;
  screen.title = request.title;
  screen.command = request.command;
  screen.windowFields = request.windowFields;
  screen.menuId = request.menuId;
  screen.sortOrder = request.sortOrder;
  screen.customItems = request.customItems;
  screen.modal = true;
  auto menu = ScreenRegistry::makeScreen("BVMenu", screen);
  auto* root = rootContainer();
  // One test covers both failures, so the logged text also appears when the menu was made but
  // there is no container to present it on.
  if (!menu || !root) {
    platform::logLine("No menu screen to present \"" + request.title + "\"");
    return;
  }
  // The menu becomes the root of its own navigation controller, which supplies the bar styled
  // below.
  auto nav = std::make_shared<platform::ui::NavigationController>(menu);
  nav->navigationBar()->setTintColor(platform::ui::Color::rgb255(23, 59, 102));
  nav->navigationBar()->setTranslucent(false);
  root->presentModalViewController(nav, true);
}

std::shared_ptr<ScreenHandle> ShellServerScreens::makeServerConfigScreen(const std::shared_ptr<YVServer>& server) {
  auto screen =
      ScreenRegistry::loadLayout<platform::ui::ViewController, std::shared_ptr<YVServer>>(layouts::kServerConfig, server);
  if (!screen) {
    platform::logLine("No server configuration screen");
    return nullptr;
  }
  // The handle takes over this reference to the screen, so the caller keeps the screen through the
  // handle.
  return std::make_shared<ControllerHandle>(std::move(screen));
}

std::string ShellServerScreens::localizedString(const std::string& englishKey) {
  return platform::ui::localizedString(englishKey);
}

std::string ShellServerScreens::deviceModel() { return platform::ui::Device::model(); }

}  // namespace yarvo
