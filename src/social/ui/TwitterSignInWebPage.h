#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "platform/ui/web/WebView.h"

namespace yarvo {

namespace platform::net {
class WebDialogPage;
using TwitterSignInPage = WebDialogPage;
}

// The web page of a web dialog (twitter::kSignInWebPage): a web view that
// loads the dialog's page once it is ready (a Twitter sign-in: once the
// request token is in) and puts every navigation to the dialog's decision,
// so the return address is never loaded nor handed to the desktop; a page
// that cannot be loaded is the dialog's to judge. Main thread only.
class TwitterSignInWebPage final : public platform::ui::View, public platform::ui::WebViewDelegate {
 public:
  explicit TwitterSignInWebPage(std::shared_ptr<platform::net::TwitterSignInPage> page);

  // Starts the sign-in (the page's request token), once.
  void start();
  platform::ui::WebView* webView() const { return m_webView.get(); }

  bool webViewShouldStartLoad(platform::ui::WebView& view, const platform::ui::WebNavigation& navigation) override;
  void webViewDidFailLoad(platform::ui::WebView& view, const std::string& error) override;

  // Registers the page with the screen registry.
  static void registerPage();

 private:
  std::shared_ptr<platform::net::TwitterSignInPage> m_page;
  std::shared_ptr<platform::ui::WebView> m_webView;
};

}  // namespace yarvo
