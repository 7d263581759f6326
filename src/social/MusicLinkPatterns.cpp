/*
 * Builds the pattern texts and runs them through one helper, matches(), against a MIME type or a
 * link. Three patterns are fixed, while the site and exit-link ones are put together anew on each
 * call from what LinkHosts returns. Nothing here converts the link, so callers bring it in the
 * case each test expects.
 */
#include "social/MusicLinkPatterns.h"


#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/Text.h"
#include "social/LinkHosts.h"

namespace yarvo {

namespace {

bool matches(const std::string& pattern, std::string_view text) {
  const auto expression = platform::RegularExpression::cached(pattern);
  // An expression that could not be had counts as no match.
  return expression && expression->matches(text);
}

bool isAsciiAlphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// One alternative of the site pattern: a host (in lower case, as the link
// it is tested on) and what follows it, already written as pattern text.
struct SiteAlternative {
  const char* hostKey;
  const char* after;
};

// The services' addresses in the order they are tried.
const SiteAlternative kSiteAlternatives[] = {
    {LinkHosts::kYouTube, "/"},       {LinkHosts::kSpotifyOpen, "/"},     {LinkHosts::kNapster, "/"},
    {LinkHosts::kRadioTime, ""},      {LinkHosts::kTuneIn, "/"},          {LinkHosts::kRhapsodyPlay, "/"},
    {LinkHosts::kRhapsody, "/player"}, {LinkHosts::kLastFm, "/"},          {nullptr, "lastfm"},
    {LinkHosts::kSlacker, R"(/\?sid=)"}, {LinkHosts::kBbc, "/radio"},     {LinkHosts::kWimpNorway, "/"},
    {LinkHosts::kWimpDenmark, "/"},
};

}  // namespace

// Turns "a.b/c" into "a\.b\/c", so that a dot in a host stands for itself and not for any
// character.
std::string MusicLinkPatterns::escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters and stay as they are; a backslash
    // between them would break the character up.
    if (static_cast<unsigned char>(c) < 0x80 && !isAsciiAlphanumeric(c)) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

const std::string& MusicLinkPatterns::mimePattern() {
  static const std::string pattern = "audio/mpeg|audio/x-wav|audio/x-mpegurl|audio/ogg|audio/vorbis|application/ogg";
  return pattern;
}

const std::string& MusicLinkPatterns::schemePattern() {
  static const std::string pattern = "(yarvo|vuzo|spotify|napster|youtube|rhapd|rtmp|wimp):.+";
  return pattern;
}

const std::string& MusicLinkPatterns::filePattern() {
  // Needs a character before the dot, so "a.mp3" matches and ".mp3" alone does not; "a.mp3?x=1"
  // matches too, since the end is not anchored.
  static const std::string pattern = R"(.+?\.(mp3|aac|wav|m4a|m3u|pls|xspf))";
  return pattern;
}

std::string MusicLinkPatterns::sitePattern() {
  std::string alternatives;
  for (const auto& alternative : kSiteAlternatives) {
    std::string part;
    if (alternative.hostKey) {
      const auto host = LinkHosts::host(alternative.hostKey);
      // A service without a host is left out whole; its tail alone, such as "/", would match
      // nearly every web link.
      if (!host) continue;
      // Only the host is escaped, because the tail is pattern text already.
      part = escaped(platform::toLowerAscii(*host)) + alternative.after;
    } else {
      part = alternative.after;
    }
    if (!alternatives.empty()) alternatives += "|";
    alternatives += part;
  }
  // The group is never empty, because the "lastfm" alternative needs no host.
  return "https?://.*(" + alternatives + ")";
}

std::optional<std::string> MusicLinkPatterns::facebookExitPattern() {
  const auto host = LinkHosts::host(LinkHosts::kFacebookMobile);
  if (!host) return std::nullopt;
  // The host keeps its case here, as the link is tested without conversion.
  return "https?://" + escaped(*host) + R"(/l\.php\?u=)";
}

bool MusicLinkPatterns::isMusicMIMEType(std::string_view mimeType) { return matches(mimePattern(), mimeType); }

bool MusicLinkPatterns::hasMusicScheme(std::string_view lowerCaseLink) {
  return matches(schemePattern(), lowerCaseLink);
}

bool MusicLinkPatterns::isMusicFile(std::string_view lowerCaseLink) { return matches(filePattern(), lowerCaseLink); }

bool MusicLinkPatterns::isMusicSite(std::string_view lowerCaseLink) { return matches(sitePattern(), lowerCaseLink); }

bool MusicLinkPatterns::isFacebookExitLink(std::string_view link) {
  const auto pattern = facebookExitPattern();
  return pattern && matches(*pattern, link);
}

}  // namespace yarvo
