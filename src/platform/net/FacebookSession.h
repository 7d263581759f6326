#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "platform/net/FacebookEndpoints.h"
#include "platform/net/WebDialogPage.h"

namespace yarvo::platform::net {

// What a login and a logout report, on the main loop. Held weakly: the
// delegate is also a platform::Trackable.
class FacebookSessionDelegate {
 public:
  virtual ~FacebookSessionDelegate() = default;
  // The session holds the new access token and expiry.
  virtual void fbDidLogin() = 0;
  // The login ended without a token: cancelled by the user, refused by
  // the service, or its page could not be shown or loaded.
  virtual void fbDidNotLogin(bool cancelled) = 0;
  virtual void fbDidLogout() = 0;
};

// What a named dialog reports when it ends, once. Held weakly: the
// delegate is also a platform::Trackable.
class FacebookDialogDelegate {
 public:
  virtual ~FacebookDialogDelegate() = default;
  // The service did what was asked (a post has its id).
  virtual void dialogDidComplete() = 0;
  // The user left the dialog without doing it.
  virtual void dialogDidNotComplete() = 0;
  // The service answered an error, or the page could not be loaded. error
  // carries no address, token or parameter.
  virtual void dialogDidFail(const std::string& error) = 0;
};

// A session of the Facebook client: an application id, the access token
// and its expiry (kept by the caller, who stores them), the login in an
// authorisation dialog, the logout, and named dialogs ("feed") with their
// parameters. Dialogs are web pages (WebDialogPage) that the presenter the
// screens install shows in a web view; they end at a redirect to
// "fb<id>://...", caught in the page's navigation decision.
//
// A login's return is taken only with the one-time "state" the session
// made for the login under way; any other return address is refused and
// changes nothing. No return address, token or dialog parameter is
// logged. Main thread only.
class FacebookSession {
 public:
  // Shows a dialog's page with a title; answers false when it cannot.
  using DialogPresenter = std::function<bool(std::shared_ptr<WebDialogPage> page, const std::string& title)>;
  static void setDialogPresenter(DialogPresenter presenter);
  static bool hasDialogPresenter();

  // A token without expiry lasts this long (seconds since 1970: the year 4001).
  static constexpr double kDistantFuture = 64092211200.0;

  explicit FacebookSession(std::string appId);
  virtual ~FacebookSession();
  FacebookSession(const FacebookSession&) = delete;
  FacebookSession& operator=(const FacebookSession&) = delete;

  const std::string& appId() const { return m_appId; }
  // The token (a credential: keep it protected) and its expiry in seconds
  // since 1970; empty and nothing without a login.
  const std::string& accessToken() const { return m_accessToken; }
  void setAccessToken(const std::string& token) { m_accessToken = token; }
  std::optional<double> expirationDate() const { return m_expirationDate; }
  void setExpirationDate(std::optional<double> date) { m_expirationDate = date; }
  // A token whose expiry lies ahead.
  bool isSessionValid() const;

  // Opens the authorisation dialog for the permissions; the outcome
  // reaches the delegate. A login under way is dropped for the new one.
  template <class D>
    requires std::derived_from<D, FacebookSessionDelegate> && std::derived_from<D, Trackable>
  void authorize(const std::vector<std::string>& permissions, D* delegate) {
    authorize(permissions, delegate, lifeOf(delegate));
  }
  // Forgets token and expiry; the delegate hears fbDidLogout.
  template <class D>
    requires std::derived_from<D, FacebookSessionDelegate> && std::derived_from<D, Trackable>
  void logout(D* delegate) {
    logout(delegate, lifeOf(delegate));
  }
  // A return address of the login: taken (true) only with the state of
  // the login under way; anything else answers false and stores nothing.
  bool handleOpenURL(const std::string& url);

  // Opens the named dialog ("feed") with the parameters (a dictionary of
  // texts; each value travels percent-encoded as a query value); the
  // delegate (may be null) hears how it ended. Without the service's
  // settings or a presenter it fails at once.
  template <class D>
    requires std::derived_from<D, FacebookDialogDelegate> && std::derived_from<D, Trackable>
  void dialog(const std::string& action, const Value& parameters, D* delegate) {
    dialog(action, parameters, delegate, lifeOf(delegate));
  }
  void dialog(const std::string& action, const Value& parameters) { dialog(action, parameters, nullptr, {}); }

  // The one-time value of the login under way (tests); empty without one.
  std::string pendingLoginState() const;

  class DialogPage;

 private:
  struct PendingLogin;
  template <class D>
  static std::weak_ptr<const void> lifeOf(D* delegate) {
    return delegate ? static_cast<const Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
  }
  void authorize(const std::vector<std::string>& permissions, FacebookSessionDelegate* delegate,
                 std::weak_ptr<const void> life);
  void logout(FacebookSessionDelegate* delegate, std::weak_ptr<const void> life);
  void dialog(const std::string& action, const Value& parameters, FacebookDialogDelegate* delegate,
              std::weak_ptr<const void> life);
  // Ends the login under way without a token.
  void endLogin(bool cancelled);
  // The login under way, taken out and its page ended; null without one.
  std::unique_ptr<PendingLogin> takeLogin();

  std::string m_appId;
  std::string m_accessToken;
  std::optional<double> m_expirationDate;
  std::unique_ptr<PendingLogin> m_login;
};

// The parameters of a return address: its query and fragment pairs,
// percent-decoded ("+" is a blank); the later of two equal names wins.
std::vector<std::pair<std::string, std::string>> returnParameters(const std::string& url);

}  // namespace yarvo::platform::net
