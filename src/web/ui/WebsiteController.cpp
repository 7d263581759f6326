/*
 * Runs the browser screen. Links from the URL bar, bookmarks, menus and the tab's stored link pass
 * through setLink to the engine. Each navigation the engine proposes comes back to
 * webViewShouldStartLoad, which lets it go on or refuses it, and may queue a check whose result
 * opens a menu, shows a banner or reissues the address as vetted. m_link, m_noReload and
 * m_unfinishedLoad together decide whether an appearance reloads the page. The screens share the
 * table of tab links and the list of live screens, through which a starting load stops the others.
 */
#include "web/ui/WebsiteController.h"

#include <algorithm>
#include <vector>

#include "browse/ui/BVTableCategories.h"
#include "nowplaying/YVZinnekButton.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BarView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "settings/ui/help/BVTextView.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRequest.h"
#include "shell/YVShell.h"
#include "shell/YVTabBarInterface.h"
#include "social/LinkChecker.h"
#include "social/LinkData.h"
#include "social/LinkDataWebView.h"
#include "social/ui/BVRadiosMenus.h"
#include "social/ui/LinkNotices.h"
#include "web/BookmarkProposal.h"
#include "web/WebPageText.h"
#include "web/WebTabLinks.h"
#include "web/ui/WebVetting.h"
#include "web/ui/YVWebView.h"

namespace yarvo {

using namespace platform::ui;
using platform::logLine;
using platform::net::URL;

namespace {

// Every browser screen, from its making to its end.
std::vector<WebsiteController*>& liveScreens() {
  // The pointers own nothing; the constructor adds a screen and the destructor removes it, so no
  // entry outlives its screen.
  static std::vector<WebsiteController*> screens;
  return screens;
}

const Color kBarTint = Color::rgb(0.090, 0.231, 0.4);

std::string describe(const std::optional<URL>& link) { return link ? link->absoluteString() : "(null)"; }

// The title is written only when the image is missing; otherwise it stays as the caller gave it,
// and the segment shows the image.
Image segmentImage(const char* name, const char* fallback, std::string& title) {
  Image image = Image::named(name);
  if (image.isNull()) title = fallback;
  return image;
}

}  // namespace

std::shared_ptr<WebsiteController> WebsiteController::websiteSingleton() {
  static const std::shared_ptr<WebsiteController> shared = std::make_shared<WebsiteController>();
  return shared;
}

WebTabLinks& WebsiteController::tabLinks() {
  static WebTabLinks links;
  return links;
}

// Gives no key while the shell, its tab bar or a selected tab is missing; callers then neither
// read nor store a tab link.
std::optional<uint64_t> WebsiteController::currentTabKey() {
  YVShell* shell = YVShell::appDelegate();
  YVTabBarInterface* tabs = shell ? shell->tabBarController() : nullptr;
  ViewController* selected = tabs ? tabs->selectedViewController() : nullptr;
  if (!selected) return std::nullopt;
  return tabLinks().tabId(*selected);
}

WebsiteController::WebsiteController() { liveScreens().push_back(this); }

WebsiteController::~WebsiteController() {
  std::erase(liveScreens(), this);
  // Delayed calls registered under this screen capture it directly and must not run after its end.
  platform::Scheduler::main().cancelAll(this);
  if (isViewLoaded()) {
    if (YVWebView* page = dynamic_cast<YVWebView*>(view())) {
      // The delegate goes before the stop, so that a callback caused by stopping does not reach a
      // screen that is being destroyed.
      page->webView()->clearDelegate();
      page->webView()->stopLoading();
    }
  }
}

// Null for a view of another class. The methods here use the result without a test, so the
// screen's view has to stay the page that loadView makes.
YVWebView* WebsiteController::website() { return dynamic_cast<YVWebView*>(view()); }

void WebsiteController::loadView() {
  auto page = std::make_shared<YVWebView>(Screen::main().applicationFrame());
  page->setAutoresizingMask(Autoresize::FlexibleSize);
  page->setDelegate(this);
  // The page's audio never plays here: it comes to the decision as a
  // "yarvo:" link, from the first script of every page on.
  page->webView()->setDocumentStartScript(WebPageText::kAudioHookScript);
  setView(page);
}

void WebsiteController::viewDidLoad() {
  // The desktop engine has no outer scroll view for the URL bar, so the
  // control carries Bookmarks between Back and Forward.
  m_usesBookmarkInHeader = true;
  m_browserControl = std::make_shared<SegmentedControl>(std::vector<std::string>{}, Rect(0, 0, 102, 30));
  std::string back, mark, forward;
  const Image backImage = segmentImage("back.png", "\u25C0", back);
  const Image markImage = segmentImage("addbookmark.png", "\u2261", mark);
  const Image forwardImage = segmentImage("forward.png", "\u25B6", forward);
  auto add = [&](const Image& image, const std::string& title, size_t index) {
    if (image.isNull()) {
      m_browserControl->insertSegment(title, index);
    } else {
      m_browserControl->insertSegment(image, index);
    }
  };
  // The positions 0, 1 and 2 are what handleBrowserControl switches on; a change of order must be
  // made in both places.
  add(backImage, back, 0);
  add(markImage, mark, 1);
  add(forwardImage, forward, 2);
  m_browserControl->setStyle(SegmentedControlStyle::Bar);
  // A momentary control keeps no segment selected, so the same one can be pressed again and again.
  m_browserControl->setMomentary(true);
  m_browserControl->addTarget(
      ControlAction::make(this, "handleBrowserControl", [this](Control*, const Event*) { handleBrowserControl(); }),
      ControlEvent::ValueChanged);
  navigationItem()->setTitleView(m_browserControl);
  m_progressCounter = 0;
  // Virtual, and called here rather than in the constructor, where a subclass's own buttons would
  // not be made.
  createRightBarButton();
}

void WebsiteController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  if (NavigationController* nav = navigationController()) {
    nav->setNavigationBarHidden(false, false);
    if (m_browserControl) {
      m_browserControl->setTintColor(nav->navigationBar()->barStyle() == BarStyle::Black ? Color::white(1.0 / 3) : kBarTint);
    }
  }
  std::optional<URL> stored;
  if (const auto key = currentTabKey()) {
    stored = tabLinks().link(*key);
    logLine("Load NavCtrl HASH: " + std::to_string(*key) + " and Link: " + describe(stored));
  }
  // The shared screen can move between tabs: with A loaded and B stored for the tab now selected,
  // B is loaded. It is not stored again, since it came from the table.
  if (!m_noReload && stored && (!m_link || !(*stored == *m_link))) setLink(stored, false);
  // setLink above sets m_noReload, so a load it has just begun is not started over by the refresh
  // below. The flag also keeps a link set before the appearance from loading twice.
  if (m_noReload && m_link) return;
  if (m_link) {
    refresh();
    // The page's own address, since following links on the page does not change m_link.
    website()->searchBar()->setText(website()->webView()->currentURL());
  } else {
    website()->showSearchBar();
  }
}

void WebsiteController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  addSearchMenu();
}

void WebsiteController::viewWillDisappear(bool animated) {
  removeSearchMenu();
  stopNetworkActivity();
  ViewController::viewWillDisappear(animated);
}

void WebsiteController::setLink(const std::optional<URL>& link) { setLink(link, true); }

// Sets what the screen shows and, with store on, what the selected tab remembers. The table gets
// the link as given, before any replacement. If A is replaced by B, the tab holds A and m_link
// holds B; the next appearance sees a difference and calls this again with A, which becomes B once
// more and loads nothing while B is still on show.
void WebsiteController::setLink(const std::optional<URL>& given, bool store) {
  if (store && navigationController()) {
    if (const auto key = currentTabKey()) {
      tabLinks().setLink(*key, given);
      logLine("Store NavCtrl HASH: " + std::to_string(*key) + " and Link: " + describe(given));
    }
  }
  m_noReload = true;
  std::optional<URL> link = given;
  if (link) link = _checkForReplacementLinks(*link);
  YVWebView* page = website();
  const std::string current = page->webView()->currentURL();
  if (link && !current.empty() && URL::parse(current) == *link) {
    // The page is already at this link, so nothing is loaded. If its load was interrupted,
    // clearing the flag lets viewWillAppear go on to refresh it.
    if (m_unfinishedLoad) m_noReload = false;
    return;
  }
  m_link = link;
  if (m_link) {
    stopOtherLoading(this);
    page->webView()->loadURL(m_link->absoluteString());
  }
  // Without a link the bar is emptied, but the engine keeps the page it has.
  page->searchBar()->setText(m_link ? m_link->absoluteString() : std::string());
}

void WebsiteController::refresh() {
  if (m_link) {
    stopOtherLoading(this);
    WebView* web = website()->webView();
    // An engine without a page has nothing to reload, so the link itself is loaded. Otherwise the
    // page on show is reloaded, which may be one reached from m_link by following links.
    if (web->currentURL().empty()) {
      web->loadURL(m_link->absoluteString());
    } else {
      web->reload();
    }
  } else {
    website()->showSearchBar();
  }
  m_noReload = false;
}

void WebsiteController::handleBrowserControl() {
  if (!m_browserControl) return;
  WebView* web = website()->webView();
  switch (m_browserControl->selectedSegmentIndex()) {
    case 0:
      if (web->canGoBack()) web->goBack();
      break;
    case 1:
      // Without Bookmarks in the control, the second segment is Forward.
      if (m_usesBookmarkInHeader) {
        openBookmarkSelector();
      } else if (web->canGoForward()) {
        web->goForward();
      }
      break;
    case 2:
      if (web->canGoForward()) web->goForward();
      break;
    default:
      break;
  }
}

void WebsiteController::stopOtherLoading(const WebsiteController* except) {
  // The loop runs over a copy, so that a screen added to the list while another is being stopped
  // does not upset the iteration.
  const auto screens = liveScreens();
  for (WebsiteController* screen : screens) {
    if (screen == except || !screen->isViewLoaded()) continue;
    if (screen->website()->webView()->isLoading()) screen->interruptLoading();
  }
}

void WebsiteController::interruptLoading() {
  website()->webView()->stopLoading();
  // Set after the stop, because a failure reported during it runs endLoad, which clears this mark.
  // With it, setLink can tell a page that was cut short from one that is complete.
  m_unfinishedLoad = true;
  m_noReload = false;
}

URL WebsiteController::_checkForReplacementLinks(const URL& link) { return WebPageText::replacementLink(link); }

void WebsiteController::showContextMenu(const std::shared_ptr<ViewController>& menu) {
  if (!menu) return;
  NavigationController* nav = navigationController();
  // A screen outside a navigation stack may still have a navigation controller as its parent. With
  // neither, the menu is dropped.
  if (!nav) nav = dynamic_cast<NavigationController*>(parentViewController());
  if (nav) nav->pushViewController(menu, true);
}

void WebsiteController::handleMusic(const LinkData& record) {
  showContextMenu(BVRadiosMenus::urlContextMenu(record.finalUrl().absoluteString()));
}

void WebsiteController::showNowPlaying() { yarvo::showNowPlaying(*this); }

void WebsiteController::createRightBarButton() {
  auto button = YVZinnekButton::createButton();
  button->addTarget(ControlAction::make(this, "showNowPlaying:", [this](Control*, const Event*) { showNowPlaying(); }),
                    ControlEvent::TouchUpInside);
  navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(button), false);
}

// Collects the proposal with two scripts, the second started from the first one's answer, so the
// result comes later through done. Without a page done gets nothing at once; if the screen ends in
// between, done is not called at all. The address is taken at the start and kept for the proposal.
void WebsiteController::bookmarkForCurrentSite(std::function<void(std::optional<Value>)> done) {
  WebView* web = website()->webView();
  const std::string page = web->currentURL();
  if (page.empty()) {
    done(std::nullopt);
    return;
  }
  // A script's answer may arrive after the screen is gone; the token expires with the screen and
  // is tested before any member is touched.
  std::weak_ptr<const void> life = lifeToken();
  web->evaluateScript(WebPageText::kTouchIconsScript, [this, life, page, done](const std::string& icons) {
    if (life.expired()) return;
    logLine("JS result: " + icons);
    website()->webView()->evaluateScript(WebPageText::kTitleScript, [life, page, icons, done](const std::string& title) {
      if (!life.expired()) done(BookmarkProposal::make(page, icons, title));
    });
  });
}

void WebsiteController::openBookmarkSelector() {
  std::weak_ptr<const void> life = lifeToken();
  bookmarkForCurrentSite([this, life](std::optional<Value> proposal) {
    if (life.expired()) return;
    // The selector opens without a proposal too, when no page is loaded.
    auto selector = YVBookmarkSelector::initWithNewBookmark(proposal);
    selector->setDelegate(this);
    auto sheet = std::make_shared<NavigationController>(selector);
    sheet->navigationBar()->setTintColor(kBarTint);
    presentModalViewController(sheet, true);
  });
}

void WebsiteController::bookmarkSelectorBookmarkSelected(YVBookmarkSelector&, const std::string& link) {
  // Registered under this screen, so the destructor cancels a load that is still waiting.
  platform::Scheduler::main().performAfter(this, "handleNewURL:", kBookmarkDelaySeconds,
                                           [this, link] { handleNewURL(link); });
}

void WebsiteController::handleNewURL(const std::string& text) {
  const auto url = WebPageText::linkForTypedText(text);
  if (!url) logLine("The text " + text + " is no link; nothing is loaded");
  // Text that is no link is passed on as none: the page stays, while the URL bar and the tab's
  // stored link are cleared.
  setLink(url);
}

void WebsiteController::addSearchMenu() {
  WebView* web = website()->webView();
  // Added at each appearance and taken out at each disappearance, so that the entries do not pile
  // up on a screen shown repeatedly.
  web->addContextMenuEntry(YVAppState::globalDictString("SEARCH", "Search"), [this] { executeSearchCommand(); });
  web->addContextMenuEntry(localizedString("Paste Current Track"), [this] { executePasteTrackCommand(); });
}

void WebsiteController::removeSearchMenu() {
  if (!isViewLoaded()) return;
  WebView* web = website()->webView();
  // Entries are found by their label, so these texts must be the same as those in addSearchMenu.
  web->removeContextMenuEntry(YVAppState::globalDictString("SEARCH", "Search"));
  web->removeContextMenuEntry(localizedString("Paste Current Track"));
}

void WebsiteController::executeSearchCommand() {
  std::weak_ptr<const void> life = lifeToken();
  website()->selectedText([this, life](const std::string& text) {
    // The selection is delivered through a callback, so the screen may have ended by then; an
    // empty selection opens no menu.
    if (life.expired() || text.empty()) return;
    ScreenRequest request;
    request.kind = ScreenRequest::Kind::ServerMenu;
    request.title = YVAppState::globalDictString("SEARCH", "Search");
    request.command = BVTextView::searchCommand(text);
    request.sortOrder = BVTextView::kSearchSortOrder;
    auto menu = ScreenRegistry::makeScreen("BVMenu", request);
    if (!menu) {
      logLine("No menu screen can show the search for the selected text");
      return;
    }
    if (NavigationController* nav = navigationController()) nav->pushViewController(menu, true);
  });
}

void WebsiteController::executePasteTrackCommand() {
  auto player = YVPlayer::currentPlayer();
  if (!player) {
    logLine("No current player: no track to paste");
    return;
  }
  const std::string text = BVRadiosMenus::createSharingString(player->currentTrack(), true);
  website()->webView()->evaluateScript(WebPageText::pasteTrackScript(text));
}

void WebsiteController::_pushSelfToNC(NavigationController& navigation) {
  // shared_from_this needs a screen already held by a shared pointer, so this cannot be called
  // from a constructor.
  navigation.pushViewController(shared_from_this(), false);
}

// --- the page ---

bool WebsiteController::webViewShouldStartLoad(WebView&, const WebNavigation& n) {
  // The mark fits one exact address and is used up by the first main-frame navigation to it, so a
  // later click on the same link is checked again. A frame that loads the same address leaves the
  // mark in place.
  const bool vetted = m_vetted && *m_vetted == n.url;
  if (vetted && n.mainFrame) m_vetted.reset();
  const URL url = URL::parse(n.url);
  const bool clicked = n.type == WebNavigationType::LinkClicked;
  // Only clicked links are rewritten; for other navigations the replacement equals the address and
  // hasReplacement is false.
  const URL replacement = clicked && url.isValid() ? _checkForReplacementLinks(url) : url;
  const bool hasReplacement = clicked && url.isValid() && !(replacement == url);
  switch (WebVetting::decide(n, vetted, hasReplacement)) {
    case WebVetting::Step::Allow:
      return true;
    case WebVetting::Step::AllowShowingURL:
      website()->searchBar()->setText(n.url);
      return true;
    case WebVetting::Step::Refuse:
      logLine("A page's link to a local file is not followed: " + n.url);
      return false;
    case WebVetting::Step::Replace: {
      std::weak_ptr<const void> life = lifeToken();
      const std::string next = replacement.absoluteString();
      // The new load waits a turn, so that the engine first gets its answer to the navigation
      // being refused here.
      platform::Scheduler::main().after(0, [this, life, next] {
        if (!life.expired()) website()->webView()->loadURL(next);
      });
      return false;
    }
    case WebVetting::Step::Check:
      break;
  }
  logLine("About to check clicked link " + n.url);
  auto record = std::make_shared<LinkDataWebView>();
  record->setContentUrl(url);
  if (m_link) record->setParentUrl(*m_link);
  // The tag travels with the record and brings back the address as the engine gave it and whether
  // it was clicked, both needed to reissue the navigation.
  Value tag = Value::object();
  tag["url"] = n.url;
  tag["clicked"] = clicked;
  record->setTheId(tag);
  LinkChecker::queuedlinkCheckerWithEntry(record, this);
  // Refused for now; getLinkCheckResult takes over when the check is done.
  return false;
}

void WebsiteController::getLinkCheckResult(const std::shared_ptr<LinkData>& data) {
  if (!data) return;
  logLine("Clicked link check result: " + data->description());
  // A record without the tag falls back to its content address.
  const std::string url = stringForKey(data->theId(), "url").value_or(data->contentUrl().absoluteString());
  switch (WebVetting::outcomeOf(*data)) {
    case WebVetting::Outcome::Menu: {
      const std::string lower = platform::toLowerAscii(url);
      if (lower.rfind("yarvo:", 0) == 0) {
        // The audio hook: one menu per screen in the lock time.
        const double now = platform::Scheduler::main().now();
        // A dropped request does not move the time of the last menu. After a menu at second 100
        // with a lock of L seconds, requests before 100 + L are dropped, however many come, and
        // the first one from then on opens a menu.
        if (now - m_lastAudioMenu < kAudioMenuLockSeconds) {
          logLine("A page's audio within " + std::to_string(int(kAudioMenuLockSeconds)) + " s of the last: " + url);
          return;
        }
        m_lastAudioMenu = now;
      }
      logLine("Playing clicked link as music link: " + data->finalUrl().absoluteString());
      handleMusic(*data);
      return;
    }
    case WebVetting::Outcome::Banner:
      logLine("Showing link check error page: " + data->checkError().value_or("") + " - " + url);
      showLinkCheckerError(*data, navigationController());
      return;
    case WebVetting::Outcome::Reissue:
      // The tagged address is used and not the final one, because the mark is compared with the
      // address the engine proposes.
      loadVetted(url, data->theId().value("clicked", false));
      return;
  }
}

void WebsiteController::loadVetted(const std::string& url, bool clicked) {
  // Marked before loading, since the engine may ask about the navigation during the load call and
  // would otherwise have it checked again, without end.
  m_vetted = url;
  if (clicked) website()->searchBar()->setText(url);
  website()->webView()->loadURL(url);
}

void WebsiteController::webViewDidStartLoad(WebView& view) {
  // Needed here as well as in setLink, because a link followed on the page starts a load without
  // passing through setLink.
  stopOtherLoading(this);
  // Only the step from 0 to 1 starts the activity; further starts during the same load just count.
  if (++m_progressCounter == 1) startNetworkActivity();
  view.evaluateScript(WebPageText::kAudioHookScript);
}

void WebsiteController::endLoad() {
  // The engine does not pair every start with an end (a superseded or
  // refused navigation): once the page loads nothing, nothing is counted.
  m_progressCounter = website()->webView()->isLoading() ? std::max(0, m_progressCounter - 1) : 0;
  if (m_progressCounter == 0) stopNetworkActivity();
  m_unfinishedLoad = false;
  // From here on the next appearance may refresh the page or take the tab's stored link again.
  m_noReload = false;
}

void WebsiteController::webViewDidFinishLoad(WebView& view) {
  endLoad();
  view.evaluateScript(WebPageText::kAudioHookScript);
}

void WebsiteController::webViewDidFailLoad(WebView&, const std::string& error) {
  logLine(error);
  // A failed load counts as an ended one, so the activity stops and the flags are cleared in the
  // same way.
  endLoad();
}

void WebsiteController::webViewRefreshRequested(WebView&) { refresh(); }

// --- the URL bar ---

void WebsiteController::searchBarTextDidBeginEditing(SearchBar& bar) { bar.setShowsCancelButton(true, true); }

void WebsiteController::searchBarTextDidEndEditing(SearchBar& bar) {
  bar.setShowsCancelButton(false, true);
  // The one place where typed text is loaded: the search and cancel buttons only end the editing
  // and so arrive here. Empty text loads nothing.
  if (!bar.text().empty()) handleNewURL(bar.text());
}

void WebsiteController::searchBarSearchButtonClicked(SearchBar& bar) { bar.resignFirstResponder(); }

void WebsiteController::searchBarCancelButtonClicked(SearchBar& bar) {
  // The page's address is put back before the editing ends, so the text that then reaches setLink
  // is normally the page on show and nothing is loaded. Without a page the text is empty and is
  // ignored.
  bar.setText(website()->webView()->currentURL());
  bar.resignFirstResponder();
}

void WebsiteController::searchBarBookmarkButtonClicked(SearchBar&) { openBookmarkSelector(); }

}  // namespace yarvo
