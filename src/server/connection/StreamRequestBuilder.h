#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace yarvo {

// Where the streaming connection's POSTs go, and what they say about us.
struct StreamEndpoint {
  std::string host;
  uint16_t port = 9000;
  // The server's language, sent as "Accept-Language"; omitted when empty.
  std::string language;
  // The application's version, sent in "User-Agent" as "Yarvo/<version>".
  std::string appVersion;
};

// The bytes of one HTTP POST to "/cometd" written by hand on the streaming
// connection. Header values that come from outside (host, language) are
// stripped of control characters, so no value can end its line and start
// another field. Any thread.
class StreamRequestBuilder final {
 public:
  // The request line, the fields "Content-Type", "User-Agent",
  // "Accept-Language", "Content-Length" and "Host", an "Authorization"
  // field when authorization is given (a value made by BasicAuth), a blank
  // line and jsonBody (UTF-8) itself.
  static std::string makeRequest(std::string_view jsonBody, const StreamEndpoint& endpoint,
                                 const std::optional<std::string>& authorization);

  // The "Host" value: host and port, an IPv6 literal in brackets.
  static std::string hostField(const StreamEndpoint& endpoint);
};

}  // namespace yarvo
