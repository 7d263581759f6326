#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "platform/ui/View.h"

namespace yarvo::platform::ui {

class WebView;

// Why the engine wants to go somewhere. FormResubmitted is never reported:
// the desktop engine folds a resubmitted form into Reload.
enum class WebNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// A navigation about to start: the address, why, and whether it loads the
// page itself (false for a frame inside it). Loads started by loadURL,
// redirects, script navigations and window.open all come as Other.
struct WebNavigation {
  std::string url;
  WebNavigationType type = WebNavigationType::Other;
  bool mainFrame = true;
};

// What a web view tells its delegate, on the main thread. The decision is
// answered at once: true lets the navigation go on, false drops it (the page
// shown stays; no start is reported for it, at most a failure). Start,
// finish and fail may come several times for one page, and the engine does
// not pair every start with an end.
class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  virtual bool webViewShouldStartLoad(WebView& view, const WebNavigation& navigation) {
    (void)view;
    (void)navigation;
    return true;
  }
  virtual void webViewDidStartLoad(WebView& view) { (void)view; }
  virtual void webViewDidFinishLoad(WebView& view) { (void)view; }
  // error: a short text for the log (the engine's words).
  virtual void webViewDidFailLoad(WebView& view, const std::string& error) {
    (void)view;
    (void)error;
  }
  // F5 or Ctrl+R while the page has the keys.
  virtual void webViewRefreshRequested(WebView& view) { (void)view; }
};

// A web page in a view, on the desktop's web engine (its own library:
// only the browser links it). The page loads and runs scripts whether or
// not the view is on screen; while the view is drawn in a window that
// shows on the desktop, the engine's own widget shows the page at the
// view's place, takes the mouse and the keys there, and offers a context
// menu of Copy, Paste and Select All followed by the entries added here.
//
// Pages never open windows: window.open (and "open in new window") hands
// its address to this view's decision as Other, and, allowed, loads it
// here. Schemes the engine does not know are refused, so no page hands a
// link to the desktop; "yarvo" is known to it (prepareEngine), so those
// navigations reach the decision.
//
// The delegate is held weakly. Main thread only.
class WebView : public View {
 public:
  // Before the application object is made: registers the "yarvo" scheme
  // (and the other return schemes given, such as a web dialog's, empty
  // ones skipped) with the engine and shares the drawing contexts the
  // engine needs. Called later it still works, but navigations to those
  // schemes are refused by the engine before they reach the decision
  // (logged).
  static void prepareEngine(const std::vector<std::string>& moreSchemes = {});
  // Whether the engine runs in this process: not as root unless the
  // engine's sandbox is switched off (QTWEBENGINE_DISABLE_SANDBOX=1, which
  // only the test runner sets). reason gets a text for the user when not.
  static bool engineAvailable(std::string* reason = nullptr);

  explicit WebView(const Rect& frame = {});
  ~WebView() override;

  // Loads the address (through the decision, as Other). Nothing without
  // the engine.
  void loadURL(const std::string& url);
  // Shows the text as a page whose address is baseUrl (for relative links).
  void loadHTML(const std::string& html, const std::string& baseUrl);
  // The address of the page shown (or being loaded), empty for none.
  std::string currentURL() const;
  std::string title() const;
  bool isLoading() const;
  bool canGoBack() const;
  bool canGoForward() const;
  void goBack();
  void goForward();
  void reload();
  void stopLoading();

  // Runs the script in the page; done gets its result as text (a string
  // as it is, a number or boolean written out, anything else empty), on the
  // main thread, unless the view is gone by then or the script started a
  // navigation (the engine then drops the result).
  using ScriptDone = std::function<void(const std::string& result)>;
  void evaluateScript(const std::string& script, ScriptDone done = {});
  // A script run in every page of the main frame as its document is made,
  // before the page's own scripts; empty removes it.
  void setDocumentStartScript(const std::string& script);

  // Extra entries of the context menu, in order; a title added again
  // replaces its action.
  void addContextMenuEntry(const std::string& title, std::function<void()> action);
  void removeContextMenuEntry(const std::string& title);
  std::vector<std::string> contextMenuEntries() const;
  // Runs the entry as a choice from the menu does; false for no such entry.
  bool performContextMenuEntry(const std::string& title);

  template <class D>
    requires std::derived_from<D, WebViewDelegate> && std::derived_from<D, Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife = delegate ? static_cast<const Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
  }
  void clearDelegate() { setDelegate<NoDelegate>(nullptr); }
  WebViewDelegate* delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

  // Whether the engine's widget shows the page on the desktop now.
  bool isShowingOnDesktop() const;

  void drawRect(DrawContext& context, const Rect& rect) override;
  void didMoveToWindow() override;

  struct Impl;

 private:
  struct NoDelegate : WebViewDelegate, Trackable {};
  void placeWidget();

  std::unique_ptr<Impl> m_impl;
  WebViewDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
};

}  // namespace yarvo::platform::ui
