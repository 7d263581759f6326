#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yarvo {

// The patterns that recognise music links without asking the network,
// each matched anywhere in its text (never anchored), compiled once per
// text:
// - the MIME pattern, on the MIME type of an answer as it came;
// - the scheme pattern ("yarvo:", "spotify:" and the other players'
//   schemes followed by anything), on the link in lower case;
// - the file pattern (a dot and a playlist or audio file extension after
//   at least one character), on the link in lower case;
// - the site pattern ("http://" or "https://", then anywhere one of the
//   music services' addresses, or the word "lastfm"), on the link in lower
//   case; only configured hosts take part (LinkHosts);
// - the exit-link pattern of the social network's mobile site
//   ("/l.php?u=" behind its host), on the link as it came; none while the
//   host is not configured.
// Any thread.
class MusicLinkPatterns {
 public:
  static const std::string& mimePattern();
  static const std::string& schemePattern();
  static const std::string& filePattern();
  static std::string sitePattern();
  static std::optional<std::string> facebookExitPattern();

  static bool isMusicMIMEType(std::string_view mimeType);
  static bool hasMusicScheme(std::string_view lowerCaseLink);
  static bool isMusicFile(std::string_view lowerCaseLink);
  static bool isMusicSite(std::string_view lowerCaseLink);
  static bool isFacebookExitLink(std::string_view link);

  // The text as a literal part of a pattern: every ASCII character other
  // than a letter or digit escaped.
  static std::string escaped(std::string_view text);

  MusicLinkPatterns() = delete;
};

}  // namespace yarvo
