#include "app/ScreenLibraries.h"

#include "app/EditionAnnounceSplash.h"
#include "app/NodeMenuStandIn.h"
#include "app/SpinnerLayout.h"
#include "browse/ui/BrowseScreens.h"
#include "menus/ui/MenuScreens.h"
#include "nowplaying/NowPlayingScreens.h"
#include "nowplaying/multiplayer/MultiPlayerScreens.h"
#include "nowplaying/playlist/PlaylistScreens.h"
#include "platform/net/URL.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "settings/ui/help/HelpScreens.h"
#include "settings/ui/screens/SettingsScreens.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"
#include "social/ui/SocialScreens.h"
#include "social/ui/TwitterScreens.h"
#include "web/ui/WebScreens.h"
#include "web/ui/WebsiteController.h"

namespace yarvo {

void ScreenLibraries::registerAll() {
  // Each screens library registers its screens and layouts here, one call
  // per library (a static initialiser in a static library would be
  // dropped by the linker).
  registerNowPlayingScreens();
  registerMultiPlayerScreens();
  registerPlaylistScreens();
  registerHelpScreens();
  registerBrowseScreens();
  registerMenuScreens();
  registerSocialScreens();
  registerSettingsScreens();
  registerWebScreens();
  // The Twitter screens open their web links in the shared browser screen
  // (the two libraries do not know each other).
  ScreenRegistry::registerLayout(
      twitter::kWebsiteLayout,
      std::function<std::shared_ptr<platform::ui::ViewController>(platform::net::URL, platform::ui::NavigationController*)>(
          [](platform::net::URL link, platform::ui::NavigationController* navigation) {
            auto browser = WebsiteController::websiteSingleton();
            if (!navigation || !browser) return std::shared_ptr<platform::ui::ViewController>();
            navigation->pushViewController(browser, true);
            browser->setLink(link);
            return std::static_pointer_cast<platform::ui::ViewController>(browser);
          }));

  ScreenRegistry::registerLayout(layouts::kSpinner, layouts::SpinnerFactory(&SpinnerLayout::make));
  ScreenRegistry::registerLayout(layouts::kEditionAnnounceSplash, layouts::ScreenFactory(&EditionAnnounceSplash::make));
  // Until the menu screen is registered, node items list their children
  // in a plain list.
  if (!ScreenRegistry::hasScreen("BVMenu")) ScreenRegistry::registerScreen("BVMenu", &NodeMenuStandIn::make);
}

}  // namespace yarvo
