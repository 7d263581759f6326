/*
 * Runs one HTTP exchange as a chain of legs and shows the delegate only the reply that ends it.
 * Each leg opens a wire whose events come back as head, data and end. The head decides whether the
 * reply is passed on as it arrives or held back as a redirect or Basic challenge; a held reply is
 * acted on only at its end, by starting another leg, delivering it after all, or failing. The
 * request and credential carry over between legs, and clearing the delegate pointer is what ends
 * the exchange.
 */
#include "platform/net/HttpConnection.h"

#include <map>
#include <optional>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/net/BasicAuth.h"
#include "platform/net/HttpCredentialStorage.h"
#include "platform/net/detail/HttpWire.h"

namespace yarvo::platform::net {

bool HttpConnectionDelegate::connectionWillRedirect(HttpConnection&, const URL&) { return true; }

void HttpConnectionDelegate::connectionDidReceiveChallenge(HttpConnection&,
                                                           const std::shared_ptr<AuthChallenge>& challenge) {
  // Answering at once makes the connection deliver the 401 reply it held back, so a delegate
  // without this override sees an ordinary response.
  challenge->continueWithoutCredential();
}

namespace {

// Counted over the whole connection, answered challenges included: the 16th redirect is still
// followed, the 17th fails the exchange.
constexpr int kMaxRedirects = 16;
// Bodies of redirect and 401 replies are kept only to deliver them when the
// redirect is refused or the challenge declined; beyond this they are cut.
constexpr size_t kMaxInterceptedBody = 1 << 20;

bool isRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Methods whose repetition does what one request does (RFC 9110): only
// these may go through connections that repeat a request by themselves.
bool isIdempotent(const std::string& method) {
  for (const char* m : {"GET", "HEAD", "OPTIONS", "TRACE", "PUT", "DELETE"}) {
    if (method == m) return true;
  }
  return false;
}

// The realm of a Basic challenge among the WWW-Authenticate values; nothing
// when the server offers no Basic authentication.
std::optional<std::string> basicRealm(const HttpHeaders& headers) {
  for (const auto& [name, value] : headers) {
    if (toLowerAscii(name) != "www-authenticate") continue;
    const std::string lower = toLowerAscii(value);
    if (lower.rfind("basic", 0) != 0) continue;
    const size_t at = lower.find("realm=");
    // A Basic offer without a realm gives an empty string, not nothing, so it still counts as a
    // challenge.
    if (at == std::string::npos) return std::string();
    size_t begin = at + 6;
    // The position was found in the lower-cased copy but the realm is cut from the original,
    // keeping its case. For Basic realm="Files", "realm=" is found at 6, the quote stands at 12,
    // and the text from 13 up to the quote at 18 is Files. An unquoted realm ends at the first
    // comma or blank.
    if (begin < value.size() && value[begin] == '"') {
      ++begin;
      const size_t end = value.find('"', begin);
      return value.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    }
    const size_t end = value.find_first_of(", ", begin);
    return value.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
  }
  return std::nullopt;
}

}  // namespace

// The exchange over its legs: each leg is one wire; a redirect or an
// answered challenge starts the next.
struct HttpConnection::Impl : std::enable_shared_from_this<Impl> {
  HttpConnection* owner = nullptr;
  // Null once the exchange has ended, which is what ended() tests. It is cleared before the final
  // callback, so nothing can be delivered after it.
  HttpConnectionDelegate* delegate = nullptr;
  HttpRequest request;  // method and body follow redirects

  std::unique_ptr<detail::HttpWire> wire;
  int redirects = 0;
  bool intercepting = false;  // this leg's reply is a redirect or a challenge
  bool responseDelivered = false;
  std::string interceptedBody;
  HttpResponse head;

  // The credential answered to a challenge and the space it belongs to; it
  // is sent only to URLs of that space.
  std::optional<HttpCredential> credential;
  ProtectionSpace credentialSpace;
  bool credentialSent = false;
  // The credential came with the request (the caller keeps it) rather than
  // answering a challenge.
  bool credentialFromRequest = false;
  std::map<std::string, int> challengesBySpace;
  std::vector<HttpCredential> refused;

  bool ended() const { return delegate == nullptr; }

  void detach() {
    delegate = nullptr;
    owner = nullptr;
    wire.reset();
  }

  // Starts a leg for the current request. The headers added here go into a copy, so a later leg to
  // another host does not inherit an Authorization value written for this one.
  void issue() {
    HttpRequest leg = request;
    // A credential that can't be written as a Basic value is not sent.
    const auto authorization =
        credential && credentialSpace.coversHostOf(request.url)
            ? BasicAuth::authorizationValue(credential->user, credential->password)
            : std::nullopt;
    credentialSent = authorization.has_value();
    if (credentialSent) {
      // Any Authorization header the caller set is removed first, whatever its case, so that the
      // request carries one value and not two.
      std::erase_if(leg.headers, [](const auto& h) { return toLowerAscii(h.first) == "authorization"; });
      leg.headers.emplace_back("Authorization", *authorization);
    }
    if (leg.body && !headerValue(leg.headers, "Content-Type")) {
      leg.headers.emplace_back("Content-Type", "application/octet-stream");
    }

    intercepting = false;
    interceptedBody.clear();
    // The wire belongs to this object and holds these callbacks, so a strong pointer in them would
    // form a cycle. Locking gives a strong pointer for the length of the call, which keeps this
    // object alive when the delegate destroys the connection from inside a callback.
    std::weak_ptr<Impl> weak = weak_from_this();
    detail::HttpWireEvents events;
    events.head = [weak](int status, const HttpHeaders& headers) {
      if (auto self = weak.lock(); self && !self->ended()) self->onHead(status, headers);
    };
    events.data = [weak](std::string_view bytes) {
      if (auto self = weak.lock(); self && !self->ended()) self->onData(bytes);
    };
    events.end = [weak] {
      if (auto self = weak.lock(); self && !self->ended()) self->onEnd();
    };
    events.fail = [weak](const std::string& reason) {
      if (auto self = weak.lock(); self && !self->ended()) self->fail(reason);
    };
    wire.reset();
    // A POST, for example, goes out on a single attempt, since repeating it could carry out its
    // effect twice.
    wire = isIdempotent(leg.method) ? detail::HttpWire::pooled(leg, std::move(events))
                                    : detail::HttpWire::singleAttempt(leg, std::move(events));
  }

  bool isIntercepted() const {
    // A redirect status without a Location header is an ordinary response. Because of this test,
    // redirect() can read Location without checking it again.
    if (isRedirectStatus(head.statusCode) && head.header("Location")) return true;
    return head.statusCode == 401 && basicRealm(head.headers).has_value();
  }

  void onHead(int status, const HttpHeaders& headers) {
    head = HttpResponse();
    head.url = request.url;
    head.statusCode = status;
    head.headers = headers;
    if (isIntercepted()) {
      intercepting = true;
      return;
    }
    deliverResponse();
  }

  void deliverResponse() {
    responseDelivered = true;
    // Any status but 401 counts as acceptance, even a 404 or 500. The credential is stored before
    // the delegate is called, since that call may end the exchange. One that came with the request
    // is left to its caller.
    const bool accepted = head.statusCode != 401;
    if (accepted && credentialSent && credential && !credentialFromRequest &&
        credential->persistence == HttpCredential::Persistence::Permanent) {
      HttpCredentialStorage::setDefaultCredential(*credential, credentialSpace);
    }
    delegate->connectionDidReceiveResponse(*owner, head);
  }

  void onData(std::string_view data) {
    if (intercepting) {
      if (interceptedBody.size() < kMaxInterceptedBody) interceptedBody.append(data);
      return;
    }
    if (!responseDelivered) return;
    delegate->connectionDidReceiveData(*owner, data);
  }

  void fail(const std::string& reason) {
    wire.reset();
    // Both pointers are copied because the callback may destroy the connection, which clears the
    // members through detach().
    HttpConnectionDelegate* d = delegate;
    HttpConnection* o = owner;
    delegate = nullptr;
    d->connectionDidFail(*o, reason);
  }

  void onEnd() {
    wire.reset();
    if (intercepting) {
      // Only redirects and challenges are intercepted, so a status that is no redirect is a 401
      // with a Basic offer here.
      if (isRedirectStatus(head.statusCode)) {
        redirect();
      } else {
        challenge();
      }
      return;
    }
    HttpConnectionDelegate* d = delegate;
    HttpConnection* o = owner;
    delegate = nullptr;
    d->connectionDidFinishLoading(*o);
  }

  // Delivers an intercepted redirect or 401 reply as the response.
  void deliverIntercepted() {
    intercepting = false;
    deliverResponse();
    // Each callback may cancel or destroy the connection, leaving delegate and owner null, so the
    // end is tested again before either is used.
    if (ended()) return;
    if (!interceptedBody.empty()) {
      const std::string body = std::move(interceptedBody);
      delegate->connectionDidReceiveData(*owner, body);
      if (ended()) return;
    }
    HttpConnectionDelegate* d = delegate;
    HttpConnection* o = owner;
    delegate = nullptr;
    d->connectionDidFinishLoading(*o);
  }

  void redirect() {
    // Location may be relative; it is resolved against the URL of the leg that answered.
    const URL to = request.url.resolved(*head.header("Location"));
    const std::string scheme = to.scheme();
    if (!to.isValid() || (scheme != "http" && scheme != "https") || to.host().empty()) {
      fail("redirect to an unusable address");
      return;
    }
    if (++redirects > kMaxRedirects) {
      fail("too many redirects");
      return;
    }
    if (!delegate->connectionWillRedirect(*owner, to)) {
      // The delegate may also have cancelled while answering, and then the held reply is not
      // delivered.
      if (!ended()) deliverIntercepted();
      return;
    }
    if (ended()) return;
    // After a 301, 302 or 303 a POST becomes a GET without a body; 307 and 308 repeat it with
    // method and body unchanged.
    const bool keepsMethod = head.statusCode == 307 || head.statusCode == 308;
    if (!keepsMethod && request.method != "GET" && request.method != "HEAD") {
      request.method = "GET";
      request.body.reset();
    }
    // A header the caller set for this host stays with it.
    if (toLowerAscii(to.host()) != toLowerAscii(request.url.host()) || to.effectivePort() != request.url.effectivePort()) {
      std::erase_if(request.headers, [](const auto& h) { return toLowerAscii(h.first) == "authorization"; });
    }
    request.url = to;
    issue();
  }

  void challenge() {
    // Recorded before the stored credential is looked up, so that the one just refused is not
    // proposed again.
    if (credentialSent && credential) refused.push_back(*credential);
    ProtectionSpace space{request.url.host(), request.url.effectivePort(), request.url.scheme(),
                          basicRealm(head.headers).value_or(""), "Basic"};
    const std::string key = space.scheme + "://" + toLowerAscii(space.host) + ":" + std::to_string(space.port) +
                            " " + space.realm;
    // A credential sent and refused is a failure, whether it answered an
    // earlier challenge or went with the first try.
    int previous = challengesBySpace[key]++;
    if (credentialSent && previous == 0) previous = 1;
    std::optional<HttpCredential> proposed = HttpCredentialStorage::defaultCredential(space);
    for (const auto& r : refused) {
      if (proposed && r.sameSecret(*proposed)) proposed.reset();
    }
    std::weak_ptr<Impl> weak = weak_from_this();
    auto challenge = std::make_shared<AuthChallenge>(
        space, previous, std::move(proposed),
        [weak, space](AuthChallenge::Answer answer, const HttpCredential* given) {
          // The challenge may be answered long after this call, so it holds the exchange weakly;
          // an answer arriving after the end does nothing.
          auto self = weak.lock();
          if (!self || self->ended()) return;
          switch (answer) {
            case AuthChallenge::Answer::UseCredential:
              self->credential = *given;
              self->credentialSpace = space;
              self->credentialFromRequest = false;
              self->issue();
              break;
            case AuthChallenge::Answer::ContinueWithoutCredential:
              self->deliverIntercepted();
              break;
            case AuthChallenge::Answer::Cancel:
              self->fail("authentication cancelled");
              break;
          }
        });
    delegate->connectionDidReceiveChallenge(*owner, challenge);
  }
};

std::unique_ptr<HttpConnection> HttpConnection::start(HttpRequest request, HttpConnectionDelegate* delegate) {
  const std::string scheme = request.url.scheme();
  if (!delegate || !request.url.isValid() || (scheme != "http" && scheme != "https") || request.url.host().empty()) {
    return nullptr;
  }
  auto impl = std::make_shared<Impl>();
  impl->delegate = delegate;
  if (request.credential) {
    impl->credential = std::move(request.credential);
    // The realm is unknown before a challenge and stays empty. Sending depends on host and port
    // alone, so this credential goes out with the first request.
    impl->credentialSpace = {request.url.host(), request.url.effectivePort(), request.url.scheme(), "", "Basic"};
    impl->credentialFromRequest = true;
    request.credential.reset();
  }
  impl->request = std::move(request);
  std::unique_ptr<HttpConnection> connection(new HttpConnection(impl));
  // Set before the first leg starts, because callbacks hand the delegate a reference to the owner.
  impl->owner = connection.get();
  impl->issue();
  return connection;
}

HttpConnection::HttpConnection(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}

HttpConnection::~HttpConnection() { m_impl->detach(); }

void HttpConnection::cancel() { m_impl->detach(); }

URL HttpConnection::currentURL() const { return m_impl->request.url; }

}  // namespace yarvo::platform::net
