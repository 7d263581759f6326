#pragma once

#include <optional>
#include <string>

namespace yarvo {

// The outside sites the browser builds links to: settings of the services
// file's "web" section (or YARVO_WEB_<KEY>), each a host (a port may
// follow) with its scheme under "<key>_scheme" (default https). An
// unconfigured site offers nothing: no look-up, no rewrite. Any thread.
class WebHosts {
 public:
  static constexpr const char* kSection = "web";
  static constexpr const char* kWikipediaMobile = "wikipedia_mobile";
  static constexpr const char* kWebSearch = "web_search";
  static constexpr const char* kSoundCloudDesktop = "soundcloud_desktop";
  static constexpr const char* kSoundCloudMobile = "soundcloud_mobile";

  static std::optional<std::string> host(const char* key);
  // "https" unless configured.
  static std::string scheme(const char* key);

  WebHosts() = delete;
};

}  // namespace yarvo
