#pragma once

// What the Facebook tests share: the home menu's rebuilds counted, and the
// client's dialogs taken as the web view would take them, against the
// local fake of the dialog endpoints.

#include <memory>
#include <string>

#include "platform/foundation/Trackable.h"
#include "platform/net/FacebookSession.h"
#include "platform/net/URL.h"
#include "server/ServerAnnounce.h"
#include "server/YVServer.h"
#include "support/FakeFacebookService.h"

namespace yarvo::test {

// Counts the home menu's rebuilds (server changes announced) while it lives.
struct HomeMenuRebuilds : ServerAnnounce, platform::Trackable {
  int count = 0;
  HomeMenuRebuilds() { YVServer::registerServerNotifier(this, 0x100); }
  ~HomeMenuRebuilds() override { YVServer::unregisterNotifiersForTarget(this); }
  HomeMenuRebuilds(const HomeMenuRebuilds&) = delete;
  HomeMenuRebuilds& operator=(const HomeMenuRebuilds&) = delete;
  void notifyServerChange(const platform::Notification&) override { ++count; }
};

// Shows every dialog of the Facebook client while it lives: keeps the page
// and the address it loads; click follows a link of that page on the fake
// service, as a user's click in the web view.
struct ShownDialogs {
  std::shared_ptr<platform::net::WebDialogPage> shown;
  std::string pageUrl;

  ShownDialogs() { install(); }
  ~ShownDialogs() { platform::net::FacebookSession::setDialogPresenter(nullptr); }
  ShownDialogs(const ShownDialogs&) = delete;
  ShownDialogs& operator=(const ShownDialogs&) = delete;

  // Takes the dialogs again (after a registration installed its own presenter).
  void install() {
    platform::net::FacebookSession::setDialogPresenter(
        [this](std::shared_ptr<platform::net::WebDialogPage> page, const std::string&) {
          shown = page;
          page->start([this](const platform::net::URL& url) { pageUrl = url.absoluteString(); });
          return true;
        });
  }

  platform::net::WebDialogPage::Navigation click(const std::string& linkId) const {
    const auto link = FakeFacebookService::linkOnPage(pageUrl, linkId);
    if (!link || !shown) return platform::net::WebDialogPage::Navigation::Load;
    return shown->decideNavigation(platform::net::URL::parse(*link));
  }
};

}  // namespace yarvo::test
