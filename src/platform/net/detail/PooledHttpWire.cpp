// The pooled wire: one reply of the platform's connection manager.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <cstdlib>

#include "platform/foundation/MainThread.h"
#include "platform/net/UrlAccess.h"
#include "platform/net/detail/HttpWire.h"
#include "platform/net/detail/HttpWireFailure.h"

namespace yarvo::platform::net::detail {

namespace {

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

std::string failureReason(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError: return kFailureRefused;
    case QNetworkReply::RemoteHostClosedError: return kFailureClosed;
    case QNetworkReply::HostNotFoundError: return kFailureHostNotFound;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: return kFailureTimedOut;
    case QNetworkReply::SslHandshakeFailedError: return kFailureSecure;
    case QNetworkReply::NoError: return kFailureNoReply;
    default: return "network error " + std::to_string(static_cast<int>(error));
  }
}

class PooledHttpWire final : public HttpWire {
 public:
  PooledHttpWire(const HttpRequest& request, HttpWireEvents events) : m_events(std::move(events)) {
    QNetworkRequest req(UrlAccess::qurl(request.url));
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setTransferTimeout(static_cast<int>(request.timeoutSeconds * 1000));
    for (const auto& [name, value] : request.headers) req.setRawHeader(bytesOf(name), bytesOf(value));
    const QByteArray method = bytesOf(request.method);
    // HEAD goes by its own call: as a custom verb the answer would be read
    // as if a body of the stated length followed.
    QNetworkReply* r = request.body        ? manager().sendCustomRequest(req, method, bytesOf(*request.body))
                       : method == "HEAD" ? manager().head(req)
                                          : manager().sendCustomRequest(req, method);
    m_reply = r;
    const std::weak_ptr<char> alive = m_life;
    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [this, alive] {
      if (!alive.expired()) onMetaData();
    });
    QObject::connect(r, &QNetworkReply::readyRead, r, [this, alive] {
      if (!alive.expired()) onReadyRead();
    });
    QObject::connect(r, &QNetworkReply::finished, r, [this, alive] {
      if (!alive.expired()) onFinished();
    });
  }

  ~PooledHttpWire() override {
    m_life.reset();
    if (!m_reply) return;
    QNetworkReply* r = m_reply.data();
    QObject::disconnect(r, nullptr, nullptr, nullptr);
    r->abort();
    r->deleteLater();
  }

 private:
  int status() const { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

  // Answers whether the wire still exists afterwards.
  bool deliverHead() {
    m_headDelivered = true;
    HttpHeaders headers;
    for (const auto& [name, value] : m_reply->rawHeaderPairs()) headers.emplace_back(textOf(name), textOf(value));
    const std::weak_ptr<char> alive = m_life;
    call(m_events.head)(status(), headers);
    return !alive.expired();
  }

  void onMetaData() {
    if (m_headDelivered || status() == 0) return;
    deliverHead();
  }

  bool deliverData() {
    const QByteArray data = m_reply->readAll();
    if (data.isEmpty()) return true;
    const std::weak_ptr<char> alive = m_life;
    call(m_events.data)(std::string_view(data.constData(), static_cast<size_t>(data.size())));
    return !alive.expired();
  }

  void onReadyRead() {
    if (!m_headDelivered) {
      if (status() == 0 || !deliverHead()) return;
    }
    deliverData();
  }

  void onFinished() {
    const QNetworkReply::NetworkError error = m_reply->error();
    const bool hasStatus = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // Errors below 200 are transport failures (refused, closed, timed out,
    // proxy); the others are HTTP statuses, which are responses.
    if (!hasStatus || (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)) {
      call(m_events.fail)(failureReason(error));
      return;
    }
    if (!m_headDelivered && !deliverHead()) return;
    if (!deliverData()) return;
    call(m_events.end)();
  }

  HttpWireEvents m_events;
  QPointer<QNetworkReply> m_reply;
  bool m_headDelivered = false;
  std::shared_ptr<char> m_life = std::make_shared<char>(0);
};

}  // namespace

std::unique_ptr<HttpWire> HttpWire::pooled(const HttpRequest& request, HttpWireEvents events) {
  return std::make_unique<PooledHttpWire>(request, std::move(events));
}

}  // namespace yarvo::platform::net::detail
