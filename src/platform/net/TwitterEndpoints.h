#pragma once

#include <optional>
#include <string>

namespace yarvo::platform::net {

// Where the Twitter client signs in and what it calls, with the
// application's consumer credentials: settings of the services file's
// "twitter" section (or YARVO_TWITTER_<KEY>), never literals in the code.
//
//   "oauth_url"        base of "request_token", "authorize", "access_token"
//   "api_url"          base of "statuses/update.json", "statuses/home_timeline.json"
//   "consumer_key", "consumer_secret"
//   "callback_url"     where the sign-in page returns (optional); it is
//                      caught by the sign-in page and never loaded
//
// The secret is never logged. Any thread.
struct TwitterEndpoints {
  static constexpr const char* kSection = "twitter";
  static constexpr const char* kDefaultCallback = "yarvo://twitter-signin/callback";

  std::string requestTokenUrl;
  std::string authorizeUrl;
  std::string accessTokenUrl;
  std::string statusUpdateUrl;
  std::string homeTimelineUrl;
  std::string callbackUrl;
  std::string consumerKey;
  std::string consumerSecret;

  // Nothing unless both bases and both consumer credentials are set.
  static std::optional<TwitterEndpoints> fromSettings();
  static bool isConfigured() { return fromSettings().has_value(); }
};

}  // namespace yarvo::platform::net
