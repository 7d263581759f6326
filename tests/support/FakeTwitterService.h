#pragma once

// A local stand-in for Twitter's sign-in and REST endpoints on a
// FakeHttpServer. It checks the OAuth 1.0a signature of every request with
// a verifier of its own (HMAC-SHA1 over the normalised parameters, RFC
// 5849 section 3.4), answers 401 to a bad one and counts it. The sign-in
// hands out one request token and one verifier per sign-in; the timeline
// answers the page bodies a test sets; posted statuses are recorded.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/FakeHttpServer.h"

namespace yarvo::test {

using OAuthParameters = std::vector<std::pair<std::string, std::string>>;

// The HMAC-SHA1 signature (base64) of a request: method, the URL without
// its query, and every parameter (query, form body and oauth_ ones but
// oauth_signature).
std::string referenceOAuthSignature(const std::string& method, const std::string& baseUrl,
                                    const OAuthParameters& parameters, const std::string& consumerSecret,
                                    const std::string& tokenSecret);

// The name and value pairs of "a=b&c=d", percent-decoded ("+" is a blank).
OAuthParameters decodeForm(const std::string& form);

class FakeTwitterService {
 public:
  FakeTwitterService(std::string consumerKey, std::string consumerSecret);
  ~FakeTwitterService();

  // Base URLs for the settings "oauth_url" and "api_url".
  std::string oauthUrl() const;
  std::string apiUrl() const;

  // What the service hands out and expects.
  std::string requestToken() const;
  std::string verifier() const;
  std::string accessToken() const;
  std::string accessSecret() const;
  std::string screenName() const { return "yarvouser"; }
  // The callback address the last request-token call asked for.
  std::string lastCallback() const;

  // The body answered for a timeline page (any other page: "[]").
  void setPage(int page, std::string body);
  // Statuses answer this HTTP status instead (0: the normal answers).
  void setApiStatus(int status);
  // Holds timeline answers until releasePages (to post during a load).
  void holdPages(bool hold);
  void releasePages();

  std::vector<std::string> postedStatuses() const;
  // The parameters of each timeline request, in order.
  std::vector<OAuthParameters> timelineRequests() const;
  // Each request, once answered, as one line for the sink: method, path,
  // a timeline's page and count, a posted status's text, the status
  // answered. No other part of a query, header or body, so no token,
  // verifier or signature shows.
  void logRequests(std::function<void(const std::string& line)> sink);
  static std::string logLineOf(const FakeHttpRequest& request, int status);

  size_t badSignatures() const;
  size_t signedRequests() const;
  FakeHttpServer& http() { return m_http; }

 private:
  // Checks the signature with the token secret of this stage; answers the
  // request's parameters when it holds.
  std::optional<OAuthParameters> verify(const FakeHttpRequest& request, const std::string& tokenSecret,
                                        std::string* token);
  void answerTimeline(const FakeHttpRequest& request, const std::shared_ptr<FakeHttpExchange>& exchange);

  std::string m_consumerKey;
  std::string m_consumerSecret;
  FakeHttpServer m_http;

  mutable std::mutex m_mutex;
  int m_signIns = 0;
  std::string m_lastCallback;
  std::map<int, std::string> m_pages;
  int m_apiStatus = 0;
  bool m_holdPages = false;
  std::vector<std::pair<FakeHttpRequest, std::shared_ptr<FakeHttpExchange>>> m_heldPages;
  std::vector<std::string> m_posted;
  std::vector<OAuthParameters> m_timelineRequests;
  size_t m_bad = 0;
  size_t m_signed = 0;
};

}  // namespace yarvo::test
