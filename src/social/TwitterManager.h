#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "platform/net/TwitterClient.h"
#include "social/ImageCache.h"
#include "social/ImageLoadRequest.h"
#include "social/LinkCheckerCallback.h"
#include "social/LinkDataTwitter.h"
#include "social/TwitterPictureLoader.h"
#include "social/TwitterStorageProtocol.h"
#include "social/TwitterUIProtocol.h"

namespace yarvo {

class LinkDataWebView;

// The process's way to Twitter: sign-in (a page of the client, or the
// stored token), sign-out, posting, the home timeline parsed into tweet
// records whose links are checked for music, and the authors' pictures.
// It never touches the screen or the stored state itself: the storage and
// UI delegates (not owned) do. Main thread only.
//
// Replies are told apart by the client's request ids: the echo of a post
// is never shown, a page is shown whatever else is under way.
class TwitterManager final : public platform::Trackable,
                             public LinkCheckerCallback,
                             public platform::net::TwitterClientDelegate {
 public:
  static constexpr int kMaxConcurrentChecks = 4;

  static TwitterManager& getInstance();
  // Ends the process's manager (its client, its maps); the next
  // getInstance makes a fresh one. For tests and shutdown.
  static void resetInstance();

  static void setOAuthKey(const std::string& key, const std::string& secret);
  // The stored auto-login flag; NO without a storage delegate or while
  // the service is not configured.
  static bool isEnabled();
  // Endpoints, consumer key and secret are set.
  static bool isConfigured();

  void setStorageDelegate(TwitterStorageProtocol* delegate) { m_storageDelegate = delegate; }
  TwitterStorageProtocol* storageDelegate() const { return m_storageDelegate; }
  void setUiDelegate(TwitterUIProtocol* delegate) { m_uiDelegate = delegate; }
  TwitterUIProtocol* uiDelegate() const { return m_uiDelegate; }

  bool isLoggedIn() const { return m_loggedInOk; }
  void updateLoginState();
  void logIn();
  void logOut();
  void doAutoLoginIfNecessary();
  bool getAutoLoginState();
  void updateAutoLoginState(bool on);

  void tweet(const std::string& text);
  void tweet(const std::string& text, const std::string& longLink);
  void processShortyURL(const std::string& shortLink, const std::string& longLink);
  void processShortyURLError(const std::string& error, const std::string& longLink);

  void getTimeline(int count, int page);

  std::shared_ptr<const platform::Image> getImage(const platform::net::URL& link, ImageLoadResultAction callback);
  template <class T>
    requires(std::is_base_of_v<platform::Trackable, T> && std::is_base_of_v<ImageLoaderCallbackProtocol, T>)
  std::shared_ptr<const platform::Image> getImage(const platform::net::URL& link, T* callback) {
    return getImage(link, ImageLoadRequest(link, callback).callback());
  }
  void loadImage(const std::shared_ptr<ImageLoadRequest>& request);

  // Parses received statuses into tweet records; the linked ones wait in
  // linksNotChecked for a check.
  std::vector<std::shared_ptr<LinkDataTwitter>> takeStatuses(const Value& statuses);
  void checkLinksUsingPool();
  void checkLinks();
  void getLinkCheckResult(const std::shared_ptr<LinkData>& data) override;
  std::shared_ptr<LinkDataTwitter> getUpdatedEntryWithLink(const Value& theId) const;
  static std::shared_ptr<LinkDataWebView> checkSingleLink(const platform::net::URL& link,
                                                          const platform::net::URL& parentLink);

  void showWebView(const platform::net::URL& link, platform::ui::NavigationController* navigation);
  void handleMusic(const std::shared_ptr<LinkData>& data, platform::ui::NavigationController* navigation);
  void handleLinkCheckerError(const std::shared_ptr<LinkData>& data, platform::ui::NavigationController* navigation);
  void stopProgress();
  void startNetworkActivity();
  void stopNetworkActivity();

  // State the screens and tests look at.
  bool sendingTweet() const { return m_sendingTweet; }
  bool hasClient() const { return m_client != nullptr; }
  size_t linksToCheckCount() const { return m_linksToCheck.size(); }
  ImageCache& imageCache() { return m_imageCache; }
  TwitterPictureLoader& pictureLoader() { return m_pictureLoader; }

  // The Twitter client's callbacks.
  void storeAccessToken(const std::string& replyText) override;
  std::optional<std::string> fetchAccessToken() override;
  void signInSucceeded(const std::string& userName) override;
  void signInFailed() override;
  void signInCancelled() override;
  void requestSucceeded(const std::string& requestId) override;
  void requestFailed(const std::string& requestId, const std::string& error) override;
  void statusesReceived(const Value& statuses, const std::string& requestId) override;

  ~TwitterManager() override;

 private:
  TwitterManager();
  TwitterManager(const TwitterManager&) = delete;
  TwitterManager& operator=(const TwitterManager&) = delete;

  // A new client object (the old one goes); false when not configured.
  bool makeClient();
  void alert(const std::string& title, const std::string& message);
  void startNextCheck();

  std::unique_ptr<platform::net::TwitterClient> m_client;
  bool m_loggedInOk = false;
  bool m_sendingTweet = false;
  bool m_stopChecking = false;
  // Request ids of posts under way: their replies are echoes.
  std::set<std::string> m_postRequests;
  std::map<int64_t, std::shared_ptr<LinkDataTwitter>> m_linksToCheck;
  std::map<int64_t, std::shared_ptr<LinkDataTwitter>> m_linksNotChecked;
  // The self-driven check's batch: waiting records and checks running.
  std::vector<std::shared_ptr<LinkDataTwitter>> m_batch;
  int m_batchRunning = 0;
  ImageCache m_imageCache;
  TwitterPictureLoader m_pictureLoader;
  std::map<std::string, std::string> m_shortyReplies;
  TwitterStorageProtocol* m_storageDelegate = nullptr;
  TwitterUIProtocol* m_uiDelegate = nullptr;
};

}  // namespace yarvo
