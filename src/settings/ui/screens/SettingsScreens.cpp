/*
 * Hands the shell factories for the settings screens and layouts, then has two screens register
 * themselves as details classes. No screen is built here: a factory runs when its name or layout
 * is asked for.
 */
#include "settings/ui/screens/SettingsScreens.h"

#include "settings/ui/screens/BVSPartyMode.h"
#include "settings/ui/screens/BVSPlaybackSettings.h"
#include "settings/ui/screens/BVSettings.h"
#include "settings/ui/screens/YVServerConfig.h"
#include "settings/ui/screens/YVUIPassword.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"

namespace yarvo {

void registerSettingsScreens() {
  ScreenRegistry::registerScreen("BVSettings", [](const ScreenRequest& request) {
    return BVSettings::initWithRootTitle(request.title, request.command);
  });
  ScreenRegistry::registerScreen("BVSPlaybackSettings", [](const ScreenRequest& request) {
    return std::make_shared<BVSPlaybackSettings>(request.title, request.command);
  });
  ScreenRegistry::registerLayout(layouts::kPasswordQuest,
                                 layouts::PasswordQuestFactory([] { return std::make_shared<YVUIPassword>(); }));
  // For a null server initWithNibName answers null, so this factory can yield no screen.
  ScreenRegistry::registerLayout(layouts::kServerConfig,
                                 layouts::ServerConfigFactory([](std::shared_ptr<YVServer> server) {
                                   return YVServerConfig::initWithNibName(std::move(server));
                                 }));
  // BVSPlaybackSettings is entered twice, above as a screen opened by name and here as a details
  // class.
  BVSPartyMode::registerDetailsClass();
  BVSPlaybackSettings::registerDetailsClass();
}

}  // namespace yarvo
