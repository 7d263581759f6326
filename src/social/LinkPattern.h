#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yarvo {

// The music links in free text (clipboard texts, incoming URLs): an
// optional prefix of the application's own scheme ("yarvo://", "yarvo:",
// "vuzo://", "vuzo:"), a scheme ("http://", "https://", "napster://",
// "spotify:", "spotify://", "spotifyradio:", "spotifyradio://",
// "youtube://"), a host of letters, digits, "-" and ".", and a rest of
// letters, digits, "/" and - . _ ? , ' + & % $ = ~ * ! ( ) : @ and the
// backslash. A link ends at the first other character (a space, a quote,
// an angle bracket, "#", ";"). Only the first 64 KiB of a text are
// searched, so that no text holds the caller up for long. Any thread.
class LinkPattern {
 public:
  static constexpr size_t kMaxText = 64 * 1024;

  // Every link, in the order they stand.
  static std::vector<std::string> findLinks(std::string_view text);
  static std::optional<std::string> firstLink(std::string_view text);
  // The expression itself.
  static const std::string& pattern();

  // The application's own prefixes, longest form of each scheme first:
  // "yarvo://", "yarvo:", "vuzo://", "vuzo:".
  static const std::vector<std::string>& prefixes();
  // The link without the first prefix it begins with (compared without
  // case); the link itself when it has none.
  static std::string withoutPrefix(const std::string& link);

  LinkPattern() = delete;
};

}  // namespace yarvo
