#pragma once

#include <optional>
#include <string>

namespace yarvo::help {

// The help page's web links and support address. The hosts and the
// address are settings of the services file, section "help": "help_site"
// (the help site's host), "web_site" (the web site's host) and
// "support_address"; a link or mail whose setting is missing or malformed
// is not offered. Any thread.
enum class HelpLink { Overview, KnownIssues, GeneralUsability, NowPlaying, Setup };

// The https link, or nothing while its host is not configured.
std::optional<std::string> helpLink(HelpLink link);
// The support mail address, or nothing while none is configured.
std::optional<std::string> supportAddress();

// A host name or dotted address with an optional port; anything else
// (a scheme, a path, blanks) is no host.
bool isPlainHost(const std::string& host);

}  // namespace yarvo::help
