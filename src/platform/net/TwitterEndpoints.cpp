#include "platform/net/TwitterEndpoints.h"

#include "platform/foundation/ServiceSettings.h"

namespace yarvo::platform::net {

namespace {

std::optional<std::string> setting(const char* key) { return services::setting(TwitterEndpoints::kSection, key); }

std::string withSlash(std::string base) {
  if (!base.ends_with('/')) base += '/';
  return base;
}

}  // namespace

std::optional<TwitterEndpoints> TwitterEndpoints::fromSettings() {
  const auto oauth = setting("oauth_url");
  const auto api = setting("api_url");
  const auto key = setting("consumer_key");
  const auto secret = setting("consumer_secret");
  if (!oauth || !api || !key || !secret) return std::nullopt;
  TwitterEndpoints endpoints;
  endpoints.requestTokenUrl = withSlash(*oauth) + "request_token";
  endpoints.authorizeUrl = withSlash(*oauth) + "authorize";
  endpoints.accessTokenUrl = withSlash(*oauth) + "access_token";
  endpoints.statusUpdateUrl = withSlash(*api) + "statuses/update.json";
  endpoints.homeTimelineUrl = withSlash(*api) + "statuses/home_timeline.json";
  endpoints.callbackUrl = setting("callback_url").value_or(kDefaultCallback);
  endpoints.consumerKey = *key;
  endpoints.consumerSecret = *secret;
  return endpoints;
}

}  // namespace yarvo::platform::net
