/*
 * Turns settings of the services file into https links and a mail address, and answers nothing
 * when a value is absent or malformed. Settings are read on each call and nothing is cached, so
 * callers can use the same functions both to decide whether to offer a link and to open it.
 */
#include "settings/ui/help/HelpSites.h"

#include <cctype>

#include "platform/foundation/Log.h"
#include "platform/foundation/ServiceSettings.h"

namespace yarvo::help {

namespace {

constexpr const char* kSection = "help";
constexpr const char* kPathRoot = "/yarvo-application/how-to-use-the-yarvo-application/";

// A missing setting is silent; a malformed one is logged by its key, without its value.
std::optional<std::string> host(const char* key) {
  auto value = platform::services::setting(kSection, key);
  if (!value) return std::nullopt;
  if (!isPlainHost(*value)) {
    platform::logLine(std::string("The help setting ") + key + " is not a host name; its links are left out");
    return std::nullopt;
  }
  return value;
}

}  // namespace

bool isPlainHost(const std::string& text) {
  if (text.empty() || text.front() == '.' || text.front() == '-' || text.front() == ':') return false;
  const size_t colon = text.find(':');
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (i == colon) continue;
    // Only the first colon is skipped, and what follows it must be digits: "host:8080" passes,
    // "a:1:2" fails at its second colon. Without a colon, npos exceeds every index, so all
    // characters are tested as host characters.
    if (i > colon ? !std::isdigit(c) : !(std::isalnum(c) || c == '.' || c == '-')) return false;
  }
  // A colon with no port after it, as in "host:", is refused.
  return colon == std::string::npos || colon + 1 < text.size();
}

std::optional<std::string> helpLink(HelpLink link) {
  if (link == HelpLink::Overview) {
    auto h = host("help_site");
    return h ? std::optional<std::string>("https://" + *h + "/") : std::nullopt;
  }
  auto h = host("web_site");
  if (!h) return std::nullopt;
  const char* leaf = link == HelpLink::KnownIssues        ? "known-issues/"
                     : link == HelpLink::GeneralUsability ? "general-usability/"
                     : link == HelpLink::NowPlaying       ? "nowplaying/"
                                                          : "setup-and-configuration/";
  return "https://" + *h + kPathRoot + leaf;
}

std::optional<std::string> supportAddress() {
  auto value = platform::services::setting(kSection, "support_address");
  if (!value) return std::nullopt;
  const size_t at = value->find('@');
  bool plain =
      at != std::string::npos && at > 0 && at + 1 < value->size() && value->find('@', at + 1) == std::string::npos;
  // Commas, question marks and ampersands would separate recipients or fields in a mail link, so
  // they are refused along with blanks and control characters.
  for (unsigned char c : *value) plain = plain && c > ' ' && c != 0x7f && c != ',' && c != '?' && c != '&';
  if (!plain) {
    platform::logLine("The help setting support_address is no mail address; the support mail is left out");
    return std::nullopt;
  }
  return value;
}

}  // namespace yarvo::help
