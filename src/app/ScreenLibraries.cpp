#include "app/ScreenLibraries.h"

#include "app/EditionAnnounceSplash.h"
#include "app/NodeMenuStandIn.h"
#include "app/SpinnerLayout.h"
#include "browse/ui/BrowseScreens.h"
#include "menus/ui/MenuScreens.h"
#include "nowplaying/NowPlayingScreens.h"
#include "nowplaying/playlist/PlaylistScreens.h"
#include "platform/ui/View.h"
#include "settings/ui/help/HelpScreens.h"
#include "settings/ui/screens/SettingsScreens.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"
#include "social/ui/SocialScreens.h"
#include "web/ui/WebScreens.h"

namespace yarvo {

void ScreenLibraries::registerAll() {
  // Each screens library registers its screens and layouts here, one call
  // per library (a static initialiser in a static library would be
  // dropped by the linker).
  registerNowPlayingScreens();
  registerPlaylistScreens();
  registerHelpScreens();
  registerBrowseScreens();
  registerMenuScreens();
  registerSocialScreens();
  registerSettingsScreens();
  registerWebScreens();

  ScreenRegistry::registerLayout(layouts::kSpinner, layouts::SpinnerFactory(&SpinnerLayout::make));
  ScreenRegistry::registerLayout(layouts::kEditionAnnounceSplash, layouts::ScreenFactory(&EditionAnnounceSplash::make));
  // Until the menu screen is registered, node items list their children
  // in a plain list.
  if (!ScreenRegistry::hasScreen("BVMenu")) ScreenRegistry::registerScreen("BVMenu", &NodeMenuStandIn::make);
}

}  // namespace yarvo
