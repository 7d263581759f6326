/*
 * Builds the Facebook screens on sample data kept in shared state. Each factory first sets up the
 * settings, the credential store, the shared YVFacebook and the enabled switch, and only then
 * makes its controllers. The list holds the factories uncalled, so building it changes none of
 * that state.
 */
#include "gallery_facebook.h"

#include <memory>

#include "platform/foundation/CredentialStore.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "server/appstate/YVAppState.h"
#include "social/YVFacebook.h"
#include "social/ui/FBLoginViewController.h"
#include "web/ui/FBWebsiteView.h"

namespace yarvo::gallery {

using namespace platform;
using namespace platform::ui;

namespace {

// Sample settings unless the services are set; the switch as asked.
void sampleFacebook(bool configured, bool authorized) {
  sampleSettings({{"YARVO_FACEBOOK_APP_ID", "100000000000001"},
                  {"YARVO_FACEBOOK_DIALOG_URL", "https://www.example.org/dialog/"},
                  {"YARVO_FACEBOOK_MOBILE_HOST", "m.example.org"}},
                 configured);
  CredentialStore::useInMemoryStore();
  // Dropped once the settings and the store are in place, so that an instance from an earlier demo
  // does not carry over.
  YVFacebook::resetSharedInstance();
  YVAppState::addAppState(Value(authorized), YVFacebook::kEnabledKey);
}

std::shared_ptr<ViewController> setupScreen(bool configured, bool authorized) {
  sampleFacebook(configured, authorized);
  return std::make_shared<NavigationController>(
      std::make_shared<FBLoginViewController>("Facebook Setup", Value()));
}

std::shared_ptr<ViewController> siteScreen() {
  sampleFacebook(true, true);
  auto screen = std::make_shared<FBWebsiteView>("Facebook", Value());
  auto nav = std::make_shared<NavigationController>(screen);
  // The same colour as rgb255(23, 59, 102) in the menu demos: 23/255 is about 0.090, 59/255 about
  // 0.231 and 102/255 is 0.4.
  nav->navigationBar()->setTintColor(Color::rgb(0.090, 0.231, 0.4));
  // The result is dropped; the call matters only for what asking for the view sets off, with the
  // navigation controller already around the screen.
  screen->view();
  return nav;
}

}  // namespace

std::vector<StructureDemo> facebookDemos() {
  return {
      {"facebook-setup", "Facebook Setup, authorized", [] { return setupScreen(true, true); }, {}},
      {"facebook-setup-unauthorized", "Facebook Setup, not authorized", [] { return setupScreen(true, false); }, {}},
      {"facebook-setup-unconfigured", "Facebook Setup, not configured", [] { return setupScreen(false, false); }, {}},
      {"facebook-site", "Facebook site: Create New Post and Now Playing in the bar", siteScreen, {}},
  };
}

}  // namespace yarvo::gallery
