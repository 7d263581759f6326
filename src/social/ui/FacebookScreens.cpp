/*
 * Joins the Facebook session to the shell, which reaches it only through installed functions and
 * registered class names. Registering creates no session and no screen: each function does its
 * work when the shell, the registry or the session calls it. Dialogs take the opposite way, from
 * the session through presentDialog to the tabs.
 */
#include "social/ui/FacebookScreens.h"

#include <memory>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/net/FacebookSession.h"
#include "platform/ui/ViewController.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRequest.h"
#include "shell/SocialServices.h"
#include "shell/YVShell.h"
#include "shell/YVTabBarInterface.h"
#include "social/YVFacebook.h"
#include "social/ui/FBLoginViewController.h"
#include "social/ui/FBShareController.h"
#include "social/ui/SharedItem.h"
#include "social/ui/TwitterSignInScreen.h"
#include "social/ui/YVShareMailComposer.h"

namespace yarvo {

namespace {

using platform::ui::ViewController;

// A dialog's page goes over the tabs (over whatever they present).
bool presentDialog(std::shared_ptr<platform::net::WebDialogPage> page, const std::string& title) {
  // Both the shell and its tab bar can be missing; the false result then tells the session that
  // its dialog is not on screen.
  YVShell* shell = YVShell::appDelegate();
  YVTabBarInterface* tabs = shell ? shell->tabBarController() : nullptr;
  if (!tabs) {
    platform::logLine("Facebook: no window shows the dialog");
    return false;
  }
  // The screen takes over the page. It is the Twitter sign-in screen, used here for any web
  // dialog, with the title the session gave.
  tabs->containerController().presentModalViewController(std::make_shared<TwitterSignInScreen>(std::move(page), title),
                                                         true);
  return true;
}

}  // namespace

void registerFacebookScreens() {
  // Works on a copy of what is installed and puts the whole set back, so the members set by
  // others, such as Twitter's, survive. Starting from an empty SocialServices would wipe them out.
  SocialServices services = SocialServices::installed();
  services.facebookIsEnabled = [] { return YVFacebook::isEnabled(); };
  services.facebookAppUrl = [] { return YVFacebook::yarvoAppUrl(); };
  services.facebookHandleOpenURL = [](const std::string& url) {
    // The order matters: without a configured service the shared session is not created just to
    // look at an address, and the answer is that the address was not handled.
    return YVFacebook::isConfigured() && YVFacebook::sharedInstance().handleOpenURL(url);
  };
  SocialServices::install(std::move(services));
  platform::net::FacebookSession::setDialogPresenter(presentDialog);

  ScreenRegistry::registerScreen("FBLoginViewController",
                                 [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
                                   return std::make_shared<FBLoginViewController>(request.title, request.command);
                                 });
  ScreenRegistry::registerScreen(FBShareController::kClassName,
                                 [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
                                   // initWithData gives null for an empty item, so this factory
                                   // can answer without a screen. The name is the one shareCommand
                                   // writes under "class".
                                   return FBShareController::initWithData(sharedItem(request));
                                 });
  // Registered whether or not Facebook is configured, since mail sharing does not depend on it.
  ScreenRegistry::registerScreen(YVShareMailComposer::kClassName,
                                 [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
                                   return YVShareMailComposer::initWithData(sharedItem(request));
                                 });
}

}  // namespace yarvo
