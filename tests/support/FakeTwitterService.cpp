/*
 * Plays the server side of an OAuth 1.0a sign-in and of two status calls, and checks signatures by
 * computing them anew. A sign-in runs request_token, then the authorize page, then access_token;
 * its request token, secret and verifier carry the number in m_signIns, so the steps must belong
 * to the latest sign-in. The signed routes go through verify(), which gathers the parameters and
 * hands them to referenceOAuthSignature(). verify() locks m_mutex itself, so handlers call it
 * before they lock. Timeline requests can be parked in m_heldPages and answered later by
 * releasePages().
 */
#include "support/FakeTwitterService.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "platform/foundation/Sha1.h"
#include "platform/foundation/Text.h"
#include "platform/net/URL.h"

namespace yarvo::test {

namespace {

using platform::net::percentDecode;
using platform::net::percentEncode;

// HMAC with SHA-1. A key longer than the 64-byte block is replaced by its 20-byte digest, and the
// key is then zero-padded to the block. The message is hashed behind the inner pad, and that
// digest again behind the outer one.
std::string hmacSha1(const std::string& key, const std::string& message) {
  std::string block = key.size() > 64 ? [&] {
    const auto digest = platform::sha1(key);
    return std::string(digest.begin(), digest.end());
  }()
                                      : key;
  block.resize(64, '\0');
  std::string inner(64, '\0'), outer(64, '\0');
  for (size_t i = 0; i < 64; ++i) {
    inner[i] = static_cast<char>(block[i] ^ 0x36);
    outer[i] = static_cast<char>(block[i] ^ 0x5c);
  }
  const auto innerDigest = platform::sha1(inner + message);
  const auto outerDigest = platform::sha1(outer + std::string(innerDigest.begin(), innerDigest.end()));
  return std::string(outerDigest.begin(), outerDigest.end());
}

std::string base64(const std::string& bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The casts to uint8_t keep bytes from 0x80 up from sign-extending into the other positions.
    // One byte 0x4D gives "TQ==", and a 20-byte digest gives 28 characters with one '='.
    uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

std::string decodeFormPart(std::string part) {
  // Plus signs are replaced before decoding, or a literal plus sent as %2B would turn into a space
  // as well: "a%2Bb+c" gives "a+b c".
  std::replace(part.begin(), part.end(), '+', ' ');
  return percentDecode(part);
}

// The oauth_ parameters of an "OAuth k="v", ..." Authorization value.
OAuthParameters authorizationParameters(const std::string& value) {
  OAuthParameters out;
  if (value.rfind("OAuth ", 0) != 0) return out;
  // Splitting on bare commas relies on the client percent-encoding its values, commas included.
  for (auto part : platform::splitText(value.substr(6), ",")) {
    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
    const size_t eq = part.find('=');
    if (eq == std::string::npos) continue;
    std::string v = part.substr(eq + 1);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    out.emplace_back(percentDecode(part.substr(0, eq)), percentDecode(v));
  }
  return out;
}

std::string valueOf(const OAuthParameters& parameters, const std::string& key) {
  for (const auto& [k, v] : parameters)
    if (k == key) return v;
  return {};
}

}  // namespace

// Pairs keep their order and duplicates, as the signature covers them too. "a=1&b" gives a with
// "1" and b with an empty value; only the first '=' splits, so "a=b=c" gives a with "b=c".
OAuthParameters decodeForm(const std::string& form) {
  OAuthParameters out;
  if (form.empty()) return out;
  for (const auto& part : platform::splitText(form, "&")) {
    const size_t eq = part.find('=');
    if (eq == std::string::npos) {
      out.emplace_back(decodeFormPart(part), "");
    } else {
      out.emplace_back(decodeFormPart(part.substr(0, eq)), decodeFormPart(part.substr(eq + 1)));
    }
  }
  return out;
}

std::string referenceOAuthSignature(const std::string& method, const std::string& baseUrl,
                                    const OAuthParameters& parameters, const std::string& consumerSecret,
                                    const std::string& tokenSecret) {
  std::vector<std::pair<std::string, std::string>> encoded;
  for (const auto& [k, v] : parameters) {
    // The signature cannot cover itself, and verify() passes it in along with the rest.
    if (k == "oauth_signature") continue;
    encoded.emplace_back(percentEncode(k), percentEncode(v));
  }
  // Sorted after encoding, by name and then by value, since OAuth defines the order on the encoded
  // bytes.
  std::sort(encoded.begin(), encoded.end());
  std::string normalised;
  for (const auto& [k, v] : encoded) normalised += (normalised.empty() ? "" : "&") + k + "=" + v;
  // The joined list is encoded once more: a=1 and b=2 become a%3D1%26b%3D2, and a space in a value
  // ends up as %2520.
  const std::string base = method + "&" + percentEncode(baseUrl) + "&" + percentEncode(normalised);
  // The '&' stays in the key when there is no token secret yet, as in the request_token step.
  return base64(hmacSha1(percentEncode(consumerSecret) + "&" + percentEncode(tokenSecret), base));
}

FakeTwitterService::FakeTwitterService(std::string consumerKey, std::string consumerSecret)
    : m_consumerKey(std::move(consumerKey)), m_consumerSecret(std::move(consumerSecret)) {
  m_http.route("POST", "/oauth/request_token", [this](const FakeHttpRequest& request, const auto& exchange) {
    std::string token;
    const auto parameters = verify(request, "", &token);
    if (!parameters) return exchange->reply(401, "bad signature");
    std::lock_guard lock(m_mutex);
    // Starts a new sign-in: the first hands out req-1 with reqsecret-1, and a later one makes
    // access_token refuse the earlier numbers.
    ++m_signIns;
    m_lastCallback = valueOf(*parameters, "oauth_callback");
    exchange->reply(200, "oauth_token=" + percentEncode("req-" + std::to_string(m_signIns)) +
                             "&oauth_token_secret=reqsecret-" + std::to_string(m_signIns) +
                             "&oauth_callback_confirmed=true",
                    {{"Content-Type", "application/x-www-form-urlencoded"}});
  });
  // The sign-in page: one link that authorises, as a user's press would.
  m_http.route("GET", "/oauth/authorize", [this](const FakeHttpRequest&, const auto& exchange) {
    // A callback that already has a query is continued with '&'. For the first sign-in "app:done"
    // becomes "app:done?oauth_token=req-1&oauth_verifier=verifier-1".
    const std::string back = lastCallback() + (lastCallback().find('?') == std::string::npos ? "?" : "&") +
                             "oauth_token=" + percentEncode(requestToken()) +
                             "&oauth_verifier=" + percentEncode(verifier());
    exchange->reply(200,
                    "<html><body style=\"font-family:sans-serif\"><h2>Sign in to the test service</h2>"
                    "<p><a id=\"authorize\" href=\"" + back + "\">Authorize Yarvo</a></p></body></html>",
                    {{"Content-Type", "text/html"}});
  });
  m_http.route("POST", "/oauth/access_token", [this](const FakeHttpRequest& request, const auto& exchange) {
    std::string token;
    const auto parameters = verify(request, "reqsecret-" + std::to_string(m_signIns), &token);
    // A correct signature is not enough: the token and the verifier must also be those of the
    // latest sign-in.
    if (!parameters || token != requestToken() || valueOf(*parameters, "oauth_verifier") != verifier()) {
      return exchange->reply(401, "refused");
    }
    exchange->reply(200,
                    "oauth_token=" + accessToken() + "&oauth_token_secret=" + accessSecret() +
                        "&user_id=42&screen_name=" + screenName(),
                    {{"Content-Type", "application/x-www-form-urlencoded"}});
  });
  m_http.route("POST", "/1.1/statuses/update.json", [this](const FakeHttpRequest& request, const auto& exchange) {
    std::string token;
    const auto parameters = verify(request, accessSecret(), &token);
    if (!parameters || token != accessToken()) return exchange->reply(401, "{\"errors\":[]}");
    std::lock_guard lock(m_mutex);
    // A status set by the test replaces the answer after the signature check, and the text is then
    // not recorded as posted.
    if (m_apiStatus) return exchange->reply(m_apiStatus, "{}");
    const std::string status = valueOf(*parameters, "status");
    m_posted.push_back(status);
    exchange->reply(200, "{\"id\":900,\"text\":\"posted\",\"entities\":{\"urls\":[{\"url\":\"http://t.co/x\"}]}}",
                    {{"Content-Type", "application/json"}});
  });
  m_http.route("GET", "/1.1/statuses/home_timeline.json", [this](const FakeHttpRequest& request, const auto& exchange) {
    answerTimeline(request, exchange);
  });
}

FakeTwitterService::~FakeTwitterService() {
  // Parked requests get their answers while the server still runs; stop() then makes sure that no
  // handler runs while the members go.
  releasePages();
  m_http.stop();
}

std::string FakeTwitterService::oauthUrl() const { return m_http.baseURL() + "oauth"; }
std::string FakeTwitterService::apiUrl() const { return m_http.baseURL() + "1.1"; }

std::string FakeTwitterService::requestToken() const {
  std::lock_guard lock(m_mutex);
  return "req-" + std::to_string(m_signIns);
}
std::string FakeTwitterService::verifier() const {
  std::lock_guard lock(m_mutex);
  return "verifier-" + std::to_string(m_signIns);
}
std::string FakeTwitterService::accessToken() const { return "42-accesstoken"; }
std::string FakeTwitterService::accessSecret() const { return "accesssecret+/="; }
std::string FakeTwitterService::lastCallback() const {
  std::lock_guard lock(m_mutex);
  return m_lastCallback;
}

void FakeTwitterService::setPage(int page, std::string body) {
  std::lock_guard lock(m_mutex);
  m_pages[page] = std::move(body);
}
void FakeTwitterService::setApiStatus(int status) {
  std::lock_guard lock(m_mutex);
  m_apiStatus = status;
}
void FakeTwitterService::holdPages(bool hold) {
  std::lock_guard lock(m_mutex);
  // Turning this off affects new requests only; those already parked wait for releasePages().
  m_holdPages = hold;
}
void FakeTwitterService::releasePages() {
  std::vector<std::pair<FakeHttpRequest, std::shared_ptr<FakeHttpExchange>>> held;
  {
    std::lock_guard lock(m_mutex);
    // Cleared in the same locked step, otherwise answerTimeline() would park the requests again.
    // The list is swapped out because answerTimeline() locks the mutex itself.
    m_holdPages = false;
    held.swap(m_heldPages);
  }
  for (const auto& [request, exchange] : held) answerTimeline(request, exchange);
}

std::vector<std::string> FakeTwitterService::postedStatuses() const {
  std::lock_guard lock(m_mutex);
  return m_posted;
}
std::vector<OAuthParameters> FakeTwitterService::timelineRequests() const {
  std::lock_guard lock(m_mutex);
  return m_timelineRequests;
}
void FakeTwitterService::logRequests(std::function<void(const std::string& line)> sink) {
  if (!sink) return m_http.setRequestLog(nullptr);
  m_http.setRequestLog([sink = std::move(sink)](const FakeHttpRequest& request, int status) {
    sink(logLineOf(request, status));
  });
}

// Gives one line per request, such as "GET /1.1/statuses/home_timeline.json page=2 count=20 ->
// 200". Only the method, the path and chosen fields are copied, so the Authorization header stays
// out of the log.
std::string FakeTwitterService::logLineOf(const FakeHttpRequest& request, int status) {
  std::string line = request.method + " " + request.path;
  if (request.path.ends_with("/home_timeline.json")) {
    const OAuthParameters query = decodeForm(request.query);
    for (const char* key : {"page", "count"}) {
      // Digits only: anything else in these places is not the client's.
      const std::string value = valueOf(query, key);
      if (!value.empty() && std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); }))
        line += std::string(" ") + key + "=" + value;
    }
  }
  // The text of a posted status (what the user sent, no credential), with
  // its line breaks written out.
  if (request.path.ends_with("/statuses/update.json")) {
    std::string text;
    for (char c : valueOf(decodeForm(request.body), "status")) text += c == '\n' ? std::string("\\n") : std::string(1, c);
    line += " status=\"" + text + "\"";
  }
  return line + " -> " + (status ? std::to_string(status) : std::string("closed"));
}

size_t FakeTwitterService::badSignatures() const {
  std::lock_guard lock(m_mutex);
  return m_bad;
}
size_t FakeTwitterService::signedRequests() const {
  std::lock_guard lock(m_mutex);
  return m_signed;
}

void FakeTwitterService::answerTimeline(const FakeHttpRequest& request,
                                        const std::shared_ptr<FakeHttpExchange>& exchange) {
  std::string token;
  const auto parameters = verify(request, accessSecret(), &token);
  // Checked before parking, so a bad signature gets its 401 at once even while pages are held.
  if (!parameters || token != accessToken()) return exchange->reply(401, "{\"errors\":[]}");
  std::string body = "[]";
  {
    std::lock_guard lock(m_mutex);
    // Parked before the answer is looked up: the status and page set by the time of release decide
    // it, and timelineRequests() does not list the request while it waits.
    if (m_holdPages) {
      m_heldPages.emplace_back(request, exchange);
      return;
    }
    if (m_apiStatus) return exchange->reply(m_apiStatus, "{}");
    m_timelineRequests.push_back(decodeForm(request.query));
    // A missing page parameter reads as page 0, and a page that was not set answers with an empty
    // list.
    const auto page = m_pages.find(std::atoi(valueOf(decodeForm(request.query), "page").c_str()));
    if (page != m_pages.end()) body = page->second;
  }
  exchange->reply(200, body, {{"Content-Type", "application/json"}});
}

std::optional<OAuthParameters> FakeTwitterService::verify(const FakeHttpRequest& request,
                                                          const std::string& tokenSecret, std::string* token) {
  const OAuthParameters oauth = authorizationParameters(request.header("Authorization").value_or(""));
  OAuthParameters all = oauth;
  for (auto& p : decodeForm(request.query)) all.push_back(std::move(p));
  // Searched for and not compared, as a charset may follow the type. Other bodies stay out of the
  // signature.
  const bool form = request.header("Content-Type").value_or("").find("application/x-www-form-urlencoded") !=
                    std::string::npos;
  if (form)
    for (auto& p : decodeForm(request.body)) all.push_back(std::move(p));
  // The host is taken as the client sent it, port included, and the path without its query, whose
  // parameters are already in the list. A client that signs another spelling of the host does not
  // match.
  const std::string baseUrl = "http://" + request.header("Host").value_or("") + request.path;
  const std::string expected = referenceOAuthSignature(request.method, baseUrl, all, m_consumerSecret, tokenSecret);
  std::lock_guard lock(m_mutex);
  // Counts each checked request, good or bad, so signedRequests() includes those in
  // badSignatures().
  ++m_signed;
  if (valueOf(oauth, "oauth_consumer_key") != m_consumerKey || valueOf(oauth, "oauth_signature_method") != "HMAC-SHA1" ||
      valueOf(oauth, "oauth_signature") != expected || valueOf(oauth, "oauth_nonce").empty() ||
      valueOf(oauth, "oauth_timestamp").empty()) {
    ++m_bad;
    return std::nullopt;
  }
  if (token) *token = valueOf(oauth, "oauth_token");
  return all;
}

}  // namespace yarvo::test
