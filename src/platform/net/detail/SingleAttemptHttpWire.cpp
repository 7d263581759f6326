// The single-attempt wire: HTTP/1.1 spoken on a connection of its own.
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#ifndef QT_NO_SSL
#include <QSslSocket>
#endif

#include <algorithm>

#include "platform/foundation/MainThread.h"
#include "platform/foundation/Text.h"
#include "platform/net/ChunkedBodyDecoder.h"
#include "platform/net/HttpResponseHead.h"
#include "platform/net/UrlAccess.h"
#include "platform/net/detail/HttpWire.h"
#include "platform/net/detail/HttpWireFailure.h"

namespace yarvo::platform::net::detail {

namespace {

// Fields the wire writes itself; the caller's own are left out.
bool isFramingField(const std::string& name) {
  const std::string lower = toLowerAscii(name);
  return lower == "host" || lower == "content-length" || lower == "connection" || lower == "transfer-encoding";
}

std::string hostField(const URL& url) {
  std::string host = url.host();
  if (host.find(':') != std::string::npos) host = "[" + host + "]";
  const int port = url.port();
  const bool defaultPort = port < 0 || (url.scheme() == "http" && port == 80) || (url.scheme() == "https" && port == 443);
  return defaultPort ? host : host + ":" + std::to_string(port);
}

std::string requestBytes(const HttpRequest& request) {
  const QUrl qurl = UrlAccess::qurl(request.url);
  QByteArray target = qurl.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
  if (target.isEmpty()) target = "/";
  std::string out = request.method + " " + std::string(target.constData(), static_cast<size_t>(target.size())) +
                    " HTTP/1.1\r\nHost: " + hostField(request.url) + "\r\n";
  for (const auto& [name, value] : request.headers) {
    if (!isFramingField(name)) out += name + ": " + value + "\r\n";
  }
  if (request.body || request.method == "POST") {
    out += "Content-Length: " + std::to_string(request.body ? request.body->size() : 0) + "\r\n";
  }
  out += "Connection: close\r\n\r\n";
  if (request.body) out += *request.body;
  return out;
}

std::string failureReason(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return kFailureRefused;
    case QAbstractSocket::RemoteHostClosedError: return kFailureClosed;
    case QAbstractSocket::HostNotFoundError: return kFailureHostNotFound;
    case QAbstractSocket::SocketTimeoutError: return kFailureTimedOut;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError: return kFailureSecure;
    default: return "network error " + std::to_string(static_cast<int>(error));
  }
}

class SingleAttemptHttpWire final : public HttpWire {
 public:
  SingleAttemptHttpWire(const HttpRequest& request, HttpWireEvents events)
      : m_events(std::move(events)), m_out(requestBytes(request)), m_expectsBody(request.method != "HEAD") {
    ensureCoreApplication();
    const std::weak_ptr<char> alive = m_life;
    m_timer.setSingleShot(true);
    m_timer.setInterval(static_cast<int>(std::max(0.0, request.timeoutSeconds) * 1000));
    QObject::connect(&m_timer, &QTimer::timeout, [this, alive] {
      if (!alive.expired()) fail(kFailureTimedOut);
    });

    const bool secure = request.url.scheme() == "https";
#ifndef QT_NO_SSL
    QTcpSocket* socket = secure ? new QSslSocket : new QTcpSocket;
#else
    QTcpSocket* socket = new QTcpSocket;
#endif
    m_socket = socket;
    socket->setProxy(QNetworkProxy::NoProxy);  // servers are reached directly
    const auto writeRequest = [this, alive] {
      if (alive.expired()) return;
      m_timer.start();
      m_socket->write(m_out.data(), static_cast<qint64>(m_out.size()));
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, alive] {
      if (!alive.expired()) m_timer.start();
    });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, alive] {
      if (!alive.expired()) onReadable();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, alive] {
      if (!alive.expired()) onClosed();
    });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [this, alive](QAbstractSocket::SocketError error) {
      if (alive.expired()) return;
      if (error == QAbstractSocket::RemoteHostClosedError) {
        onClosed();
      } else {
        fail(failureReason(error));
      }
    });
    m_timer.start();
    const QString host = QString::fromStdString(request.url.host());
    const auto port = static_cast<quint16>(request.url.effectivePort());
    if (secure) {
#ifndef QT_NO_SSL
      auto* ssl = static_cast<QSslSocket*>(socket);
      QObject::connect(ssl, &QSslSocket::encrypted, ssl, writeRequest);
      ssl->connectToHostEncrypted(host, port);
#else
      // Reported from the loop, like every other outcome.
      QTimer::singleShot(0, socket, [this, alive] {
        if (!alive.expired()) fail(kFailureSecure);
      });
#endif
    } else {
      QObject::connect(socket, &QTcpSocket::connected, socket, writeRequest);
      socket->connectToHost(host, port);
    }
  }

  ~SingleAttemptHttpWire() override {
    m_life.reset();
    dropSocket();
  }

 private:
  enum class Framing { Length, Chunked, UntilClose };

  void dropSocket() {
    m_timer.stop();
    if (!m_socket) return;
    QTcpSocket* socket = m_socket;
    m_socket = nullptr;
    QObject::disconnect(socket, nullptr, nullptr, nullptr);
    socket->abort();
    socket->deleteLater();
  }

  void fail(const std::string& reason) {
    if (m_done) return;
    m_done = true;
    dropSocket();
    call(m_events.fail)(reason);
  }

  void finish() {
    if (m_done) return;
    m_done = true;
    dropSocket();
    call(m_events.end)();
  }

  // Answers whether the wire is still reading afterwards.
  bool deliverData(std::string_view bytes) {
    if (bytes.empty()) return true;
    const std::weak_ptr<char> alive = m_life;
    call(m_events.data)(bytes);
    return !alive.expired() && !m_done;
  }

  void onReadable() {
    if (m_done || !m_socket) return;
    m_timer.start();
    const QByteArray bytes = m_socket->readAll();
    m_in.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    process();
  }

  // Reads the head (skipping interim 1xx responses), then the body.
  void process() {
    while (!m_headRead) {
      const auto state = m_head.parse(m_in);
      if (state == HttpResponseHead::State::Incomplete) return;
      if (state == HttpResponseHead::State::Rejected) {
        fail(kFailureNoReply);
        return;
      }
      m_in.erase(0, m_head.length());
      const int status = m_head.statusCode();
      if (status >= 100 && status < 200 && status != 101) {
        m_head.reset();
        continue;
      }
      m_headRead = true;
      const std::weak_ptr<char> alive = m_life;
      call(m_events.head)(status, m_head.headers());
      if (alive.expired() || m_done) return;
      if (!m_expectsBody || !m_head.hasBody()) {
        finish();
        return;
      }
      if (m_head.isChunked()) {
        m_framing = Framing::Chunked;
      } else if (const auto length = m_head.contentLength()) {
        m_framing = Framing::Length;
        m_remaining = *length;
      } else {
        m_framing = Framing::UntilClose;
      }
    }
    switch (m_framing) {
      case Framing::Length: {
        const size_t take = static_cast<size_t>(std::min<uint64_t>(m_remaining, m_in.size()));
        const std::string piece = m_in.substr(0, take);
        m_in.clear();  // bytes past the declared length are not part of the reply
        m_remaining -= take;
        if (!deliverData(piece)) return;
        if (m_remaining == 0) finish();
        return;
      }
      case Framing::Chunked: {
        std::string body;
        const auto state = m_chunks.feed(m_in, body);
        m_in.clear();
        if (!deliverData(body)) return;
        if (state == ChunkedBodyDecoder::State::Done) {
          finish();
        } else if (state == ChunkedBodyDecoder::State::Rejected) {
          fail(kFailureNoReply);
        }
        return;
      }
      case Framing::UntilClose: {
        const std::string piece = std::move(m_in);
        m_in.clear();
        deliverData(piece);
        return;
      }
    }
  }

  void onClosed() {
    if (m_done || !m_socket) return;
    // What arrived with the close is still read.
    const QByteArray rest = m_socket->readAll();
    if (!rest.isEmpty()) {
      m_in.append(rest.constData(), static_cast<size_t>(rest.size()));
      const std::weak_ptr<char> alive = m_life;
      process();
      if (alive.expired() || m_done) return;
    }
    if (m_headRead && m_framing == Framing::UntilClose) {
      finish();
    } else {
      fail(kFailureClosed);
    }
  }

  HttpWireEvents m_events;
  std::string m_out;
  bool m_expectsBody;
  QTimer m_timer;
  QTcpSocket* m_socket = nullptr;  // owned; deleted later, as it may be dropped inside its own signal
  std::string m_in;
  HttpResponseHead m_head;
  bool m_headRead = false;
  Framing m_framing = Framing::UntilClose;
  uint64_t m_remaining = 0;
  ChunkedBodyDecoder m_chunks;
  bool m_done = false;
  std::shared_ptr<char> m_life = std::make_shared<char>(0);
};

}  // namespace

std::unique_ptr<HttpWire> HttpWire::singleAttempt(const HttpRequest& request, HttpWireEvents events) {
  return std::make_unique<SingleAttemptHttpWire>(request, std::move(events));
}

}  // namespace yarvo::platform::net::detail
