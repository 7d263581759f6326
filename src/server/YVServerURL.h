#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yarvo {

// The address texts of servers: how a text a user, a setting or discovery
// gave becomes a server's base address, how two texts are found to name
// the same server, and which host a reachability test asks about. Any
// thread. Stored identities rely on these rules, so they change only where
// a text was plainly misread.
class YVServerURL {
 public:
  // "http://" in front when no scheme is written (a written "http" scheme
  // is taken in any case and written in lower case), every trailing "/"
  // removed, and ":9000" appended unless the text ends with a port of at
  // most five digits (a bare ":" gains "9000"). Nothing for another scheme
  // or a text with no host.
  static std::optional<std::string> normalizeURL(std::string_view text);

  // The form two texts are compared in: one trailing "/" and then a
  // trailing ":9000" removed, "http://" in front when missing, the scheme
  // in lower case. A bare host, the host with ":9000" and the full form
  // with scheme, port and "/" all give one key. Nothing for another scheme.
  static std::optional<std::string> identityKey(std::string_view text);
  // The first steps of that form: one trailing "/" and then a trailing
  // ":9000" removed.
  static std::string withoutSlashAndDefaultPort(std::string_view text);

  // The host a reachability test asks about: the text in lower case, a
  // leading "http://" dropped, the text after the last "@", up to the
  // first ":" or "/".
  static std::string reachabilityHost(std::string_view text);

  static constexpr std::string_view kScheme = "http://";
  static constexpr std::string_view kDefaultPort = "9000";
};

}  // namespace yarvo
