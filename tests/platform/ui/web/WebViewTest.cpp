// The web view on the engine, headless, against pages served on loopback.
// Few tests, each covering several behaviours: every test is a process of
// its own and the engine takes a moment to start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"
#include "platform/ui/web/WebView.h"
#include "support/FakeHttpServer.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo::platform::ui {
namespace {

using test::FakeHttpExchange;
using test::FakeHttpRequest;
using test::FakeHttpServer;

constexpr double kWait = 20;

class Recorder : public WebViewDelegate, public Trackable {
 public:
  bool webViewShouldStartLoad(WebView&, const WebNavigation& n) override {
    navigations.push_back(n);
    return !refuse || !refuse(n);
  }
  void webViewDidStartLoad(WebView&) override { ++started; }
  void webViewDidFinishLoad(WebView&) override { ++finished; }
  void webViewDidFailLoad(WebView&, const std::string&) override { ++failed; }

  bool sawNavigation(const std::string& urlPart, WebNavigationType type) const {
    return std::any_of(navigations.begin(), navigations.end(), [&](const WebNavigation& n) {
      return n.url.find(urlPart) != std::string::npos && n.type == type;
    });
  }

  std::function<bool(const WebNavigation&)> refuse;
  std::vector<WebNavigation> navigations;
  int started = 0, finished = 0, failed = 0;
};

void servePage(FakeHttpServer& server, const std::string& path, const std::string& html) {
  server.route("*", path, [html](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& ex) {
    ex->reply(200, html, {{"Content-Type", "text/html; charset=utf-8"}});
  });
}

std::string evaluate(WebView& view, const std::string& script) {
  std::string result;
  bool done = false;
  view.evaluateScript(script, [&](const std::string& r) {
    result = r;
    done = true;
  });
  EXPECT_TRUE(runloop::runUntil([&] { return done; }, kWait)) << script;
  return result;
}

class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WebView::engineAvailable());
    view = std::make_shared<WebView>(Rect(0, 0, 320, 400));
    view->setDelegate(&recorder);
  }
  void loadAndWait(const std::string& url) {
    const int before = recorder.finished;
    view->loadURL(url);
    ASSERT_TRUE(runloop::runUntil([&] { return recorder.finished > before; }, kWait)) << url;
  }

  FakeHttpServer server;
  Recorder recorder;
  std::shared_ptr<WebView> view;
};

TEST_F(WebViewTest, LoadsAPageWithItsTitleAndRunsScriptsWithTextResults) {
  servePage(server, "/page", "<html><head><title>A small page</title></head><body><p id=p>Some words here</p>"
                             "</body></html>");
  loadAndWait(server.baseURL() + "page");
  EXPECT_EQ(view->title(), "A small page");
  EXPECT_EQ(view->currentURL(), server.baseURL() + "page");
  EXPECT_FALSE(view->isLoading());
  EXPECT_GE(recorder.started, 1);
  ASSERT_FALSE(recorder.navigations.empty());
  EXPECT_EQ(recorder.navigations.front().type, WebNavigationType::Other);
  EXPECT_TRUE(recorder.navigations.front().mainFrame);

  // Texts come back as they are, numbers written out, anything else empty.
  EXPECT_EQ(evaluate(*view, "document.title"), "A small page");
  EXPECT_EQ(evaluate(*view, "6 * 7"), "42");
  EXPECT_EQ(evaluate(*view, "undefined"), "");
  // The selection, as the browser's Search asks for it.
  EXPECT_EQ(evaluate(*view,
                     "var r = document.createRange(); r.selectNodeContents(document.getElementById('p'));"
                     "window.getSelection().removeAllRanges(); window.getSelection().addRange(r);"
                     "window.getSelection().toString()"),
            "Some words here");
}

TEST_F(WebViewTest, NavigationsReachTheDecisionByTypeAndARefusalKeepsThePage) {
  servePage(server, "/start",
            "<html><head><title>Start</title></head><body><a id=a href='/next'>next</a>"
            "<form id=f method=post action='/posted'><input name=q value=x></form>"
            "<iframe src='/frame'></iframe></body></html>");
  servePage(server, "/next", "<html><head><title>Next</title></head><body>next</body></html>");
  servePage(server, "/posted", "<html><head><title>Posted</title></head><body>posted</body></html>");
  servePage(server, "/frame", "<html><body>frame</body></html>");
  loadAndWait(server.baseURL() + "start");
  EXPECT_TRUE(std::any_of(recorder.navigations.begin(), recorder.navigations.end(), [](const WebNavigation& n) {
    return n.url.find("/frame") != std::string::npos && !n.mainFrame;
  }));

  // A refused click leaves the page as it is and asks the server nothing.
  recorder.refuse = [](const WebNavigation& n) { return n.url.find("/next") != std::string::npos; };
  view->evaluateScript("document.getElementById('a').click();");
  ASSERT_TRUE(runloop::runUntil([&] { return recorder.sawNavigation("/next", WebNavigationType::LinkClicked); },
                                kWait));
  // Nor does it report a start (at most the engine's failure of it).
  const int startedBefore = recorder.started;
  runloop::runUntil([] { return false; }, 0.3);
  EXPECT_EQ(recorder.started, startedBefore);
  EXPECT_LE(recorder.failed, 1);
  EXPECT_FALSE(view->isLoading());
  EXPECT_EQ(view->title(), "Start");
  for (const auto& r : server.requests()) EXPECT_NE(r.path, "/next");

  // Allowed, it loads; Back comes as back-or-forward; a form as submitted.
  recorder.refuse = nullptr;
  int before = recorder.finished;
  view->evaluateScript("document.getElementById('a').click();");
  ASSERT_TRUE(runloop::runUntil([&] { return recorder.finished > before && view->title() == "Next"; }, kWait));
  EXPECT_TRUE(view->canGoBack());
  before = recorder.finished;
  view->goBack();
  ASSERT_TRUE(runloop::runUntil([&] { return recorder.finished > before && view->title() == "Start"; }, kWait));
  EXPECT_TRUE(recorder.sawNavigation("/start", WebNavigationType::BackForward));
  EXPECT_TRUE(view->canGoForward());
  before = recorder.finished;
  view->evaluateScript("document.getElementById('f').submit();");
  ASSERT_TRUE(runloop::runUntil([&] { return recorder.finished > before && view->title() == "Posted"; }, kWait));
  EXPECT_TRUE(recorder.sawNavigation("/posted", WebNavigationType::FormSubmitted));
}

TEST_F(WebViewTest, WindowOpenComesToTheDecisionAndLoadsHereAndUnknownSchemesNeverLeave) {
  view->setDocumentStartScript("window.StartedFirst = (typeof window.PageScript === 'undefined');");
  servePage(server, "/opener",
            "<html><head><title>Opener</title><script>window.PageScript = 1;</script></head><body></body></html>");
  servePage(server, "/opened", "<html><head><title>Opened</title></head><body></body></html>");
  loadAndWait(server.baseURL() + "opener");
  EXPECT_EQ(evaluate(*view, "window.StartedFirst"), "true");

  // The application's own scheme reaches the decision (refused here).
  recorder.refuse = [](const WebNavigation& n) { return n.url.rfind("yarvo:", 0) == 0; };
  view->evaluateScript("window.open('yarvo:http://127.0.0.1:1/song.mp3');");
  ASSERT_TRUE(runloop::runUntil(
      [&] { return recorder.sawNavigation("yarvo:http://127.0.0.1:1/song.mp3", WebNavigationType::Other); }, kWait));
  EXPECT_EQ(view->title(), "Opener");

  // A window's page loads in this view.
  const int before = recorder.finished;
  view->evaluateScript("window.open('/opened');");
  ASSERT_TRUE(runloop::runUntil([&] { return recorder.finished > before && view->title() == "Opened"; }, kWait));
  EXPECT_TRUE(recorder.sawNavigation("/opened", WebNavigationType::Other));

  // A scheme nobody registered is refused by the engine: the page stays.
  recorder.refuse = nullptr;
  view->evaluateScript("location.href = 'unknownscheme:thing';");
  runloop::runUntil([] { return false; }, 0.5);
  EXPECT_EQ(view->title(), "Opened");
}

// A web view inside a container (the sign-in page, the browser screen)
// hears of its window only through the container: it follows the window
// that draws it, so the engine's widget shows the page (and takes the
// clicks) there, and hides once the container has left.
TEST(WebViewDesktopTest, AWebViewInsideAContainerShowsOnTheDesktopUntilTheContainerLeaves) {
  ASSERT_TRUE(WebView::engineAvailable());
  auto window = test::makeTestWindow();
  window->makeKeyAndVisible();
  auto container = std::make_shared<View>(Rect(0, 64, 320, 416));
  auto web = std::make_shared<WebView>(container->bounds());
  container->addSubview(web);
  window->addSubview(container);
  window->snapshot(1);
  EXPECT_TRUE(runloop::runUntil([&] { return web->isShowingOnDesktop(); }, kWait));
  container->removeFromSuperview();
  window->snapshot(1);
  EXPECT_TRUE(runloop::runUntil([&] { return !web->isShowingOnDesktop(); }, kWait));
  window->close();
}

TEST(WebViewMenuTest, ContextMenuEntriesRunAndReplaceByTitle) {
  WebView view;
  int search = 0, paste = 0;
  view.addContextMenuEntry("Search", [&] { ++search; });
  view.addContextMenuEntry("Paste Current Track", [&] { ++paste; });
  view.addContextMenuEntry("Search", [&] { search += 10; });
  EXPECT_EQ(view.contextMenuEntries(), (std::vector<std::string>{"Search", "Paste Current Track"}));
  EXPECT_TRUE(view.performContextMenuEntry("Search"));
  EXPECT_TRUE(view.performContextMenuEntry("Paste Current Track"));
  EXPECT_FALSE(view.performContextMenuEntry("Lookup"));
  EXPECT_EQ(search, 10);
  EXPECT_EQ(paste, 1);
  view.removeContextMenuEntry("Search");
  EXPECT_EQ(view.contextMenuEntries(), (std::vector<std::string>{"Paste Current Track"}));
}

}  // namespace
}  // namespace yarvo::platform::ui
