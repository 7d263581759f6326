#pragma once

#include <memory>
#include <string>
#include <vector>

namespace yarvo {

namespace platform::net {
class WebDialogPage;
using TwitterSignInPage = WebDialogPage;
class URL;
}  // namespace platform::net
namespace platform::ui {
class NavigationController;
}

class LinkData;
class LinkDataTwitter;

// What the Twitter manager asks of the screens; the application's
// implementation moves every call to the main thread. Texts arrive as the
// English keys of the string file and are localised there.
class TwitterUIProtocol {
 public:
  virtual ~TwitterUIProtocol() = default;

  virtual void showInfo(const std::string& title, const std::string& message) = 0;
  virtual void updateLoginState(bool loggedIn) = 0;
  virtual void updateAutoLoginState(bool on) = 0;
  // Presents the sign-in page of a client.
  virtual void showLoginWebView(const std::shared_ptr<platform::net::TwitterSignInPage>& page) = 0;
  // For the compose screen (true) or the timeline (false).
  virtual void startProgress(bool forTweet) = 0;
  virtual void stopProgress() = 0;
  virtual void updateTimeline(const std::vector<std::shared_ptr<LinkDataTwitter>>& records) = 0;
  virtual void updateTweetLink(const std::shared_ptr<LinkDataTwitter>& record) = 0;
  virtual void startNetworkActivity() = 0;
  virtual void stopNetworkActivity() = 0;
  virtual void handleMusic(const std::shared_ptr<LinkData>& data, platform::ui::NavigationController* navigation) = 0;
  virtual void handleLinkCheckerError(const std::shared_ptr<LinkData>& data,
                                      platform::ui::NavigationController* navigation) = 0;
  // The shared browser screen pushed onto the navigation with the link
  // (the model cannot make screens, so the manager asks here).
  virtual void showWebView(const platform::net::URL& link, platform::ui::NavigationController* navigation) = 0;
};

}  // namespace yarvo
