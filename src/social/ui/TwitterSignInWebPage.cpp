/*
 * Shows a dialog's page in a web view and leaves the judgement to the page object: it supplies the
 * address, rules on each navigation and hears of failed loads. The registered factory builds the
 * view and starts it, so a screen that loads the layout has no further call to make.
 */
#include "social/ui/TwitterSignInWebPage.h"

#include "platform/net/TwitterClient.h"
#include "platform/net/URL.h"
#include "shell/ScreenRegistry.h"
#include "social/ui/TwitterScreens.h"

namespace yarvo {

namespace ui = platform::ui;
using platform::net::TwitterSignInPage;

TwitterSignInWebPage::TwitterSignInWebPage(std::shared_ptr<TwitterSignInPage> page)
    : ui::View(ui::Rect(0, 0, 320, 416)), m_page(std::move(page)) {
  m_webView = std::make_shared<ui::WebView>(bounds());
  m_webView->setAutoresizingMask(ui::Autoresize::FlexibleSize);
  m_webView->setDelegate(this);
  addSubview(m_webView);
}

void TwitterSignInWebPage::start() {
  if (!m_page) return;
  // Held weakly so that the page's callback does not keep the web view alive; an address that
  // comes after the view is gone is dropped.
  std::weak_ptr<ui::WebView> web = m_webView;
  m_page->start([web](const platform::net::URL& url) {
    if (auto view = web.lock()) view->loadURL(url.absoluteString());
  });
}

bool TwitterSignInWebPage::webViewShouldStartLoad(ui::WebView&, const ui::WebNavigation& navigation) {
  // With no page to ask, every navigation is refused.
  if (!m_page) return false;
  return m_page->decideNavigation(platform::net::URL::parse(navigation.url)) == TwitterSignInPage::Navigation::Load;
}

void TwitterSignInWebPage::webViewDidFailLoad(ui::WebView&, const std::string& error) {
  if (m_page) m_page->loadFailed(error);
}

void TwitterSignInWebPage::registerPage() {
  ScreenRegistry::registerLayout(twitter::kSignInWebPage,
                                 twitter::SignInWebPageFactory([](std::shared_ptr<TwitterSignInPage> page) {
                                   auto view = std::make_shared<TwitterSignInWebPage>(std::move(page));
                                   view->start();
                                   return std::static_pointer_cast<ui::View>(view);
                                 }));
}

}  // namespace yarvo
