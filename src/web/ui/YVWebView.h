#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/SearchBar.h"
#include "platform/ui/View.h"
#include "platform/ui/web/WebView.h"

namespace yarvo {

// The browser's page with its URL bar fixed above it. The desktop engine
// scrolls inside its page, so there is no outer scroll view to hold the
// bar and no pull-down header: the bar stays, and F5 or Ctrl+R reload
// (the delegate's refresh). Main thread only.
class YVWebView : public platform::ui::View {
 public:
  static constexpr double kBarHeight = 44;

  explicit YVWebView(const platform::ui::Rect& frame = {});

  platform::ui::WebView* webView() const { return m_web.get(); }
  // The URL bar: placeholder "URL", no autocorrection, the bookmark button.
  platform::ui::SearchBar* searchBar() const { return m_bar.get(); }

  // The page's and the URL bar's delegate together (the browser screen is
  // both).
  template <class D>
    requires std::derived_from<D, platform::ui::WebViewDelegate> &&
             std::derived_from<D, platform::ui::SearchBarDelegate> && std::derived_from<D, platform::Trackable>
  void setDelegate(D* delegate) {
    m_web->setDelegate(delegate);
    m_bar->setDelegate(delegate);
  }

  // Reveals the URL bar: it takes the keys.
  void showSearchBar();
  // The page's selected text, when the page answers.
  void selectedText(std::function<void(const std::string&)> done);

  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::SearchBar> m_bar;
  std::shared_ptr<platform::ui::WebView> m_web;
};

}  // namespace yarvo
