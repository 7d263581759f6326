/*
 * Carries the Twitter side's requests to whichever screens are currently set: the setup screen for
 * login state and sign-in, the tweet screen for progress, the timeline for records and music. A
 * request whose screen is not there is dropped, usually with a log line, so callers need not know
 * what is open. The setup screen is only watched, through a raw pointer and a life token, while
 * the tweet and timeline screens are owned until replaced or reset.
 */
#include "social/ui/LocalTwitterUIDelegate.h"

#include <mutex>

#include "platform/foundation/Log.h"
#include "platform/net/TwitterClient.h"
#include "platform/net/URL.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "settings/ui/OneButtonAlert.h"
#include "shell/ScreenRegistry.h"
#include "shell/YVShell.h"
#include "shell/YVTabBarInterface.h"
#include "social/LinkData.h"
#include "social/LinkDataTwitter.h"
#include "social/ui/LinkNotices.h"
#include "social/ui/ProgressViewController.h"
#include "social/ui/TimelineViewController.h"
#include "social/ui/TweetViewController.h"
#include "social/ui/TwitterLoginViewController.h"
#include "social/ui/TwitterScreens.h"
#include "social/ui/TwitterSignInScreen.h"

namespace yarvo {

using platform::logLine;
using platform::ui::localizedString;

LocalTwitterUIDelegate& LocalTwitterUIDelegate::getInstance() {
  static std::mutex s_lock;
  std::lock_guard lock(s_lock);
  // Allocated once and not deleted, so the reference stays valid until the process ends; reset
  // empties the object instead of replacing it.
  static LocalTwitterUIDelegate* s_instance = new LocalTwitterUIDelegate();
  return *s_instance;
}

TwitterLoginViewController* LocalTwitterUIDelegate::loginController() const {
  // The raw pointer is handed out only while the screen's token is alive, so callers must come
  // through here rather than read m_loginController.
  return m_loginLife.expired() ? nullptr : m_loginController;
}

void LocalTwitterUIDelegate::setLoginController(TwitterLoginViewController* controller) {
  m_loginController = controller;
  // A null controller gets an empty weak pointer, which counts as expired, so loginController
  // answers null for it too.
  m_loginLife = controller ? controller->lifeToken() : std::weak_ptr<const void>();
}

void LocalTwitterUIDelegate::setTweetController(std::shared_ptr<TweetViewController> controller) {
  m_tweetController = std::move(controller);
}

void LocalTwitterUIDelegate::setTimelineController(std::shared_ptr<TimelineViewController> controller) {
  m_timelineController = std::move(controller);
}

void LocalTwitterUIDelegate::reset() {
  setLoginController(nullptr);
  m_tweetController.reset();
  m_timelineController.reset();
  m_progressIndicator.reset();
  m_networkActivity = 0;
}

void LocalTwitterUIDelegate::showInfo(const std::string& title, const std::string& message) {
  // Title and message are translated here, so callers pass the English keys.
  showOneButtonAlert(localizedString(title), localizedString(message), localizedString("OK"));
}

// The argument is not used; the setup screen is simply told to check its state.
void LocalTwitterUIDelegate::updateAutoLoginState(bool) {
  if (auto* login = loginController()) {
    login->checkEnabledState();
  } else {
    logLine("LocalTwitterUIDelegate.updateAutoLoginState: no setup screen");
  }
}

void LocalTwitterUIDelegate::updateLoginState(bool loggedIn) {
  auto* login = loginController();
  // The label is tested as well as the screen, because a setup screen can be set while it has no
  // status label.
  if (!login || !login->statusLabel()) {
    logLine("LocalTwitterUIDelegate.updateLoginState: no setup screen");
    return;
  }
  login->statusLabel()->setText(localizedString(loggedIn ? "Twitter enabled" : "Twitter disabled"));
  login->statusLabel()->setTextColor(loggedIn ? LoginViewController::enabledGreen() : platform::ui::Color::redColor());
}

void LocalTwitterUIDelegate::showLoginWebView(const std::shared_ptr<platform::net::TwitterSignInPage>& page) {
  auto* login = loginController();
  if (!login) {
    logLine("LocalTwitterUIDelegate.showLoginWebView: no setup screen");
    return;
  }
  auto screen = std::make_shared<TwitterSignInScreen>(page);
  // The setup screen presents the page itself unless it sits in a navigation controller and the
  // shell has tabs. Then the tabs' container presents it, over the whole tab interface instead of
  // from inside one tab.
  platform::ui::ViewController* presenter = login;
  if (login->navigationController()) {
    if (auto* shell = YVShell::appDelegate(); shell && shell->tabBarController()) {
      presenter = &shell->tabBarController()->containerController();
    }
  }
  presenter->presentModalViewController(std::move(screen), true);
}

void LocalTwitterUIDelegate::startProgress(bool forTweet) {
  platform::ui::View* host = nullptr;
  // isViewLoaded is asked first, so that showing progress does not cause a screen's view to be
  // built.
  if (forTweet && m_tweetController && m_tweetController->isViewLoaded()) host = m_tweetController->view();
  if (!forTweet && m_timelineController && m_timelineController->isViewLoaded()) host = m_timelineController->view();
  // The old indicator is stopped before its pointer is replaced; afterwards this object could no
  // longer reach it.
  if (m_progressIndicator) m_progressIndicator->stop();
  m_progressIndicator = std::make_shared<ProgressViewController>();
  // A view outside any window is not on screen, so the new indicator is kept but not started.
  if (host && host->window()) m_progressIndicator->startProgressInternally(*host);
}

void LocalTwitterUIDelegate::stopProgress() {
  if (m_timelineController) m_timelineController->stopProgress();
}

void LocalTwitterUIDelegate::updateTimeline(const std::vector<std::shared_ptr<LinkDataTwitter>>& records) {
  if (!m_timelineController) {
    logLine("LocalTwitterUIDelegate.updateTimeline: no timeline screen");
    return;
  }
  m_timelineController->updateTimeline(records);
}

void LocalTwitterUIDelegate::updateTweetLink(const std::shared_ptr<LinkDataTwitter>& record) {
  if (!m_timelineController) {
    logLine("LocalTwitterUIDelegate.updateTweetLink: no timeline screen");
    return;
  }
  m_timelineController->updateTweetLinkInTimeline(record);
}

void LocalTwitterUIDelegate::startNetworkActivity() {
  ++m_networkActivity;
  // The namespace is needed: inside the class the plain name means this method, which would then
  // call itself without end.
  yarvo::startNetworkActivity();
}

void LocalTwitterUIDelegate::stopNetworkActivity() {
  // A stop without a matching start returns here, so the count stays at zero and an indicator that
  // others switched on through the free functions is left alone.
  if (m_networkActivity == 0) return;
  --m_networkActivity;
  yarvo::stopNetworkActivity();
}

// The navigation controller goes unused, as the timeline screen plays the link itself.
void LocalTwitterUIDelegate::handleMusic(const std::shared_ptr<LinkData>& data, platform::ui::NavigationController*) {
  if (!m_timelineController) {
    logLine("LocalTwitterUIDelegate.handleMusic: no timeline screen");
    return;
  }
  m_timelineController->playMusic(data);
}

void LocalTwitterUIDelegate::handleLinkCheckerError(const std::shared_ptr<LinkData>& data,
                                                    platform::ui::NavigationController* navigation) {
  // Null data is ignored. Whether a banner really went up is not passed on, since
  // showLinkCheckerError also answers false when one is already showing.
  if (data) showLinkCheckerError(*data, navigation);
}

void LocalTwitterUIDelegate::showWebView(const platform::net::URL& link, platform::ui::NavigationController* navigation) {
  if (!navigation) return;
  // The browser screen is given the navigation controller along with the link, which is why a null
  // one was turned away above. A null result means that no screen came up, and that is only
  // logged.
  if (!ScreenRegistry::loadLayout<platform::ui::ViewController, platform::net::URL, platform::ui::NavigationController*>(
          twitter::kWebsiteLayout, link, navigation)) {
    logLine("LocalTwitterUIDelegate.showWebView: no browser screen");
  }
}

}  // namespace yarvo
