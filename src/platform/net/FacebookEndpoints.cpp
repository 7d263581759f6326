#include "platform/net/FacebookEndpoints.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/ServiceSettings.h"

namespace yarvo::platform::net {

namespace {

std::optional<std::string> setting(const char* key) { return services::setting(FacebookEndpoints::kSection, key); }

bool digitsOnly(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::optional<FacebookEndpoints> FacebookEndpoints::fromSettings() {
  const auto id = setting("app_id");
  const auto dialogs = setting("dialog_url");
  const auto host = setting("mobile_host");
  // The id becomes a URL scheme: anything but digits is no id.
  if (!id || !digitsOnly(*id) || !dialogs || !host) return std::nullopt;
  FacebookEndpoints endpoints;
  endpoints.appId = *id;
  endpoints.dialogBase = *dialogs;
  if (!endpoints.dialogBase.ends_with('/')) endpoints.dialogBase += '/';
  endpoints.mobileHost = *host;
  endpoints.mobileScheme = setting("mobile_scheme").value_or("https");
  return endpoints;
}

std::string FacebookEndpoints::callbackScheme() {
  const auto endpoints = fromSettings();
  return endpoints ? endpoints->callbackPrefix() : std::string();
}

}  // namespace yarvo::platform::net
