/*
 * Turns menu commands into the one shared browser screen and builds the look-up entries that lead
 * to it. Both ways to the screen first take it out of its navigation and then set the link on a
 * later turn, when the caller has had the chance to push it. The look-up entries carry their
 * address as a command for this class, and are built from the item's own texts and the configured
 * hosts.
 */
#include "web/ui/BVWebView.h"

#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/net/URL.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "shell/ScreenRequest.h"
#include "web/WebHosts.h"
#include "web/WebPageText.h"

namespace yarvo {

using platform::net::URL;
using platform::net::percentEncode;
using platform::ui::NavigationController;
using platform::ui::ViewController;

namespace {

// The shared screen leaves the navigation that holds it, so that the
// caller can push it on its own.
std::shared_ptr<WebsiteController> freeShared() {
  auto shared = WebsiteController::websiteSingleton();
  if (auto* nav = shared->navigationController()) {
    std::vector<std::shared_ptr<ViewController>> rest;
    for (const auto& c : nav->viewControllers()) {
      if (c != shared) rest.push_back(c);
    }
    // Where the shared screen is the only one in its navigation, the stack stays as it is and is
    // not set to an empty one.
    if (!rest.empty()) nav->setViewControllers(std::move(rest), false);
  }
  return shared;
}

void setLinkNextTurn(const std::shared_ptr<WebsiteController>& screen, const std::optional<URL>& link) {
  std::weak_ptr<WebsiteController> weak = screen;
  // WebsiteController::setLink files the link under the selected tab only while the screen has a
  // navigation controller, which freeShared may just have taken away. Setting it at once could
  // therefore leave the tab without its link. The weak pointer keeps the waiting call from holding
  // the screen.
  platform::Scheduler::main().after(0, [weak, link] {
    if (auto s = weak.lock()) s->setLink(link);
  });
}

Value entry(const std::string& text, const char* icon, const std::string& link) {
  Value e = Value::object();
  e["text"] = text;
  e["menuIconID"] = icon;
  e["YarvoItemType"] = 128;
  e["class"] = BVWebView::kClassName;
  e["classCMD"] = link;
  return e;
}

}  // namespace

std::shared_ptr<ViewController> BVWebView::make(const ScreenRequest& request) {
  auto shared = freeShared();
  std::optional<URL> link;
  if (const auto text = request.command.is_string() ? std::optional<std::string>(request.command.get<std::string>())
                                                     : std::nullopt) {
    link = WebPageText::linkForTypedText(*text);
  }
  // Without a command (the "Web Browser" item) the screen shows the tab's
  // last link, or the URL bar; setting none would forget that link.
  if (link) setLinkNextTurn(shared, link);
  return shared;
}

std::shared_ptr<ViewController> BVWebView::sharedShowing(const std::string& text) {
  auto shared = freeShared();
  // Unlike make, this passes the result on even when the text gives no link, and so clears the URL
  // bar.
  setLinkNextTurn(shared, WebPageText::linkForTypedText(text));
  return shared;
}

std::string BVWebView::lookupLanguage() {
  const Value english = YVAppState::getAppStateForKey("useEnglishWiki");
  if (boolOf(&english)) return "en";
  if (auto server = YVServer::currentServer()) return platform::toLowerAscii(server->language());
  return platform::toLowerAscii(YVAppState::deviceLanguageCode());
}

Value BVWebView::wikiCommand(const Value& item) {
  Value entries = Value::array();
  const auto artist = stringForKey(item, "artist");
  const auto title = stringForKey(item, "title");
  if (const auto wiki = WebHosts::host(WebHosts::kWikipediaMobile)) {
    // With the language "de", a host H and the artist "Abba", the entry's address is the scheme
    // followed by "://de.H/wiki/Special:Search?search=Abba&useformat=mobile".
    const std::string base = WebHosts::scheme(WebHosts::kWikipediaMobile) + "://" + lookupLanguage() + "." + *wiki +
                             "/wiki/Special:Search?search=";
    const struct {
      const char* key;
      const char* token;
      const char* label;
    } fields[] = {{"artist", "ARTIST", "Artist"}, {"album", "ALBUM", "Album"}, {"title", "TITLE", "Title"}};
    for (const auto& f : fields) {
      const auto value = stringForKey(item, f.key);
      // Only a missing value is skipped here; the lyrics search below tests for empty text as
      // well.
      if (!value) continue;
      entries.push_back(entry(YVAppState::globalDictString(f.token, f.label) + ": " + *value, "yarvowiki",
                              base + percentEncode(*value) + "&useformat=mobile"));
    }
  }
  std::string lyrics;
  // The plus sign parts artist and title: "A" and "B" give "Lyrics+A+B" in the query, a title
  // alone gives "Lyrics+B".
  if (artist && !artist->empty()) lyrics = percentEncode(*artist) + "+";
  if (title && !title->empty()) lyrics += percentEncode(*title);
  // An item with an artist but no title gets no lyrics entry, although the lyrics text is not
  // empty then.
  if (const auto search = WebHosts::host(WebHosts::kWebSearch); search && !lyrics.empty() && title) {
    entries.push_back(entry(platform::ui::localizedString("Search for Lyrics"), "yarvogoogle",
                            WebHosts::scheme(WebHosts::kWebSearch) + "://" + *search + "/search?q=Lyrics+" + lyrics));
  }
  return entries;
}

Value BVWebView::wikiCommandDict(const Value& item) {
  Value entries = wikiCommand(item);
  // The registered look-up factory turns this null into a null pointer, so an empty submenu is not
  // offered.
  if (entries.empty()) return Value();
  Value dict = Value::object();
  dict["item_loop"] = entries;
  dict["window"] = Value::object({{"isContextMenu", 1}});
  dict["menuIconID"] = "yarvobrowser";
  dict["weight"] = 0;
  dict["text"] = platform::ui::localizedString("Lookup...");
  return dict;
}

}  // namespace yarvo
