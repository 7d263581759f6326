#pragma once

#include <optional>
#include <string>

namespace yarvo::platform::net {

// Where the Facebook client opens its dialogs and which application it
// speaks for: settings of the services file's "facebook" section (or
// YARVO_FACEBOOK_<KEY>), never literals in the code.
//
//   "app_id"         the application's id, decimal digits
//   "dialog_url"     base of the dialogs ("oauth" for the login, "feed")
//   "mobile_host"    the host of the mobile site
//   "mobile_scheme"  its scheme (optional, "https" by default)
//
// The dialogs return to "fb" + the id + "://..."; those addresses are
// caught in the dialog's web view and never loaded. Any thread.
struct FacebookEndpoints {
  static constexpr const char* kSection = "facebook";

  std::string appId;
  std::string dialogBase;  // ends with "/"
  std::string mobileHost;
  std::string mobileScheme;

  // "fb" followed by the application id: the scheme of the dialogs'
  // return addresses, and the prefix of every such address.
  std::string callbackPrefix() const { return "fb" + appId; }
  std::string loginDialogUrl() const { return dialogBase + "oauth"; }
  std::string dialogUrl(const std::string& action) const { return dialogBase + action; }

  // Nothing unless the id (digits only), the dialog base and the mobile
  // host are set.
  static std::optional<FacebookEndpoints> fromSettings();
  static bool isConfigured() { return fromSettings().has_value(); }
  // The return scheme of the configured application, empty without one.
  static std::string callbackScheme();
};

}  // namespace yarvo::platform::net
