#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Trackable.h"
#include "platform/net/FacebookSession.h"

namespace yarvo {

// The application's one Facebook session: made on first use with the
// configured application id and, when both are stored, the access token
// (protected store) and its expiry. It keeps the Facebook switch
// ("useYarvoFacebook") with login and logout and rebuilds the home menu
// when the switch changes. Where the service is not configured, Facebook
// is switched off for every caller. Main thread only.
//
// Notices posted to the default notification center (object: the
// session): kLoggedInNotice, kLoggedOutNotice, and kLoginFailedNotice with
// {"cancelled": bool}.
class YVFacebook final : public platform::net::FacebookSession,
                         public platform::net::FacebookSessionDelegate,
                         public platform::Trackable {
 public:
  // Protected store: service kCredentialService, account kTokenKey; the
  // app state of earlier versions held the token under kTokenKey.
  static constexpr const char* kCredentialService = "facebook";
  static constexpr const char* kTokenKey = "FBAccessToken";
  // App state: the expiry (seconds since 1970), the switch, the Home place.
  static constexpr const char* kExpiryKey = "FBExpirationDate";
  static constexpr const char* kEnabledKey = "useYarvoFacebook";
  static constexpr const char* kOnHomeKey = "facebookOnHome";

  static constexpr const char* kLoggedInNotice = "YVFacebookLoggedIn";
  static constexpr const char* kLoggedOutNotice = "YVFacebookLoggedOut";
  static constexpr const char* kLoginFailedNotice = "YVFacebookLoginFailed";

  static YVFacebook& sharedInstance();
  // Ends the shared session; the next sharedInstance reads the store
  // afresh (tests).
  static void resetSharedInstance();

  // The configured id, empty without one.
  static std::string appId();
  // "fb" + the id: the prefix of the login's return addresses; empty
  // without an id.
  static std::string yarvoAppUrl();
  // The service's settings are complete.
  static bool isConfigured();
  // The switch "useYarvoFacebook"; off while the service is not configured.
  static bool isEnabled();

  // The login dialog with "read_stream", "publish_stream", "offline_access".
  void authorize();
  void logout();
  static void refreshHomeMenu();

  void fbDidLogin() override;
  void fbDidNotLogin(bool cancelled) override;
  void fbDidLogout() override;

 private:
  explicit YVFacebook(std::string appId);
};

}  // namespace yarvo
