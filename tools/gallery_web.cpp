/*
 * Builds the web entries of the gallery, each with a key, a caption and a function that makes its
 * screen when called. Each function wraps one controller in a NavigationController and returns
 * that, so the bars show around it. The two bookmark screens put sample links into the process
 * environment before they make their selector, so the links are there whenever it looks them up.
 */
#include "gallery_web.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchBar.h"
#include "web/YVBookmarkList.h"
#include "web/ui/WebsiteController.h"
#include "web/ui/YVBookmarkSelector.h"
#include "web/ui/YVWebView.h"

namespace yarvo::gallery {

using namespace platform::ui;

namespace {

// The default bookmarks show only with their settings; the gallery shows
// them with sample links unless the services are set.
void sampleBookmarks() {
  const char* links[] = {"https://m.sound.example.org/",  "https://hype.example.org/", "https://plus.example.org/app",
                         "https://aupeo.example.org/",    "https://gum.example.org/",  "https://allmusic.example.org/",
                         "https://mixedtape.example.org/", "https://pma.example.org/",
                         "https://forum.example.org/listening-now"};
  // The index runs up to kDefaultCount, so links needs at least that many entries; it has nine.
  // Names count from 1: index 0 sets YARVO_BOOKMARKS_LINK1.
  for (int i = 0; i < YVBookmarkList::kDefaultCount; ++i) {
    const std::string name = "YARVO_BOOKMARKS_LINK" + std::to_string(i + 1);
    // The last argument, 0, keeps a variable that already has a value, so calling this for both
    // screens changes nothing the second time.
    setenv(name.c_str(), links[i], 0);
  }
}

std::shared_ptr<ViewController> browser() {
  auto screen = std::make_shared<WebsiteController>();
  auto nav = std::make_shared<NavigationController>(screen);
  nav->navigationBar()->setTintColor(Color::rgb(0.090, 0.231, 0.4));
  // The returned view goes unused; the call is made so that the view has been asked for before
  // website() and its search bar are reached.
  screen->view();
  screen->website()->searchBar()->setText("http://127.0.0.1:9000/music-news.html");
  return nav;
}

std::shared_ptr<ViewController> sheet() {
  sampleBookmarks();
  Value page = Value::object();
  page["title"] = "Music News";
  page["url"] = "http://127.0.0.1:9000/music-news.html";
  auto selector = YVBookmarkSelector::initWithNewBookmark(page);
  auto nav = std::make_shared<NavigationController>(selector);
  nav->navigationBar()->setTintColor(Color::rgb(0.090, 0.231, 0.4));
  return nav;
}

std::shared_ptr<ViewController> webAppsSetup() {
  sampleBookmarks();
  auto selector = std::make_shared<YVBookmarkSelector>("WebApps Setup", Value());
  selector->setTitle("WebApps Setup");
  return std::make_shared<NavigationController>(selector);
}

}  // namespace

std::vector<StructureDemo> webDemos() {
  return {{"web-browser", "Web browser (bars; the page is the engine's own window)", browser, {}},
          {"web-bookmark-sheet", "Bookmark sheet of the browser", sheet, {}},
          {"web-apps-setup", "WebApps Setup (editing)", webAppsSetup, {}}};
}

}  // namespace yarvo::gallery
