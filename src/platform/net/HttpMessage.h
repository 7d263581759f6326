#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/HttpCredential.h"
#include "platform/net/URL.h"

namespace yarvo::platform::net {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The first value of a header, its name compared without case.
std::optional<std::string> headerValue(const HttpHeaders& headers, std::string_view name);

// What an HttpConnection sends. An Authorization header set here is sent
// as it stands to this URL's host and port only; credentials from a
// challenge are added by the connection.
struct HttpRequest {
  URL url;
  // A method that is not idempotent (POST, PATCH and any other not named
  // idempotent by HTTP) goes out once on a connection of its own: the
  // connection never sends it again by itself, and a connection closed
  // before the whole reply has arrived is a failure.
  std::string method = "GET";
  HttpHeaders headers;
  std::optional<std::string> body;
  // A credential known for this URL's host and port: sent from the first
  // try (Basic), so that the exchange needs no 401 first; never to another
  // host or port a redirect leads to. A refusal counts as a failed answer
  // to the challenge that follows.
  std::optional<HttpCredential> credential;
  // Longest silence of the exchange before it fails.
  double timeoutSeconds = 60;
};

// The head of the final response of an exchange (after redirects and
// authentication).
struct HttpResponse {
  URL url;
  int statusCode = 0;
  HttpHeaders headers;

  std::optional<std::string> header(std::string_view name) const { return headerValue(headers, name); }
};

}  // namespace yarvo::platform::net
