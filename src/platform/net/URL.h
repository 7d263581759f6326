#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace yarvo::platform::net {

// An absolute URL, immutable and cheap to copy. A URL parsed from text keeps
// that text as its absolute form, so an address the user or a server wrote
// comes back exactly as written (markers such as "{resizeParams}" included);
// resolved URLs are composed by the platform's rules (RFC 3986). Any thread.
class URL final {
 public:
  // An invalid URL.
  URL();

  // An absolute URL (with scheme) from text; invalid when the text is empty,
  // relative or malformed.
  static URL parse(std::string_view text);

  // The reference resolved against this URL as base: a path beginning with
  // "/" addresses the base's root, a full URL stands for itself. Invalid when
  // this URL or the result is.
  URL resolved(std::string_view reference) const;

  bool isValid() const;
  // Empty for an invalid URL.
  const std::string& absoluteString() const;

  // Lower case, without ":".
  std::string scheme() const;
  // The host as the platform normalises it (registered names in lower case);
  // empty when there is none.
  std::string host() const;
  // The port written in the URL, -1 when none.
  int port() const;
  // The port a connection uses: the written one, else the scheme's default
  // (80 for http, 443 for https), -1 when unknown.
  int effectivePort() const;
  // Path and query, percent-encoded as they travel.
  std::string path() const;
  std::string query() const;
  bool hasUserInfo() const;

  // Same absolute text.
  bool operator==(const URL& other) const { return absoluteString() == other.absoluteString(); }

 private:
  struct Impl;
  explicit URL(std::shared_ptr<const Impl> impl);
  std::shared_ptr<const Impl> m_impl;
  friend struct UrlAccess;
};

// Percent-encodes every byte but the unreserved characters (letters, digits,
// "-", ".", "_", "~") and those listed in keep.
std::string percentEncode(std::string_view text, std::string_view keep = "");

// "key=value" pairs joined by "&", keys and values percent-encoded as
// above: a query or a form body.
std::string encodedQuery(const std::vector<std::pair<std::string, std::string>>& pairs);

// Decodes "%XX" sequences; a "%" not followed by two hex digits stays as it is.
std::string percentDecode(std::string_view text);

}  // namespace yarvo::platform::net
