#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/net/TwitterEndpoints.h"
#include "platform/net/URL.h"
#include "platform/net/WebDialogPage.h"

namespace yarvo::platform::net {

// What the Twitter client reports, on the main loop. Request ids are those
// the client's calls answered.
class TwitterClientDelegate {
 public:
  virtual ~TwitterClientDelegate() = default;

  // The text of the access-token reply (form-encoded token, token secret
  // and user name), or the empty text when the client drops its token. A
  // credential: keep it protected, never log it.
  virtual void storeAccessToken(const std::string& replyText) = 0;
  virtual std::optional<std::string> fetchAccessToken() = 0;

  virtual void signInSucceeded(const std::string& userName) = 0;
  virtual void signInFailed() = 0;
  virtual void signInCancelled() = 0;

  virtual void requestSucceeded(const std::string& requestId) = 0;
  // error: a fixed text with the HTTP status or the kind of failure.
  virtual void requestFailed(const std::string& requestId, const std::string& error) = 0;
  // The parsed reply: the timeline page's array, or the posted status as
  // an array of one.
  virtual void statusesReceived(const Value& statuses, const std::string& requestId) = 0;
};

class TwitterClient;

// An OAuth 1.0a client of Twitter's REST interface (HMAC-SHA1 signatures
// by the platform's OAuth module): sign-in through a web page, the status
// update and the home timeline. Every call answers a request id of its
// own. Main thread only; the delegate is not owned and outlives the client.
// No token, token reply, consumer secret or signed URL is logged.
class TwitterClient final {
 public:
  TwitterClient(TwitterEndpoints endpoints, TwitterClientDelegate* delegate);
  ~TwitterClient();
  TwitterClient(const TwitterClient&) = delete;
  TwitterClient& operator=(const TwitterClient&) = delete;

  void setConsumerKey(const std::string& key);
  void setConsumerSecret(const std::string& secret);

  // Null when the stored access token (fetched from the delegate)
  // authorises the client; else the sign-in page to show.
  std::shared_ptr<TwitterSignInPage> signInPage();
  bool isAuthorized() const;
  // Drops the tokens and stores the empty text.
  void clearAccessToken();

  // statuses/update with "status", cut to 140 UTF-16 units.
  std::string postStatus(const std::string& text);
  // statuses/home_timeline with "page" and "count" when above 0,
  // "include_entities" "true", "since_id" when not 0.
  std::string homeTimeline(int page, int count, long long sinceId = 0);

  // The text the client stores for tokens (token, secret, user name).
  static std::string accessTokenText(const std::string& token, const std::string& secret,
                                     const std::string& userName);

  struct Impl;

 private:
  std::shared_ptr<Impl> m_impl;
};

// The HMAC-SHA1 signature (base64) of a request as the client signs it:
// the method, the URL (its query counts), the form parameters and oauth_
// parameters, the consumer secret and the token secret.
std::string oauth1Signature(const std::string& method, const std::string& url,
                            const std::vector<std::pair<std::string, std::string>>& parameters,
                            const std::string& consumerSecret, const std::string& tokenSecret);

}  // namespace yarvo::platform::net
