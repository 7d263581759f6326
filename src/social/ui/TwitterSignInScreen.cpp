/*
 * Frames a web dialog's page in a modal screen and takes the screen away when the dialog is over.
 * The page object is shared with the web view inside, and the two report to each other through it.
 * An end reported by the page and a tap on Cancel both lead to close(), which dismisses the screen
 * once.
 */
#include "social/ui/TwitterSignInScreen.h"

#include "platform/foundation/Log.h"
#include "platform/net/TwitterClient.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "shell/ScreenRegistry.h"
#include "social/ui/LoginViewController.h"
#include "social/ui/TwitterScreens.h"

namespace yarvo {

namespace ui = platform::ui;
using ui::localizedString;

TwitterSignInScreen::TwitterSignInScreen(std::shared_ptr<platform::net::TwitterSignInPage> page)
    : m_page(std::move(page)) {}

TwitterSignInScreen::TwitterSignInScreen(std::shared_ptr<platform::net::TwitterSignInPage> page,
                                         std::string serviceName)
    : m_page(std::move(page)), m_serviceName(std::move(serviceName)) {}

TwitterSignInScreen::~TwitterSignInScreen() {
  // The page is shared and may outlive this screen, while its callback holds a bare pointer to the
  // screen, so the callback is removed here.
  if (m_page) m_page->setFinished(nullptr);
}

void TwitterSignInScreen::loadView() {
  auto root = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 460));
  root->setBackgroundColor(LoginViewController::pageColor());
  m_bar = std::make_shared<ui::NavigationBar>(ui::Rect(0, 0, 320, ui::NavigationBar::kHeight));
  m_bar->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  m_bar->setTintColor(ui::Color::rgb255(23, 59, 102));
  auto item = std::make_shared<ui::NavigationItem>(localizedString(m_serviceName));
  item->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(
      ui::BarButtonSystemItem::Cancel, ui::ControlAction::make(this, "cancel", &TwitterSignInScreen::cancel)));
  m_bar->pushNavigationItem(item, false);
  root->addSubview(m_bar);

  // The page takes what the bar leaves of the 460-point height.
  const ui::Rect pageFrame(0, ui::NavigationBar::kHeight, 320, 460 - ui::NavigationBar::kHeight);
  // The layout is loaded only if one is registered. A factory that answers null ends up at the
  // same notice as a missing one.
  m_pageView = ScreenRegistry::hasLayout(twitter::kSignInWebPage)
                   ? ScreenRegistry::loadLayout<ui::View, std::shared_ptr<platform::net::TwitterSignInPage>>(
                         twitter::kSignInWebPage, m_page)
                   : nullptr;
  m_hasWebPage = m_pageView != nullptr;
  if (!m_pageView) {
    auto notice = std::make_shared<ui::Label>(pageFrame.insetBy(20, 20));
    notice->setNumberOfLines(0);
    notice->setTextAlignment(ui::TextAlignment::Center);
    notice->setFont(ui::Font::systemFont(15));
    notice->setText(localizedString("The sign-in page needs the in-app browser, which this build does not have."));
    m_pageView = notice;
  } else {
    m_pageView->setFrame(pageFrame);
  }
  m_pageView->setAutoresizingMask(ui::Autoresize::FlexibleSize);
  root->addSubview(m_pageView);
  setView(root);
}

void TwitterSignInScreen::viewDidLoad() {
  if (!m_page) return;
  // The callback checks this token before it touches the screen, so an end reported after the
  // screen is gone does nothing.
  std::weak_ptr<const void> life = lifeToken();
  m_page->setFinished([this, life] {
    if (!life.expired()) close();
  });
}

void TwitterSignInScreen::cancel() {
  if (m_page) m_page->cancel();
  // Closes even without a page. If the page reports its end from inside its own cancel(), the
  // screen is already closed and this call has no effect.
  close();
}

void TwitterSignInScreen::close() {
  if (m_closed) return;
  // Set before the dismissal, so a second call arriving while it runs returns at once.
  m_closed = true;
  dismissModalViewControllerAnimated(true);
}

}  // namespace yarvo
