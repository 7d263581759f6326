#pragma once

// A local stand-in for Facebook's dialog endpoints and mobile site on a
// FakeHttpServer. "dialog/oauth" checks the application id and the return
// address and answers a page with Allow and Cancel links; "dialog/feed"
// records its parameters and answers a page with Share and Cancel links.
// Each link leads to "dialog/return", which redirects to the dialog's
// return address (Allow: the access token, its lifetime and the login's
// state in the fragment; Share: a post id in the query), as the service
// ends its dialogs. Any other path is a page of the mobile site.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeHttpServer.h"
#include "support/FakeTwitterService.h"

namespace yarvo::test {

class FakeFacebookService {
 public:
  explicit FakeFacebookService(std::string appId);
  ~FakeFacebookService();

  const std::string& appId() const { return m_appId; }
  // For the settings "dialog_url" and "mobile_host" (scheme "http").
  std::string dialogUrl() const;
  std::string mobileHost() const;

  std::string accessToken() const { return "fake-facebook-token-0001"; }
  int expiresIn() const { return 5183999; }
  // The login answers with this "error" instead of a token (empty: a token).
  void setLoginError(std::string error);

  // The parameters of each feed dialog opened, decoded, in order.
  std::vector<OAuthParameters> feedRequests() const;
  // The scopes and states the login dialogs were opened with.
  std::vector<std::string> loginScopes() const;
  std::vector<std::string> loginStates() const;
  FakeHttpServer& http() { return m_http; }

  // Loads a dialog page (a GET on the main loop, up to 10 s) and answers
  // where its link with the id ("allow", "share", "cancel") leads: the
  // return address its redirect names, as the web view's decision then
  // sees it; nothing when the page or the link is missing.
  static std::optional<std::string> linkOnPage(const std::string& pageUrl, const std::string& linkId);

 private:
  std::string returnLink(const std::string& returnAddress) const;
  void answerLogin(const FakeHttpRequest& request, const std::shared_ptr<FakeHttpExchange>& exchange);
  void answerFeed(const FakeHttpRequest& request, const std::shared_ptr<FakeHttpExchange>& exchange);

  std::string m_appId;
  FakeHttpServer m_http;
  mutable std::mutex m_mutex;
  std::string m_loginError;
  std::vector<OAuthParameters> m_feeds;
  std::vector<std::string> m_scopes;
  std::vector<std::string> m_states;
};

}  // namespace yarvo::test
