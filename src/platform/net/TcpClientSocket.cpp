#include "platform/net/TcpClientSocket.h"

#include <QTcpSocket>

#include <deque>
#include <utility>

#include "platform/foundation/MainThread.h"

namespace yarvo::platform::net {

// Owns the Qt socket. Signal handlers hold the Impl weakly, and every
// callback is made through a copy of the callbacks, so a callback that
// destroys the owner leaves nothing dangling: the Qt socket is deleted later
// by the loop, never inside its own signal.
class TcpClientSocket::Impl : public std::enable_shared_from_this<Impl> {
 public:
  ~Impl() { dropSocket(); }

  bool connectTo(const std::string& host, uint16_t port, std::string* error) {
    if (host.empty() || port == 0) {
      if (error) *error = "No host or port to connect to.";
      return false;
    }
    if (m_socket) {
      if (error) *error = "Attempting to connect while connected or accepting connections.";
      return false;
    }
    m_socket = new QTcpSocket();
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    std::weak_ptr<Impl> weak = weak_from_this();
    QObject::connect(m_socket, &QTcpSocket::connected, m_socket, [weak] {
      if (auto self = weak.lock()) self->onConnected();
    });
    QObject::connect(m_socket, &QTcpSocket::readyRead, m_socket, [weak] {
      if (auto self = weak.lock()) self->onReadyRead();
    });
    QObject::connect(m_socket, &QTcpSocket::bytesWritten, m_socket, [weak](qint64 n) {
      if (auto self = weak.lock()) self->onBytesWritten(n);
    });
    QObject::connect(m_socket, &QTcpSocket::errorOccurred, m_socket, [weak](QAbstractSocket::SocketError) {
      if (auto self = weak.lock()) self->onClosed(true);
    });
    QObject::connect(m_socket, &QTcpSocket::disconnected, m_socket, [weak] {
      if (auto self = weak.lock()) self->onClosed(false);
    });
    m_closeReported = false;
    m_connected = false;
    m_socket->connectToHost(QString::fromStdString(host), port);
    return true;
  }

  void read(size_t length, long tag) {
    m_reads.push_back({length, tag});
    // Bytes already buffered may satisfy it; serve from the loop so that the
    // caller's own state is settled before the callback comes.
    std::weak_ptr<Impl> weak = weak_from_this();
    performOnMain([weak] {
      if (auto self = weak.lock()) self->serveReads();
    });
  }

  void write(std::string bytes, long tag) {
    if (bytes.empty()) {
      m_writes.push_back({0, tag});
      if (m_connected) finishWrites();
      return;
    }
    m_writes.push_back({bytes.size(), tag});
    if (m_connected) {
      m_socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    } else {
      m_pendingOut += bytes;
    }
  }

  void close() {
    if (!m_socket) return;
    m_socket->disconnectFromHost();
  }

  void dropSocket() {
    if (!m_socket) return;
    QObject::disconnect(m_socket, nullptr, nullptr, nullptr);
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
    m_connected = false;
  }

  Callbacks callbacks;
  bool m_connected = false;

 private:
  struct ReadRequest {
    size_t length;
    long tag;
  };
  struct WriteRecord {
    size_t remaining;
    long tag;
  };

  void onConnected() {
    m_connected = true;
    if (!m_pendingOut.empty()) {
      m_socket->write(m_pendingOut.data(), static_cast<qint64>(m_pendingOut.size()));
      m_pendingOut.clear();
    }
    auto keep = shared_from_this();
    if (auto cb = callbacks.didConnect) cb();
    finishWrites();
  }

  void onReadyRead() {
    if (!m_socket) return;
    const QByteArray data = m_socket->readAll();
    m_in.append(data.constData(), static_cast<size_t>(data.size()));
    serveReads();
  }

  void serveReads() {
    auto keep = shared_from_this();
    while (!m_reads.empty() && m_in.size() >= m_reads.front().length) {
      const ReadRequest request = m_reads.front();
      m_reads.pop_front();
      std::string chunk = m_in.substr(0, request.length);
      m_in.erase(0, request.length);
      if (auto cb = callbacks.didRead) cb(chunk, request.tag);
    }
  }

  void onBytesWritten(qint64 n) {
    size_t left = static_cast<size_t>(n);
    for (auto& record : m_writes) {
      if (left == 0) break;
      const size_t take = std::min(left, record.remaining);
      record.remaining -= take;
      left -= take;
    }
    finishWrites();
  }

  void finishWrites() {
    auto keep = shared_from_this();
    while (!m_writes.empty() && m_writes.front().remaining == 0) {
      const long tag = m_writes.front().tag;
      m_writes.pop_front();
      if (auto cb = callbacks.didWrite) cb(tag);
    }
  }

  void onClosed(bool withError) {
    if (m_closeReported || !m_socket) return;
    m_closeReported = true;
    const std::string reason =
        withError && m_socket->error() != QAbstractSocket::RemoteHostClosedError
            ? m_socket->errorString().toStdString()
            : std::string();
    auto keep = shared_from_this();
    // Deliver what arrived before the close first.
    onReadyRead();
    Callbacks copy = callbacks;
    dropSocket();
    m_reads.clear();
    m_writes.clear();
    m_pendingOut.clear();
    m_in.clear();
    if (copy.willDisconnect) copy.willDisconnect(reason);
    if (copy.didDisconnect) copy.didDisconnect();
  }

  QTcpSocket* m_socket = nullptr;
  bool m_closeReported = false;
  std::string m_in;
  std::string m_pendingOut;
  std::deque<ReadRequest> m_reads;
  std::deque<WriteRecord> m_writes;
};

TcpClientSocket::TcpClientSocket() : m_impl(std::make_shared<Impl>()) {}

TcpClientSocket::~TcpClientSocket() {
  m_impl->callbacks = {};
  m_impl->dropSocket();
}

void TcpClientSocket::setCallbacks(Callbacks callbacks) { m_impl->callbacks = std::move(callbacks); }

void TcpClientSocket::detach() { m_impl->callbacks = {}; }

bool TcpClientSocket::connectToHost(const std::string& host, uint16_t port, std::string* error) {
  return m_impl->connectTo(host, port, error);
}

void TcpClientSocket::readDataToLength(size_t length, long tag) { m_impl->read(length, tag); }

void TcpClientSocket::writeData(std::string bytes, long tag) { m_impl->write(std::move(bytes), tag); }

void TcpClientSocket::disconnect() { m_impl->close(); }

bool TcpClientSocket::isConnected() const { return m_impl->m_connected; }

}  // namespace yarvo::platform::net
