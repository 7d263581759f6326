#pragma once

#include <memory>

#include "platform/ui/View.h"
#include "platform/ui/web/WebView.h"

namespace yarvo {

namespace platform::net {
class TwitterSignInPage;
}

// The web page of a Twitter sign-in (twitter::kSignInWebPage): a web view
// that loads the service's sign-in page once the request token is in and
// puts every navigation to the sign-in's decision, so the callback address
// is never loaded nor handed to the desktop. Main thread only.
class TwitterSignInWebPage final : public platform::ui::View, public platform::ui::WebViewDelegate {
 public:
  explicit TwitterSignInWebPage(std::shared_ptr<platform::net::TwitterSignInPage> page);

  // Starts the sign-in (the page's request token), once.
  void start();
  platform::ui::WebView* webView() const { return m_webView.get(); }

  bool webViewShouldStartLoad(platform::ui::WebView& view, const platform::ui::WebNavigation& navigation) override;

  // Registers the page with the screen registry.
  static void registerPage();

 private:
  std::shared_ptr<platform::net::TwitterSignInPage> m_page;
  std::shared_ptr<platform::ui::WebView> m_webView;
};

}  // namespace yarvo
