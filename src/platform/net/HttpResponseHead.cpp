/*
 * Turns the bytes of an HTTP/1.x reply into status, fields and body framing in two stages: parse()
 * looks for the blank line across repeated calls, and finish() then splits and checks the whole
 * head once. Every failure goes through reject(), which makes the state final until reset(). The
 * accessors read what finish() stored, so their values count only once the state is Complete; a
 * rejected head may have been filled in part.
 */
#include "platform/net/HttpResponseHead.h"

#include <algorithm>
#include <charconv>

namespace yarvo::platform::net {

namespace {

constexpr std::string_view kSpaces = " \t";

// The result is a view into s and lives no longer than the text behind it. Text made up only of
// chars gives an empty view; without the early return b would be npos and substr would throw.
std::string_view trimmed(std::string_view s, std::string_view chars = kSpaces) {
  const size_t b = s.find_first_not_of(chars);
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(chars);
  return s.substr(b, e - b + 1);
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A field name is a token: visible characters other than separators.
bool isTokenChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u <= 0x20 || u >= 0x7F) return false;
  return std::string_view("\"(),/:;<=>?@[\\]{}").find(c) == std::string_view::npos;
}

// Calls fn with empty elements too, which lets the caller decide what they mean: "a,,b" gives "a",
// "" and "b", "5," gives "5" and "", and an empty list gives one empty element. The loop runs
// while start equals the size so that the element after a trailing comma is seen.
template <class F>
void forEachListElement(std::string_view list, F&& fn) {
  size_t start = 0;
  while (start <= list.size()) {
    const size_t comma = list.find(',', start);
    const size_t end = comma == std::string_view::npos ? list.size() : comma;
    fn(trimmed(list.substr(start, end - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}

}  // namespace

void HttpResponseHead::reset() { *this = HttpResponseHead(); }

HttpResponseHead::State HttpResponseHead::reject() {
  m_state = State::Rejected;
  return m_state;
}

HttpResponseHead::State HttpResponseHead::parse(std::string_view bytes) {
  if (m_state != State::Incomplete) return m_state;
  if (bytes.size() < m_scanned) m_scanned = 0;  // not the bytes scanned before: start over

  // Reject what cannot become a response head as soon as it shows.
  constexpr std::string_view kPrefix = "HTTP/1.";
  // Only the bytes that have arrived are compared, so "HTT" waits for more while "FTP" is refused
  // at once.
  const size_t known = std::min(bytes.size(), kPrefix.size());
  if (bytes.substr(0, known) != kPrefix.substr(0, known)) return reject();

  // The head ends at the first empty line (CRLF CRLF, or bare LF line ends).
  size_t from = m_scanned > 3 ? m_scanned - 3 : 0;
  size_t end = std::string_view::npos;
  // The search starts three bytes before the old end, since the blank line may be split between
  // two arrivals. If 20 bytes ended in CR LF CR, the search resumes at 17, finds the LF at 18, and
  // the LF that has now arrived at 20 makes the head 21 bytes long.
  for (size_t nl = bytes.find('\n', from); nl != std::string_view::npos; nl = bytes.find('\n', nl + 1)) {
    if (nl + 1 < bytes.size() && bytes[nl + 1] == '\n') {
      end = nl + 2;
      break;
    }
    if (nl + 2 < bytes.size() && bytes[nl + 1] == '\r' && bytes[nl + 2] == '\n') {
      end = nl + 3;
      break;
    }
  }
  if (end == std::string_view::npos) {
    m_scanned = bytes.size();
    // No blank line lies in these bytes, so the head's end can only come later still, beyond the
    // limit.
    if (bytes.size() > kMaxLength) return reject();
    return State::Incomplete;
  }
  if (end > kMaxLength) return reject();
  m_length = end;
  return finish(bytes.substr(0, end));
}

HttpResponseHead::State HttpResponseHead::finish(std::string_view head) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < head.size()) {
    size_t nl = head.find('\n', start);
    if (nl == std::string_view::npos) nl = head.size();
    std::string_view line = head.substr(start, nl - start);
    // With the CR dropped, CRLF and bare LF line ends give the same lines from here on.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A bare CR or a NUL inside a line is not HTTP; refusing it keeps
    // such bytes out of every value handed on.
    if (line.find('\r') != std::string_view::npos || line.find('\0') != std::string_view::npos) return reject();
    lines.push_back(line);
    start = nl + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) return reject();

  // Status line: HTTP/1.x SP 3DIGIT [SP reason]
  const std::string_view status = lines.front();
  // The length test comes first so that the fixed positions exist. In "HTTP/1.1 200 OK" index 7 is
  // the minor version, 8 the space, 9 to 11 the code and 12 the space before the reason; "HTTP/1.1
  // 200" alone is accepted with an empty reason.
  if (status.size() < 12 || !isDigit(status[7]) || status[8] != ' ' || !isDigit(status[9]) ||
      !isDigit(status[10]) || !isDigit(status[11]) || (status.size() > 12 && status[12] != ' ')) {
    return reject();
  }
  m_version = std::string(status.substr(0, 8));
  m_status = (status[9] - '0') * 100 + (status[10] - '0') * 10 + (status[11] - '0');
  m_reason = status.size() > 13 ? std::string(status.substr(13)) : std::string();

  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // front() is valid because no line is empty here: the head stops at its first blank line, and
    // trailing empty lines were popped above.
    if (line.front() == ' ' || line.front() == '\t') {
      // An obsolete folded continuation of the previous field's value.
      if (m_headers.empty()) return reject();
      const std::string_view more = trimmed(line);
      // A value "a" continued by "  b" becomes "a b"; a continuation of blanks alone adds nothing.
      if (!more.empty()) {
        std::string& value = m_headers.back().second;
        if (!value.empty()) value += ' ';
        value += more;
      }
      continue;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return reject();
    const std::string_view name = line.substr(0, colon);
    // This also refuses a blank between name and colon, as in "Server : x", because a space is not
    // a token character.
    if (!std::all_of(name.begin(), name.end(), isTokenChar)) return reject();
    m_headers.emplace_back(std::string(name), std::string(trimmed(line.substr(colon + 1))));
  }

  // header() joins repeated fields in order, so the last coding is found across all of them:
  // "gzip, chunked" is chunked, "chunked, gzip" is not. Empty elements are passed over.
  if (const auto te = header("Transfer-Encoding")) {
    std::string_view last;
    forEachListElement(*te, [&](std::string_view coding) {
      if (!coding.empty()) last = coding;
    });
    m_chunked = equalsIgnoringCase(last, "chunked");
  }

  // Every listed length must be a decimal number and all must agree.
  bool badLength = false;
  for (const auto& [name, value] : m_headers) {
    if (!equalsIgnoringCase(name, "Content-Length")) continue;
    forEachListElement(value, [&](std::string_view element) {
      // Eighteen digits always fit into 64 bits, so from_chars cannot overflow. "5, 5" passes as
      // 5, while "5, 6" and "5," are refused.
      if (element.empty() || element.size() > 18 || !std::all_of(element.begin(), element.end(), isDigit)) {
        badLength = true;
        // Leaves the lambda only, not the loops around it; the flag carries the verdict to the
        // check below.
        return;
      }
      uint64_t n = 0;
      std::from_chars(element.data(), element.data() + element.size(), n);
      if (m_contentLength && *m_contentLength != n) badLength = true;
      m_contentLength = n;
    });
  }
  if (badLength) return reject();

  m_state = State::Complete;
  return m_state;
}

std::optional<std::string> HttpResponseHead::header(std::string_view name) const {
  std::optional<std::string> out;
  for (const auto& [n, v] : m_headers) {
    if (!equalsIgnoringCase(n, name)) continue;
    if (out) {
      *out += ", ";
      *out += v;
    } else {
      out = v;
    }
  }
  return out;
}

// Before a head has been parsed the status is 0, which counts as having a body.
bool HttpResponseHead::hasBody() const {
  return !(m_status / 100 == 1 || m_status == 204 || m_status == 304);
}

std::string HttpResponseHead::server() const { return header("Server").value_or(std::string()); }

std::string HttpResponseHead::wwwAuthenticate() const {
  return header("WWW-Authenticate").value_or(std::string());
}

// Repeated challenge fields come joined in the order received, so the last "realm=" among them
// decides.
std::optional<std::string> HttpResponseHead::realm() const { return realmOf(wwwAuthenticate()); }

std::optional<std::string> HttpResponseHead::realmOf(std::string_view challenge) {
  constexpr std::string_view kKey = "realm=";
  const size_t at = challenge.rfind(kKey);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = challenge.substr(at + kKey.size());
  std::string_view realm;
  // For the text realm="Box" the closing quote is at index 4 of rest and the three characters
  // between the quotes are taken. A missing closing quote or an empty pair of quotes gives
  // nothing.
  if (rest.size() > 1 && rest.front() == '"') {
    const size_t close = rest.find('"', 1);
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    realm = rest.substr(1, close - 1);
  } else {
    realm = trimmed(rest, " \t\r\n");
    const size_t cut = realm.find_first_of("\" \n");
    if (cut != std::string_view::npos && cut >= 2) realm = realm.substr(0, cut);
  }
  if (realm.empty()) return std::nullopt;
  return std::string(realm);
}

}  // namespace yarvo::platform::net
