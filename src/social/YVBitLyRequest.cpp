/*
 * Builds the shortener's GET address from the settings and the long link, and turns the JSON reply
 * into one call of an action. The base request does the sending; this class supplies
 * constructRequest and evaluateReply to it. call() checks the settings first and, when they are
 * incomplete, reports the error without reaching the base's call.
 */
#include "social/YVBitLyRequest.h"

#include "platform/foundation/ServiceSettings.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/net/URL.h"

namespace yarvo {

namespace net = platform::net;

namespace {

std::optional<std::string> setting(const char* key) { return platform::services::setting(YVBitLyRequest::kSection, key); }

// A link whose host is followed directly by "?" gains a "/" before it.
std::string withSlashBeforeQuery(const std::string& link) {
  // "host?x=1" splits into "host" and "x=1" and comes back as "host/?x=1". Any later "?" is
  // restored by the join, and a link without one is returned unchanged.
  auto parts = platform::splitText(link, "?");
  if (parts.size() < 2 || parts.front().ends_with("/")) return link;
  parts.front() += "/";
  return platform::joinText(parts, "?");
}

}  // namespace

std::shared_ptr<YVBitLyRequest> YVBitLyRequest::initWithURLString(const std::string& longLink) {
  // The constructor is private, so make_shared cannot reach it and plain new is used.
  std::shared_ptr<YVBitLyRequest> request(new YVBitLyRequest(longLink));
  request->addToHeap();
  return request;
}

std::shared_ptr<YVBitLyRequest> YVBitLyRequest::requestWithURLString(const std::string& longLink) {
  return initWithURLString(longLink);
}

YVBitLyRequest::YVBitLyRequest(std::string longLink)
    : YVJSONRPCRequest(nullptr, YVPlayerRef(), false), m_urlString(std::move(longLink)) {}

bool YVBitLyRequest::isConfigured() { return setting("host") && setting("login") && setting("api_key"); }

void YVBitLyRequest::setTarget(ShortLinkAction action, YVErrorAction errorAction) {
  // The base gets an empty success action because this class reports two strings through its own.
  // The target is replaced only when the action has one, so an error action given alone keeps what
  // the base set.
  YVJSONRPCRequest::setTarget({}, std::move(errorAction));
  if (action.target()) m_target = action.target();
  m_shortLinkAction = std::move(action);
}

// The base does not know m_shortLinkAction, so it has to be cleared here as well.
void YVBitLyRequest::forgetTarget() {
  YVJSONRPCRequest::forgetTarget();
  m_shortLinkAction = {};
}

std::optional<std::string> YVBitLyRequest::_createShortyURL(const std::string& longLink) {
  const auto host = setting("host");
  const auto login = setting("login");
  const auto key = setting("api_key");
  if (!host || !login || !key) return std::nullopt;
  const std::string scheme = setting("scheme").value_or("https");
  // Encoding keeps an "&" or "=" inside the long link from being read as a parameter of this
  // request. The slash is added first, while the "?" can still be found.
  return scheme + "://" + *host + "/v3/shorten/?login=" + net::percentEncode(*login) +
         "&apiKey=" + net::percentEncode(*key) + "&longUrl=" + net::percentEncode(withSlashBeforeQuery(longLink)) +
         "&format=json";
}

std::optional<net::HttpRequest> YVBitLyRequest::constructRequest() {
  const auto address = _createShortyURL(m_urlString);
  if (!address) return std::nullopt;
  net::HttpRequest request;
  request.url = net::URL::parse(*address);
  request.method = "GET";
  return request;
}

void YVBitLyRequest::call() {
  if (isConfigured()) {
    YVJSONRPCRequest::call();
    return;
  }
  // Keeps the object alive to the end of the function, whatever the error action or collect() lets
  // go of.
  auto self = shared_from_this();
  cleanup();
  cancelled = false;
  reportError(kNotConfigured, this);
  collect();
}

void YVBitLyRequest::reportUnexpected(const std::string& body) {
  reportError("[BIT.LY] Unexpected response '" + platform::sanitizedUtf8(body) + "'.", this);
}

// The checks run in order: a reply that is no object, then a non-null "error", then the short
// link. An "error" of null counts as no error, and a missing "data", a missing "url" and an empty
// "url" all end as unexpected.
void YVBitLyRequest::evaluateReply(const std::string& body) {
  auto self = shared_from_this();
  const Value reply = parseJson(body);
  if (!reply.is_object()) {
    reportUnexpected(body);
  } else if (const auto error = reply.find("error"); error != reply.end() && !error->is_null()) {
    reportError("[ERR]", this);
  } else if (!cancelled) {
    const Value* data = dictionaryForKey(reply, "data");
    const std::string shortLink = data ? stringForKey(*data, "url").value_or("") : std::string();
    if (!shortLink.empty()) {
      m_shortLinkAction(shortLink, m_urlString);
    } else {
      reportUnexpected(body);
    }
  }
  collect();
}

}  // namespace yarvo
