// Links from outside through the real link checker and play menu, against
// a fake web server: music brings the menu, other links nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/IncomingLinks.h"
#include "browse/ui/BrowseSeams.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Localized.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ViewController.h"
#include "shell/ScreenRegistry.h"
#include "shell/SocialServices.h"
#include "social/LinkChecker.h"
#include "social/MusicLinkCache.h"
#include "social/ui/SocialScreens.h"
#include "support/FakeHttpServer.h"
#include "support/ui/ShellDoubles.h"

namespace yarvo {
namespace {

using platform::Scheduler;
using test::FakeHttpExchange;
using test::FakeHttpRequest;

// Stands in for the context menu screen and keeps the request it was built from, so that a test
// can read the title, the item title and the commands that the link code asked for.
struct MadeMenu : platform::ui::ViewController {
  browse::ContextMenuRequest request;
};

// Two clocks are at work here. The Scheduler's delays pass only through advance(), while the
// exchange with the web server runs on the real run loop, so a test first advances and then waits.
// The links object is declared after the shell it was given, so it is destroyed first.
struct LinkPlayMenu : ::testing::Test {
  test::FakeHttpServer web;
  test::FakeShell shell;
  std::unique_ptr<IncomingLinks> links;

  void SetUp() override {
    Scheduler::main().useVirtualClock(true);
    ScreenRegistry::clear();
    SocialServices::install({});
    MusicLinkCache::shared().clear();
    registerSocialScreens();
    ScreenRegistry::registerLayout(browse::kContextMenu,
                                   browse::ContextMenuFactory([](browse::ContextMenuRequest request) {
                                     auto made = std::make_shared<MadeMenu>();
                                     made->request = std::move(request);
                                     return made;
                                   }));
    web.route("HEAD", "/stream", [](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
      e->beginReply(200, {{"Content-Type", "audio/mpeg"}}, std::nullopt);
      e->close();
    });
    web.route("HEAD", "/page", [](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
      e->beginReply(200, {{"Content-Type", "text/html"}}, 100);
      e->close();
    });
    links = std::make_unique<IncomingLinks>(shell);
  }
  void TearDown() override {
    // The links object goes first, so the run loop and the 100 virtual seconds below drain
    // leftover work without it.
    links.reset();
    // The condition never holds, so this runs the loop for the whole 0.05 s.
    platform::runloop::runUntil([] { return false; }, 0.05);
    Scheduler::main().advance(100);
    Scheduler::main().useVirtualClock(false);
    ScreenRegistry::clear();
    SocialServices::install({});
    MusicLinkCache::shared().clear();
  }

  // Waits for the checker's exchange on the real loop.
  bool waitForMenus(size_t count) {
    return platform::runloop::runUntil([&] { return shell.contextMenus.size() >= count; }, 10);
  }
  // The cast is unchecked and relies on the shell's menus coming from the factory registered in
  // SetUp(). The returned reference lives inside the menu, so it is good only as long as the shell
  // keeps that menu.
  const browse::ContextMenuRequest& menu(size_t i) const {
    return std::static_pointer_cast<MadeMenu>(shell.contextMenus.at(i))->request;
  }
};

TEST_F(LinkPlayMenu, AClipboardMusicLinkBringsItsMenuAfterAWake) {
  const std::string link = web.baseURL() + "stream";
  // Words stand on both sides of the link, so the checks below also show that exactly the link is
  // cut out of the text.
  platform::ui::Pasteboard::general().setString("listen: " + link + " tonight");
  links->handlePasteboardURL();
  Scheduler::main().advance(5);
  ASSERT_TRUE(waitForMenus(1));
  const auto& request = menu(0);
  EXPECT_EQ(request.kind, browse::ContextMenuRequest::Kind::Entries);
  EXPECT_EQ(request.title, platform::ui::localizedString("Clipboard"));
  EXPECT_EQ(request.itemTitle, "Tune In URL\n" + link);
  ASSERT_EQ(request.entries.size(), 5u);
  EXPECT_EQ(request.entries[0]["actions"]["do"]["cmd"], Value::array({"playlist", "load", link, "fadeInSecs:1"}));
  EXPECT_EQ(request.entries[4]["actions"]["go"]["cmd"], Value::array({"yvclearclipboard"}));
  EXPECT_TRUE(links->isLocked());
  EXPECT_EQ(web.requestCount(), 1u);
}

TEST_F(LinkPlayMenu, AnOpenedLinkOfOtherThanMusicBringsNothing) {
  EXPECT_TRUE(links->handleOpenURL("yarvo:" + web.baseURL() + "page"));  // music by its scheme: no request
  Scheduler::main().advance(0.5);
  ASSERT_TRUE(waitForMenus(1));
  EXPECT_EQ(menu(0).title, "Tune In URL");
  EXPECT_EQ(menu(0).itemTitle, web.baseURL() + "page");
  EXPECT_EQ(web.requestCount(), 0u);

  Scheduler::main().advance(10);  // the lock has passed
  // The result is true although no menu will follow: it does not tell whether the link was music.
  EXPECT_TRUE(links->handleOpenURL(web.baseURL() + "page"));
  Scheduler::main().advance(0.5);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return web.requestCount() == 1; }, 10));
  // A menu that must not come cannot be waited for. The request has arrived by now, and a further
  // 0.2 s gives its reply time to be handled.
  platform::runloop::runUntil([] { return false; }, 0.2);
  // The one menu is still that of the first link.
  EXPECT_EQ(shell.contextMenus.size(), 1u);
  EXPECT_FALSE(links->isLocked());
}

}  // namespace
}  // namespace yarvo
