/*
 * Brings server addresses typed in different ways to common forms. normalizeURL gives an address
 * with scheme and port, identityKey a shorter form for comparing servers, and reachabilityHost the
 * bare host name. The first two share withHttpScheme and so give nothing for a scheme other than
 * http.
 */
#include "server/YVServerURL.h"

#include <cctype>

#include "platform/foundation/Text.h"

namespace yarvo {

namespace {

// The cast matters: isalnum is undefined for negative char values, which non-ASCII bytes can be.
bool isSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// The text with its scheme settled: "http://" in lower case in front, or
// nothing when another scheme is written.
std::optional<std::string> withHttpScheme(std::string_view text) {
  const size_t mark = text.find("://");
  // Text before the mark counts as a scheme only if it starts with a letter and has scheme
  // characters throughout; otherwise the whole text gets the scheme in front.
  if (mark != std::string_view::npos && mark > 0) {
    const std::string_view scheme = text.substr(0, mark);
    bool isScheme = std::isalpha(static_cast<unsigned char>(scheme[0]));
    for (char c : scheme) isScheme = isScheme && isSchemeChar(c);
    if (isScheme) {
      if (platform::toLowerAscii(scheme) != "http") return std::nullopt;
      return std::string(YVServerURL::kScheme) + std::string(text.substr(mark + 3));
    }
  }
  return std::string(YVServerURL::kScheme) + std::string(text);
}

// True for empty text as well; normalizeURL deals with an empty port before it asks.
bool allDigits(std::string_view text) {
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

std::optional<std::string> YVServerURL::normalizeURL(std::string_view text) {
  auto result = withHttpScheme(text);
  if (!result) return std::nullopt;
  std::string& s = *result;
  while (!s.empty() && s.back() == '/') s.pop_back();
  if (s.size() <= kScheme.size()) return std::nullopt;
  // Always finds a colon, since the scheme has one. Without a port it is that one, and the rest,
  // such as "//tower", is not all digits, so the default port is added.
  const size_t colon = s.rfind(':');
  if (colon == s.size() - 1) {
    s += kDefaultPort;
    return result;
  }
  const std::string_view port = std::string_view(s).substr(colon + 1);
  if (port.size() < 6 && allDigits(port)) return result;
  s += ":";
  s += kDefaultPort;
  return result;
}

// The slash goes first so that the port is at the end: "tower:9000/" becomes "tower". Only one
// slash is removed.
std::string YVServerURL::withoutSlashAndDefaultPort(std::string_view text) {
  std::string s(text);
  if (s.size() > 1 && s.back() == '/') s.pop_back();
  if (s.size() > 5 && endsWith(s, ":9000")) s.resize(s.size() - 5);
  return s;
}

// "tower", "tower/" and "tower:9000" share one key. The case of the host is kept, so "Tower" has
// another.
std::optional<std::string> YVServerURL::identityKey(std::string_view text) {
  return withHttpScheme(withoutSlashAndDefaultPort(text));
}

std::string YVServerURL::reachabilityHost(std::string_view text) {
  std::string s = platform::toLowerAscii(text);
  if (s.rfind(kScheme, 0) == 0) s.erase(0, kScheme.size());
  // User details are cut before the search for a colon, as they may contain one themselves.
  const size_t at = s.rfind('@');
  if (at != std::string::npos) s.erase(0, at + 1);
  const size_t end = s.find_first_of(":/");
  if (end != std::string::npos) s.resize(end);
  return s;
}

}  // namespace yarvo
