#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "social/TwitterUIProtocol.h"

namespace yarvo {

class ProgressViewController;
class TimelineViewController;
class TweetViewController;
class TwitterLoginViewController;

// Routes the Twitter manager's results to the Twitter screens: the setup
// screen (not owned; it registers and unregisters itself), the compose
// screen and the timeline (owned until the next one replaces them).
// Alerts are the application's one-button alert; link errors the banner
// on the calling screen. Main thread only (the manager and its client run
// there).
class LocalTwitterUIDelegate final : public TwitterUIProtocol, public platform::Trackable {
 public:
  static LocalTwitterUIDelegate& getInstance();

  TwitterLoginViewController* loginController() const;
  void setLoginController(TwitterLoginViewController* controller);
  TweetViewController* tweetController() const { return m_tweetController.get(); }
  void setTweetController(std::shared_ptr<TweetViewController> controller);
  TimelineViewController* timelineController() const { return m_timelineController.get(); }
  void setTimelineController(std::shared_ptr<TimelineViewController> controller);
  ProgressViewController* progressIndicator() const { return m_progressIndicator.get(); }

  // Network activity announced and not yet ended (the indicator shows
  // while it is above 0).
  int networkActivity() const { return m_networkActivity; }

  void showInfo(const std::string& title, const std::string& message) override;
  void updateLoginState(bool loggedIn) override;
  void updateAutoLoginState(bool on) override;
  void showLoginWebView(const std::shared_ptr<platform::net::TwitterSignInPage>& page) override;
  void startProgress(bool forTweet) override;
  void stopProgress() override;
  void updateTimeline(const std::vector<std::shared_ptr<LinkDataTwitter>>& records) override;
  void updateTweetLink(const std::shared_ptr<LinkDataTwitter>& record) override;
  void startNetworkActivity() override;
  void stopNetworkActivity() override;
  void handleMusic(const std::shared_ptr<LinkData>& data, platform::ui::NavigationController* navigation) override;
  void handleLinkCheckerError(const std::shared_ptr<LinkData>& data,
                              platform::ui::NavigationController* navigation) override;
  void showWebView(const platform::net::URL& link, platform::ui::NavigationController* navigation) override;

  // Forgets every screen (tests; shutdown).
  void reset();

 private:
  LocalTwitterUIDelegate() = default;

  TwitterLoginViewController* m_loginController = nullptr;
  std::weak_ptr<const void> m_loginLife;
  std::shared_ptr<TweetViewController> m_tweetController;
  std::shared_ptr<TimelineViewController> m_timelineController;
  std::shared_ptr<ProgressViewController> m_progressIndicator;
  int m_networkActivity = 0;
};

}  // namespace yarvo
