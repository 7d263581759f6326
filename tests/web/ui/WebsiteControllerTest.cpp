// The browser screen on the engine, headless, against pages on loopback:
// vetting by the queued link checker, the link menu for music and for a
// page's audio, file links, forms, the title and the selection. Few
// tests: each is a process of its own, and the engine takes a moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/NavigationController.h"
#include "settings/ui/help/BVTextView.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRequest.h"
#include "social/LinkChecker.h"
#include "social/MusicLinkCache.h"
#include "social/SocialTestSupport.h"
#include "social/ui/SocialUiTestSupport.h"
#include "shell/YVTabBarInterface.h"
#include "support/ui/ShellDoubles.h"
#include "web/ui/WebsiteController.h"
#include "web/ui/YVWebView.h"

namespace yarvo {
namespace {

using platform::net::URL;
using platform::ui::NavigationController;
using test::FakeHttpExchange;
using test::FakeHttpRequest;

// Generous: the engine is slow on a loaded machine, and a wait that ends
// in time costs no more.
constexpr double kWait = 60;

struct MadeMenu : platform::ui::ViewController {
  ScreenRequest request;
};

class WebsiteControllerTest : public test::SocialUiFixture {
 protected:
  void SetUp() override {
    SocialUiFixture::SetUp();
    registerContextMenus();
    ScreenRegistry::registerScreen("BVMenu", [this](const ScreenRequest& r) {
      auto made = std::make_shared<MadeMenu>();
      made->request = r;
      searches.push_back(made);
      return made;
    });
    MusicLinkCache::shared().clear();
    screen = std::make_shared<WebsiteController>();
    nav = std::make_shared<NavigationController>(screen);
    screen->view();
  }
  void TearDown() override {
    nav.reset();
    screen.reset();
    SocialUiFixture::TearDown();
    platform::Scheduler::main().useVirtualClock(false);
  }

  // Pages by path; HEAD gets the head of the same answer.
  void serve(const std::string& path, const std::string& mime, const std::string& body) {
    server.route("*", path, [mime, body](const FakeHttpRequest& r, const std::shared_ptr<FakeHttpExchange>& ex) {
      if (r.method == "HEAD") {
        test::answerHead(ex, 200, mime, body.size());
      } else {
        ex->reply(200, body, {{"Content-Type", mime}});
      }
    });
  }
  std::vector<std::string> methodsFor(const std::string& path) const {
    std::vector<std::string> methods;
    for (const auto& r : server.requests()) {
      if (r.path == path) methods.push_back(r.method);
    }
    return methods;
  }
  platform::ui::WebView& web() { return *screen->website()->webView(); }
  std::string evaluate(const std::string& script) {
    std::string result;
    bool done = false;
    web().evaluateScript(script, [&](const std::string& r) {
      result = r;
      done = true;
    });
    EXPECT_TRUE(test::waitFor([&] { return done; }, kWait)) << script;
    return result;
  }
  void open(const std::string& path, const std::string& title) {
    screen->setLink(URL::parse(server.baseURL() + path));
    // Loaded: the title is the page's and the screen saw the load end.
    ASSERT_TRUE(test::waitFor([&] { return web().title() == title && !screen->noReload(); }, kWait)) << path;
  }
  // The play link of the menu made last.
  std::string playLinkOfLastMenu() const {
    if (menus.empty()) return {};
    for (const auto& entry : menus.back()->request.entries) {
      const Value* cmd = &entry["actions"]["do"]["cmd"];
      if (cmd->is_array() && cmd->size() > 2 && (*cmd)[1] == "load") return (*cmd)[2].get<std::string>();
    }
    return {};
  }

  test::FakeHttpServer server;
  std::shared_ptr<WebsiteController> screen;
  std::shared_ptr<NavigationController> nav;
  std::vector<std::shared_ptr<MadeMenu>> searches;
};

TEST_F(WebsiteControllerTest, AnOrdinaryLinkIsCheckedOnceThenLoadsAndAMusicLinkOpensTheMenuInstead) {
  serve("/start", "text/html",
        "<html><head><title>Start</title></head><body><a id=m href='/song'>song</a>"
        "<a id=n href='/next'>next</a></body></html>");
  serve("/next", "text/html", "<html><head><title>Next</title></head><body>next</body></html>");
  serve("/song", "audio/mpeg", "ID3-not-really-audio");
  open("start", "Start");
  EXPECT_EQ(methodsFor("/start"), (std::vector<std::string>{"HEAD", "GET"}));
  EXPECT_EQ(screen->link()->absoluteString(), server.baseURL() + "start");

  web().evaluateScript("document.getElementById('m').click();");
  ASSERT_TRUE(test::waitFor([&] { return menus.size() == 1; }, kWait));
  EXPECT_EQ(playLinkOfLastMenu(), server.baseURL() + "song");
  EXPECT_EQ(nav->topViewController(), menus.back().get());
  EXPECT_EQ(methodsFor("/song"), (std::vector<std::string>{"HEAD"}));
  EXPECT_EQ(web().title(), "Start");

  web().evaluateScript("document.getElementById('n').click();");
  ASSERT_TRUE(test::waitFor([&] { return web().title() == "Next"; }, kWait));
  EXPECT_EQ(methodsFor("/next"), (std::vector<std::string>{"HEAD", "GET"}));
  EXPECT_EQ(screen->website()->searchBar()->text(), server.baseURL() + "next");
  EXPECT_EQ(menus.size(), 1u);
}

TEST_F(WebsiteControllerTest, APagesAudioOpensTheMenuForItsAddressOncePerLockWithoutAsking) {
  // The lock runs on the scheduler's clock: held still, it cannot run out
  // while a loaded machine takes its time between two plays, and it ends
  // when the test says so.
  platform::Scheduler::main().useVirtualClock(true);
  serve("/audio", "text/html",
        "<html><head><title>Audio</title><script>window.onload = function() {"
        " new Audio('/tune.mp3').play(); };</script></head><body></body></html>");
  open("audio", "Audio");
  ASSERT_TRUE(test::waitFor([&] { return menus.size() == 1; }, kWait));
  EXPECT_EQ(playLinkOfLastMenu(), server.baseURL() + "tune.mp3");
  EXPECT_EQ(web().title(), "Audio");
  // Again at once: within the lock, no second menu. (The page navigates
  // while the script runs, so its result is not waited for; the check of
  // the link ends in the music cache.)
  web().evaluateScript("new Audio('/other.mp3').play();");
  const std::string other = "yarvo:" + server.baseURL() + "other.mp3";
  ASSERT_TRUE(test::waitFor([&] { return MusicLinkCache::shared().find(other) != nullptr; }, kWait));
  test::waitFor([] { return false; }, 0.3);
  EXPECT_EQ(menus.size(), 1u);
  // Once the lock has run out, the next play opens its menu.
  platform::Scheduler::main().advance(WebsiteController::kAudioMenuLockSeconds);
  web().evaluateScript("new Audio('/third.mp3').play();");
  ASSERT_TRUE(test::waitFor([&] { return menus.size() == 2; }, kWait));
  EXPECT_EQ(playLinkOfLastMenu(), server.baseURL() + "third.mp3");
  // The link's name decided: the checker asked the server nothing (the
  // page's element may fetch its audio as pages do).
  for (const char* path : {"/tune.mp3", "/other.mp3", "/third.mp3"}) {
    for (const auto& method : methodsFor(path)) EXPECT_NE(method, "HEAD") << path;
  }
}

TEST_F(WebsiteControllerTest, FileLinksLoadNothingFormsPostUncheckedAndTheSelectionIsSearched) {
  serve("/forms", "text/html",
        "<html><head><title>Forms</title></head><body><p id=p>Blue Monday</p>"
        "<a id=f href='file:///etc/hostname'>file</a>"
        "<form id=post method=post action='/posted'><input name=q value=x></form></body></html>");
  serve("/posted", "text/html", "<html><head><title>Posted</title></head><body>done</body></html>");
  open("forms", "Forms");

  evaluate("var r = document.createRange(); r.selectNodeContents(document.getElementById('p'));"
           "window.getSelection().removeAllRanges(); window.getSelection().addRange(r); 1");
  std::string selected;
  screen->website()->selectedText([&](const std::string& s) { selected = s; });
  ASSERT_TRUE(test::waitFor([&] { return !selected.empty(); }, kWait));
  EXPECT_EQ(selected, "Blue Monday");
  screen->executeSearchCommand();
  ASSERT_TRUE(test::waitFor([&] { return searches.size() == 1; }, kWait));
  EXPECT_EQ(searches[0]->request.command, BVTextView::searchCommand("Blue Monday"));
  EXPECT_EQ(searches[0]->request.sortOrder, 0x200000u);

  web().evaluateScript("document.getElementById('f').click();");
  test::waitFor([] { return false; }, 0.5);
  EXPECT_EQ(web().title(), "Forms");
  EXPECT_TRUE(menus.empty());

  web().evaluateScript("document.getElementById('post').submit();");
  ASSERT_TRUE(test::waitFor([&] { return web().title() == "Posted"; }, kWait));
  EXPECT_EQ(methodsFor("/posted"), (std::vector<std::string>{"POST"}));
}

// Two tabs, one of them selected.
struct TwoTabs : YVTabBarInterface {
  std::vector<std::shared_ptr<platform::ui::ViewController>> tabs{std::make_shared<platform::ui::ViewController>(),
                                                                  std::make_shared<platform::ui::ViewController>()};
  int selected = 0;
  platform::ui::ViewController& containerController() override { return *tabs[0]; }
  const std::vector<std::shared_ptr<platform::ui::ViewController>>& viewControllers() const override { return tabs; }
  void setViewControllers(std::vector<std::shared_ptr<platform::ui::ViewController>>, bool) override {}
  int selectedIndex() const override { return selected; }
  void setSelectedIndex(int index) override { selected = index; }
  platform::ui::ViewController* selectedViewController() const override { return tabs[size_t(selected)].get(); }
  void setSelectedViewController(platform::ui::ViewController*) override {}
  void setCustomizableViewControllers(std::vector<std::shared_ptr<platform::ui::ViewController>>) override {}
  NavigationController* moreNavigationController() const override { return nullptr; }
  platform::ui::ViewController* moreListController() const override { return nullptr; }
  void setTabsDelegate(YVTabBarInterfaceDelegate*, std::weak_ptr<const void>) override {}
  YVTabBarInterfaceDelegate* tabsDelegate() const override { return nullptr; }
};

TEST_F(WebsiteControllerTest, TheScreenInTwoTabsRestoresTheLinkLastSetInEach) {
  serve("/a", "text/html", "<html><head><title>A</title></head><body>a</body></html>");
  serve("/b", "text/html", "<html><head><title>B</title></head><body>b</body></html>");
  TwoTabs tabs;
  test::FakeShell shell(&tabs);
  open("a", "A");
  tabs.selected = 1;
  open("b", "B");
  tabs.selected = 0;
  screen->viewWillAppear(false);
  EXPECT_EQ(screen->link()->absoluteString(), server.baseURL() + "a");
  ASSERT_TRUE(test::waitFor([&] { return web().title() == "A" && !screen->noReload(); }, kWait));
  tabs.selected = 1;
  screen->viewWillAppear(false);
  EXPECT_EQ(screen->link()->absoluteString(), server.baseURL() + "b");
}

TEST_F(WebsiteControllerTest, TypedTextThatIsNoLinkEmptiesTheBarAndLoadsNothing) {
  screen->handleNewURL("two words");
  EXPECT_FALSE(screen->link());
  EXPECT_EQ(screen->website()->searchBar()->text(), "");
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
}  // namespace yarvo
