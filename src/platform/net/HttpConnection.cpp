#include "platform/net/HttpConnection.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <cstdlib>
#include <map>
#include <vector>

#include "platform/foundation/MainThread.h"
#include "platform/foundation/Text.h"
#include "platform/net/BasicAuth.h"
#include "platform/net/HttpCredentialStorage.h"
#include "platform/net/UrlAccess.h"

namespace yarvo::platform::net {

bool HttpConnectionDelegate::connectionWillRedirect(HttpConnection&, const URL&) { return true; }

void HttpConnectionDelegate::connectionDidReceiveChallenge(HttpConnection&,
                                                           const std::shared_ptr<AuthChallenge>& challenge) {
  challenge->continueWithoutCredential();
}

namespace {

constexpr int kMaxRedirects = 16;
// Bodies of redirect and 401 replies are kept only to deliver them when the
// redirect is refused or the challenge declined; beyond this they are cut.
constexpr size_t kMaxInterceptedBody = 1 << 20;

QNetworkAccessManager*& managerSlot() {
  static QNetworkAccessManager* s_manager = nullptr;
  return s_manager;
}

QNetworkAccessManager& manager() {
  QNetworkAccessManager*& slot = managerSlot();
  if (!slot) {
    ensureCoreApplication();
    slot = new QNetworkAccessManager();
    slot->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // The manager runs a worker thread of its own; it must stop before the
    // process's statics go, and the application object is never destroyed.
    std::atexit([] {
      delete managerSlot();
      managerSlot() = nullptr;
    });
  }
  return *slot;
}

QByteArray bytesOf(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

std::string textOf(const QByteArray& bytes) { return std::string(bytes.constData(), static_cast<size_t>(bytes.size())); }

bool isRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The realm of a Basic challenge among the WWW-Authenticate values; nothing
// when the server offers no Basic authentication.
std::optional<std::string> basicRealm(const HttpHeaders& headers) {
  for (const auto& [name, value] : headers) {
    if (toLowerAscii(name) != "www-authenticate") continue;
    const std::string lower = toLowerAscii(value);
    if (lower.rfind("basic", 0) != 0) continue;
    const size_t at = lower.find("realm=");
    if (at == std::string::npos) return std::string();
    size_t begin = at + 6;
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

// A fixed text per failure: the platform's own error texts may carry the
// URL, user info included.
std::string failureReason(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError: return "connection refused";
    case QNetworkReply::RemoteHostClosedError: return "closed by the server";
    case QNetworkReply::HostNotFoundError: return "host not found";
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: return "timed out";
    case QNetworkReply::SslHandshakeFailedError: return "secure connection failed";
    case QNetworkReply::NoError: return "no HTTP reply";
    default: return "network error " + std::to_string(static_cast<int>(error));
  }
}

}  // namespace

struct HttpConnection::Impl : std::enable_shared_from_this<Impl> {
  HttpConnection* owner = nullptr;
  HttpConnectionDelegate* delegate = nullptr;
  HttpRequest request;  // method and body follow redirects

  QPointer<QNetworkReply> reply;
  int redirects = 0;
  bool intercepting = false;  // this reply is a redirect or a challenge
  bool responseDelivered = false;
  std::string interceptedBody;
  HttpResponse head;

  // The credential answered to a challenge and the space it belongs to; it
  // is sent only to URLs of that space.
  std::optional<HttpCredential> credential;
  ProtectionSpace credentialSpace;
  bool credentialSent = false;
  std::map<std::string, int> challengesBySpace;
  std::vector<HttpCredential> refused;

  bool ended() const { return delegate == nullptr; }

  void detach() {
    delegate = nullptr;
    owner = nullptr;
    dropReply();
  }

  void dropReply() {
    if (!reply) return;
    QNetworkReply* r = reply.data();
    reply = nullptr;
    QObject::disconnect(r, nullptr, nullptr, nullptr);
    r->abort();
    r->deleteLater();
  }

  void issue() {
    QNetworkRequest req(UrlAccess::qurl(request.url));
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setTransferTimeout(static_cast<int>(request.timeoutSeconds * 1000));
    for (const auto& [name, value] : request.headers) req.setRawHeader(bytesOf(name), bytesOf(value));
    // A credential that can't be written as a Basic value is not sent.
    const auto authorization =
        credential && credentialSpace.coversHostOf(request.url)
            ? BasicAuth::authorizationValue(credential->user, credential->password)
            : std::nullopt;
    credentialSent = authorization.has_value();
    if (credentialSent) req.setRawHeader("Authorization", bytesOf(*authorization));
    if (request.body && !headerValue(request.headers, "Content-Type")) {
      req.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    }

    intercepting = false;
    interceptedBody.clear();
    const QByteArray method = bytesOf(request.method);
    // HEAD goes by its own call: as a custom verb the answer would be read
    // as if a body of the stated length followed.
    QNetworkReply* r = request.body        ? manager().sendCustomRequest(req, method, bytesOf(*request.body))
                       : method == "HEAD" ? manager().head(req)
                                          : manager().sendCustomRequest(req, method);
    reply = r;
    std::weak_ptr<Impl> weak = weak_from_this();
    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [weak, r] {
      if (auto self = weak.lock(); self && self->reply == r) self->onMetaData();
    });
    QObject::connect(r, &QNetworkReply::readyRead, r, [weak, r] {
      if (auto self = weak.lock(); self && self->reply == r) self->onReadyRead();
    });
    QObject::connect(r, &QNetworkReply::finished, r, [weak, r] {
      if (auto self = weak.lock(); self && self->reply == r) self->onFinished();
    });
  }

  void readHead() {
    head = HttpResponse();
    head.url = request.url;
    head.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto& [name, value] : reply->rawHeaderPairs()) head.headers.emplace_back(textOf(name), textOf(value));
  }

  bool isIntercepted() const {
    if (isRedirectStatus(head.statusCode) && head.header("Location")) return true;
    return head.statusCode == 401 && basicRealm(head.headers).has_value();
  }

  void onMetaData() {
    if (responseDelivered || intercepting) return;
    readHead();
    if (head.statusCode == 0) return;
    if (isIntercepted()) {
      intercepting = true;
      return;
    }
    deliverResponse();
  }

  void deliverResponse() {
    responseDelivered = true;
    const bool accepted = head.statusCode != 401;
    if (accepted && credentialSent && credential &&
        credential->persistence == HttpCredential::Persistence::Permanent) {
      HttpCredentialStorage::setDefaultCredential(*credential, credentialSpace);
    }
    delegate->connectionDidReceiveResponse(*owner, head);
  }

  void onReadyRead() {
    if (!reply) return;
    const QByteArray data = reply->readAll();
    if (data.isEmpty()) return;
    if (intercepting) {
      if (interceptedBody.size() < kMaxInterceptedBody) interceptedBody.append(data.constData(), data.size());
      return;
    }
    if (!responseDelivered) return;
    delegate->connectionDidReceiveData(*owner, std::string_view(data.constData(), data.size()));
  }

  void fail(const std::string& reason) {
    dropReply();
    HttpConnectionDelegate* d = delegate;
    HttpConnection* o = owner;
    delegate = nullptr;
    d->connectionDidFail(*o, reason);
  }

  void finish() {
    HttpConnectionDelegate* d = delegate;
    HttpConnection* o = owner;
    delegate = nullptr;
    d->connectionDidFinishLoading(*o);
  }

  void onFinished() {
    const QNetworkReply::NetworkError error = reply->error();
    const bool hasStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // Errors below 200 are transport failures (refused, closed, timed out,
    // proxy); the others are HTTP statuses, which are responses.
    if (!hasStatus || (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)) {
      fail(failureReason(error));
      return;
    }
    if (!responseDelivered && !intercepting) {
      readHead();
      if (isIntercepted()) intercepting = true;
    }
    if (intercepting) {
      onReadyRead();
      dropReply();
      if (isRedirectStatus(head.statusCode)) {
        redirect();
      } else {
        challenge();
      }
      return;
    }
    if (!responseDelivered) {
      deliverResponse();
      if (ended()) return;
    }
    onReadyRead();
    if (ended()) return;
    dropReply();
    finish();
  }

  // Delivers an intercepted redirect or 401 reply as the response.
  void deliverIntercepted() {
    intercepting = false;
    deliverResponse();
    if (ended()) return;
    if (!interceptedBody.empty()) {
      const std::string body = std::move(interceptedBody);
      delegate->connectionDidReceiveData(*owner, body);
      if (ended()) return;
    }
    finish();
  }

  void redirect() {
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
      if (!ended()) deliverIntercepted();
      return;
    }
    if (ended()) return;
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
    if (credentialSent && credential) refused.push_back(*credential);
    ProtectionSpace space{request.url.host(), request.url.effectivePort(), request.url.scheme(),
                          basicRealm(head.headers).value_or(""), "Basic"};
    const std::string key = space.scheme + "://" + toLowerAscii(space.host) + ":" + std::to_string(space.port) +
                            " " + space.realm;
    const int previous = challengesBySpace[key]++;
    std::optional<HttpCredential> proposed = HttpCredentialStorage::defaultCredential(space);
    for (const auto& r : refused) {
      if (proposed && r.sameSecret(*proposed)) proposed.reset();
    }
    std::weak_ptr<Impl> weak = weak_from_this();
    auto challenge = std::make_shared<AuthChallenge>(
        space, previous, std::move(proposed),
        [weak, space](AuthChallenge::Answer answer, const HttpCredential* given) {
          auto self = weak.lock();
          if (!self || self->ended()) return;
          switch (answer) {
            case AuthChallenge::Answer::UseCredential:
              self->credential = *given;
              self->credentialSpace = space;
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
  impl->request = std::move(request);
  std::unique_ptr<HttpConnection> connection(new HttpConnection(impl));
  impl->owner = connection.get();
  impl->issue();
  return connection;
}

HttpConnection::HttpConnection(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}

HttpConnection::~HttpConnection() { m_impl->detach(); }

void HttpConnection::cancel() { m_impl->detach(); }

URL HttpConnection::currentURL() const { return m_impl->request.url; }

}  // namespace yarvo::platform::net
