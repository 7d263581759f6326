/*
 * Assembles a POST as one string: request line, header fields, a blank line, then the body
 * untouched. Text from the endpoint and the authorization goes through fieldValue before addField
 * gives it a line of its own.
 */
#include "server/connection/StreamRequestBuilder.h"

#include <algorithm>

namespace yarvo {

namespace {

// A header value keeps its visible characters and inner spaces only.
std::string fieldValue(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (const char c : raw) {
    // Where char is signed, bytes from 0x80 up would be negative without this cast and fail the
    // first test, which would strip UTF-8 text. CR and LF are dropped, so "en\r\nX: 1" becomes
    // "enX: 1".
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) continue;
    out += c;
  }
  const size_t b = out.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  const size_t e = out.find_last_not_of(' ');
  return out.substr(b, e - b + 1);
}

void addField(std::string& out, std::string_view name, std::string_view value) {
  out += name;
  out += ": ";
  out += value;
  out += "\r\n";
}

}  // namespace

std::string StreamRequestBuilder::hostField(const StreamEndpoint& endpoint) {
  std::string host = fieldValue(endpoint.host);
  // A colon marks an IPv6 literal, and the brackets keep it apart from the port: "::1" with port
  // 9000 gives "[::1]:9000".
  if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
  return host + ":" + std::to_string(endpoint.port);
}

std::string StreamRequestBuilder::makeRequest(std::string_view jsonBody, const StreamEndpoint& endpoint,
                                              const std::optional<std::string>& authorization) {
  std::string out;
  out.reserve(256 + jsonBody.size());
  out += "POST /cometd HTTP/1.1\r\n";
  addField(out, "Content-Type", "text/json");
  addField(out, "User-Agent", "Yarvo/" + fieldValue(endpoint.appVersion));
  const std::string language = fieldValue(endpoint.language);
  if (!language.empty()) addField(out, "Accept-Language", language);
  // Counted in bytes, not characters; it must match the body appended below.
  addField(out, "Content-Length", std::to_string(jsonBody.size()));
  addField(out, "Host", hostField(endpoint));
  if (authorization) addField(out, "Authorization", fieldValue(*authorization));
  out += "\r\n";
  out += jsonBody;
  return out;
}

}  // namespace yarvo
