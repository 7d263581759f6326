#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/URL.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/web/WebView.h"
#include "social/LinkCheckerCallback.h"
#include "web/ui/YVBookmarkSelector.h"

namespace yarvo {

namespace platform::ui {
class NavigationController;
class SegmentedControl;
}  // namespace platform::ui
class LinkData;
class WebTabLinks;
class YVWebView;

// The browser screen: the page (YVWebView) under Back, Bookmarks and
// Forward and the Now Playing button. Every main-frame navigation a page
// or the user starts is vetted without waiting (WebVetting): refused, the
// link is checked by the queued link checker; music opens the link menu,
// a failed check the link-error banner, anything else loads once more,
// marked as vetted. A page's audio (the audio hook) comes as a "yarvo:"
// link and opens the link menu too, at most once per 10 s. While shown,
// the page's context menu offers Search (the server's global search of the
// selection) and Paste Current Track. At most one browser screen loads at
// a time. The shared screen (websiteSingleton) serves the menus, bookmarks
// and tweets and keeps each tab's last link. Main thread only.
class WebsiteController : public platform::ui::ViewController,
                          public platform::ui::WebViewDelegate,
                          public platform::ui::SearchBarDelegate,
                          public YVBookmarkSelectorDelegate,
                          public LinkCheckerCallback {
 public:
  // A page's audio opens at most one link menu per screen in this time.
  static constexpr double kAudioMenuLockSeconds = 10.0;
  static constexpr double kBookmarkDelaySeconds = 0.5;

  // The shared screen, made on first use and kept for the process.
  static std::shared_ptr<WebsiteController> websiteSingleton();

  WebsiteController();
  ~WebsiteController() override;

  YVWebView* website();
  const std::optional<platform::net::URL>& link() const { return m_link; }
  int progressCounter() const { return m_progressCounter; }
  bool noReload() const { return m_noReload; }
  bool unfinishedLoad() const { return m_unfinishedLoad; }
  bool usesBookmarkInHeader() const { return m_usesBookmarkInHeader; }
  platform::ui::SegmentedControl* browserControl() const { return m_browserControl.get(); }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation) const override { return true; }

  // setLink(link, true).
  void setLink(const std::optional<platform::net::URL>& link);
  // Shows the link (stored as the tab's last link with store).
  void setLink(const std::optional<platform::net::URL>& link, bool store);
  // With a link: interrupts the other screens' loads and reloads; without:
  // reveals the URL bar. Then clears noReload.
  void refresh();
  void handleBrowserControl();
  // Every other live screen that loads stops (interruptLoading).
  static void stopOtherLoading(const WebsiteController* except);
  void interruptLoading();
  static platform::net::URL _checkForReplacementLinks(const platform::net::URL& link);
  // Pushes the screen (a link menu) on this screen's navigation.
  void showContextMenu(const std::shared_ptr<platform::ui::ViewController>& menu);
  // The link menu of the record's final link.
  void handleMusic(const LinkData& record);
  void showNowPlaying();
  // The Now Playing button on the right; a subclass (the Facebook site) puts its own.
  virtual void createRightBarButton();
  // The flag that keeps the page shown as it is at the next appearance
  // (set by setLink, cleared once a page loaded).
  void setNoReload(bool on) { m_noReload = on; }
  // The proposal for the page shown, when the page has answered; none
  // without a page.
  void bookmarkForCurrentSite(std::function<void(std::optional<Value>)> done);
  // The bookmark sheet with the page's proposal (URL bar's bookmark button,
  // the Bookmarks segment).
  void openBookmarkSelector();
  // A typed or chosen link text (WebPageText::linkForTypedText); text that
  // is no URL empties the bar and the link, the page stays.
  void handleNewURL(const std::string& text);
  void addSearchMenu();
  void removeSearchMenu();
  void executeSearchCommand();
  void executePasteTrackCommand();
  void _pushSelfToNC(platform::ui::NavigationController& navigation);

  // The tab key of the tab shown now, when there is a tab bar.
  static std::optional<uint64_t> currentTabKey();
  static WebTabLinks& tabLinks();

  // --- the page ---
  bool webViewShouldStartLoad(platform::ui::WebView& view, const platform::ui::WebNavigation& navigation) override;
  void webViewDidStartLoad(platform::ui::WebView& view) override;
  void webViewDidFinishLoad(platform::ui::WebView& view) override;
  void webViewDidFailLoad(platform::ui::WebView& view, const std::string& error) override;
  void webViewRefreshRequested(platform::ui::WebView& view) override;
  // --- the URL bar ---
  void searchBarTextDidBeginEditing(platform::ui::SearchBar& bar) override;
  void searchBarTextDidEndEditing(platform::ui::SearchBar& bar) override;
  void searchBarSearchButtonClicked(platform::ui::SearchBar& bar) override;
  void searchBarCancelButtonClicked(platform::ui::SearchBar& bar) override;
  void searchBarBookmarkButtonClicked(platform::ui::SearchBar& bar) override;
  // --- the bookmark sheet, the link checks ---
  void bookmarkSelectorBookmarkSelected(YVBookmarkSelector& selector, const std::string& link) override;
  void getLinkCheckResult(const std::shared_ptr<LinkData>& data) override;

 private:
  void loadVetted(const std::string& url, bool clicked);
  void endLoad();

  std::optional<platform::net::URL> m_link;
  std::shared_ptr<platform::ui::SegmentedControl> m_browserControl;
  int m_progressCounter = 0;
  bool m_noReload = false;
  bool m_usesBookmarkInHeader = true;
  bool m_unfinishedLoad = false;
  // The one address let through unchecked next (a checked request's
  // reissue).
  std::optional<std::string> m_vetted;
  double m_lastAudioMenu = -1e9;
};

}  // namespace yarvo
