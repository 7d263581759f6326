#include "social/ui/SocialScreens.h"

#include <memory>
#include <string>

#include "menus/ui/MenuSeams.h"
#include "platform/net/URL.h"
#include "platform/ui/ViewController.h"
#include "shell/ScreenRegistry.h"
#include "shell/SocialServices.h"
#include "social/LinkChecker.h"
#include "social/LinkData.h"
#include "social/ui/BVRadiosMenus.h"
#include "social/ui/FacebookScreens.h"
#include "social/ui/TwitterScreens.h"

namespace yarvo {

namespace {

void checkLink(const std::string& link, SocialServices::LinkCheckDone done) {
  auto data = std::make_shared<LinkData>();
  data->setContentUrl(platform::net::URL::parse(link));
  LinkChecker::queuedlinkCheckerWithEntry(
      std::move(data), LinkCheckResultAction::unbound([done = std::move(done)](const std::shared_ptr<LinkData>& d) {
        if (done) done(d->musicUrl(), d->finalUrl().absoluteString());
      }));
}

}  // namespace

void registerSocialScreens() {
  SocialServices services = SocialServices::installed();
  services.checkLink = checkLink;
  services.urlContextMenu = [](const std::string& link, const Value& title) {
    return BVRadiosMenus::urlContextMenu(link, title);
  };
  SocialServices::install(std::move(services));
  // The link helpers the menu screens ask by name.
  ScreenRegistry::registerLayout(menus::kHasValidURL, menus::ValueFunction([](Value row) {
                                   return std::make_shared<Value>(BVRadiosMenus::hasValidURL(row));
                                 }));
  ScreenRegistry::registerLayout(menus::kShareCommandDict, menus::ValueFunction([](Value row) {
                                   return std::make_shared<Value>(BVRadiosMenus::shareCommandDict(row));
                                 }));
  ScreenRegistry::registerLayout(menus::kParsePlaybackURL, menus::ValueFunction([](Value link) -> std::shared_ptr<Value> {
                                   if (!link.is_string()) return nullptr;
                                   auto parsed = BVRadiosMenus::parsePlaybackURLString(link.get<std::string>());
                                   return parsed ? std::make_shared<Value>(std::move(*parsed)) : nullptr;
                                 }));
  ScreenRegistry::registerLayout(BVRadiosMenus::kLinkMenu, BVRadiosMenus::LinkMenuFactory([](std::string link) {
                                   return BVRadiosMenus::urlContextMenu(link);
                                 }));
  registerTwitterScreens();
  registerFacebookScreens();
}

}  // namespace yarvo
