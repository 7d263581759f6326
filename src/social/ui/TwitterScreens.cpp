/*
 * Connects the Twitter manager to its storage and UI delegates, and gives the shell its ways in:
 * callbacks among the social services, three screens and the sign-in web page. The wiring is made
 * by the first question or by an explicit initTwitter, whichever comes first, and endTwitter takes
 * it down. A filled storage slot marks the wiring as in place, and the ended flag keeps later
 * questions from making it again.
 */
#include "social/ui/TwitterScreens.h"

#include <memory>

#include "platform/foundation/ValueAccess.h"
#include "platform/net/TwitterEndpoints.h"
#include "platform/ui/ViewController.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRequest.h"
#include "shell/SocialServices.h"
#include "social/LocalTwitterStorageDelegate.h"
#include "social/TwitterManager.h"
#include "social/ui/LocalTwitterUIDelegate.h"
#include "social/ui/SharedItem.h"
#include "social/ui/TimelineViewController.h"
#include "social/ui/TweetViewController.h"
#include "social/ui/TwitterLoginViewController.h"
#include "social/ui/TwitterSignInWebPage.h"

namespace yarvo {

namespace {

// Owns the storage delegate, of which the manager gets only a raw pointer. An empty slot means
// that nothing is wired.
std::unique_ptr<LocalTwitterStorageDelegate>& storageSlot() {
  static std::unique_ptr<LocalTwitterStorageDelegate> s_storage;
  return s_storage;
}

void initTwitter() {
  auto& ui = LocalTwitterUIDelegate::getInstance();
  storageSlot() = std::make_unique<LocalTwitterStorageDelegate>();
  auto& manager = TwitterManager::getInstance();
  // Without configured endpoints no key is set, yet both delegates are still installed.
  if (auto endpoints = platform::net::TwitterEndpoints::fromSettings()) {
    TwitterManager::setOAuthKey(endpoints->consumerKey, endpoints->consumerSecret);
  }
  manager.setStorageDelegate(storageSlot().get());
  manager.setUiDelegate(&ui);
}

// Set by endTwitter and never cleared. It holds back only wireOnce, so a question asked during
// shutdown does not bring the storage back; the initTwitter service looks at the slot alone.
bool& ended() {
  static bool s_ended = false;
  return s_ended;
}

// The home menu's first build asks for Twitter before the shell wires the
// manager; the first question wires it.
void wireOnce() {
  if (!storageSlot() && !ended()) initTwitter();
}

void endTwitter() {
  ended() = true;
  auto& manager = TwitterManager::getInstance();
  // The manager must let go of the delegates before the slot is reset, or it would be left
  // pointing at a destroyed storage object.
  manager.setStorageDelegate(nullptr);
  manager.setUiDelegate(nullptr);
  storageSlot().reset();
}

}  // namespace

void registerTwitterScreens() {
  SocialServices services = SocialServices::installed();
  services.twitterIsEnabled = [] {
    wireOnce();
    return TwitterManager::isEnabled();
  };
  services.twitterAutoLoginIfNecessary = [] {
    wireOnce();
    if (TwitterManager::isConfigured()) TwitterManager::getInstance().doAutoLoginIfNecessary();
  };
  services.initTwitter = [] {
    if (!storageSlot()) initTwitter();
  };
  services.endTwitter = endTwitter;
  SocialServices::install(std::move(services));

  TwitterSignInWebPage::registerPage();
  ScreenRegistry::registerScreen("TwitterLoginViewController",
                                 [](const ScreenRequest& request) -> std::shared_ptr<platform::ui::ViewController> {
                                   return std::make_shared<TwitterLoginViewController>(request.title, request.command);
                                 });
  ScreenRegistry::registerScreen("TimelineViewController",
                                 [](const ScreenRequest& request) -> std::shared_ptr<platform::ui::ViewController> {
                                   return std::make_shared<TimelineViewController>(request.title, request.command);
                                 });
  ScreenRegistry::registerScreen("TweetViewController",
                                 [](const ScreenRequest& request) -> std::shared_ptr<platform::ui::ViewController> {
                                   // This screen is built from the item being shared, not from the
                                   // request's title and command as the other two are.
                                   return std::make_shared<TweetViewController>(sharedItem(request));
                                 });
}

}  // namespace yarvo
