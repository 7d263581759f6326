/*
 * Wraps a QTcpSocket as a byte stream that reports through one action, each event carrying the id
 * of its connection. open() drops the previous connection, takes the next id and wires the
 * signals; Opened and Writable follow on success, Readable as data comes, and Error or Ended is
 * the last event. Since the action may close, reopen or destroy the stream, signal handlers check
 * isStale() first and touch no member after a delivery that may have ended it.
 */
#include "platform/net/SocketStream.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>

#include <algorithm>
#include <atomic>

#include "platform/foundation/MainThread.h"

namespace yarvo::platform::net {

namespace {

// Shared by all streams and read in open(), so a change does not affect connections already made.
std::atomic<bool> s_loopbackOnly{false};

bool isLoopbackHost(const std::string& host) {
  if (host == "localhost") return true;
  QHostAddress address;
  return address.setAddress(QString::fromStdString(host)) && address.isLoopback();
}

}  // namespace

// Invariant: m_socket belongs to connection m_connection; a socket that is
// replaced or closed has its signals disconnected and is deleted later, as
// the replacement may happen inside one of its own signal handlers.
struct SocketStream::Impl {
  Action<const SocketEvent&> action;
  QTcpSocket* socket = nullptr;
  uint64_t connection = 0;
  // Not reset by drop(), so ids start at 1 and are not reused within a stream; 0 in connection
  // means there is none.
  uint64_t lastConnection = 0;
  bool connecting = false;
  bool established = false;
  bool finished = false;  // failed or ended: no further event for this connection
  // Set when a writer found too little room; the next drain below the limit clears it and sends
  // one Writable. It is mutable because hasSpaceAvailable() is const.
  mutable bool wantsWritable = false;
  size_t writeLimit = 65536;
  // Holds no data: weak copies of it expire with this object, which tells code that runs later
  // whether the object still exists.
  std::shared_ptr<char> life = std::make_shared<char>(0);

  ~Impl() { drop(); }

  void drop() {
    connection = 0;
    connecting = established = finished = wantsWritable = false;
    if (!socket) return;
    QTcpSocket* old = socket;
    socket = nullptr;
    // Must come before abort(), which can emit disconnected and would otherwise call back into the
    // handlers during the drop.
    QObject::disconnect(old, nullptr, nullptr, nullptr);
    old->abort();
    old->deleteLater();
  }

  // A signal of a socket that is no longer the current one: close it, deliver nothing.
  bool isStale(QTcpSocket* from, uint64_t id) {
    if (from == socket && id == connection && !finished) return false;
    // Only a replaced socket is torn down. The current one stays after its last event, so read()
    // can still reach what it has buffered.
    if (from != socket) {
      QObject::disconnect(from, nullptr, nullptr, nullptr);
      from->abort();
      from->deleteLater();
    }
    return true;
  }

  // Delivers one event; answers whether the same connection is still
  // current afterwards (the action may close, reopen or destroy the stream).
  bool deliver(SocketEvent event) {
    const std::weak_ptr<char> alive = life;
    const uint64_t id = event.connection;
    // Calls a copy, as the action may replace itself or destroy the stream while it runs.
    const Action<const SocketEvent&> target = action;
    target(event);
    // The life check must come first: if the stream is gone, the other members can no longer be
    // read.
    return !alive.expired() && connection == id && !finished;
  }

  static SocketError errorKind(QAbstractSocket::SocketError e) {
    switch (e) {
      case QAbstractSocket::ConnectionRefusedError:
        return SocketError::Refused;
      case QAbstractSocket::HostNotFoundError:
        return SocketError::HostNotFound;
      case QAbstractSocket::SocketTimeoutError:
        return SocketError::Timeout;
      case QAbstractSocket::NetworkError:
        return SocketError::Network;
      default:
        return SocketError::Other;
    }
  }

  // Each lambda keeps the id given at open() and uses the socket as its context, so the signal
  // connections end with the socket.
  void wire(QTcpSocket* s, uint64_t id) {
    QObject::connect(s, &QAbstractSocket::connected, s, [this, s, id] {
      if (isStale(s, id)) return;
      connecting = false;
      established = true;
      s->setSocketOption(QAbstractSocket::LowDelayOption, 1);  // small POSTs go out at once
      // Writable is sent only if the action left this connection current while handling Opened.
      if (!deliver({SocketEventKind::Opened, id, SocketError::None, {}})) return;
      deliver({SocketEventKind::Writable, id, SocketError::None, {}});
    });
    QObject::connect(s, &QIODevice::readyRead, s, [this, s, id] {
      if (isStale(s, id)) return;
      deliver({SocketEventKind::Readable, id, SocketError::None, {}});
    });
    QObject::connect(s, &QIODevice::bytesWritten, s, [this, s, id](qint64) {
      if (isStale(s, id)) return;
      // With a limit of 65536, a drain to exactly 65536 pending bytes stays silent, while one to
      // 40000 sends the event.
      if (!wantsWritable || static_cast<size_t>(s->bytesToWrite()) >= writeLimit) return;
      wantsWritable = false;
      deliver({SocketEventKind::Writable, id, SocketError::None, {}});
    });
    QObject::connect(s, &QAbstractSocket::errorOccurred, s, [this, s, id](QAbstractSocket::SocketError e) {
      // A peer that closes is an end, reported by the disconnected signal.
      if (e == QAbstractSocket::RemoteHostClosedError) return;
      if (isStale(s, id)) return;
      connecting = false;
      // Set before the action runs, so that isOpen() is already false inside it and a disconnected
      // signal that follows counts as stale.
      finished = true;
      const Action<const SocketEvent&> target = action;
      target(SocketEvent{SocketEventKind::Error, id, errorKind(e), s->errorString().toStdString()});
    });
    QObject::connect(s, &QAbstractSocket::disconnected, s, [this, s, id] {
      if (isStale(s, id)) return;
      // A connection that never opened has no end to report; its failure comes as an Error.
      if (!established) return;
      finished = true;
      const Action<const SocketEvent&> target = action;
      target(SocketEvent{SocketEventKind::Ended, id, SocketError::None, {}});
    });
  }
};

SocketStream::SocketStream() : m_impl(std::make_unique<Impl>()) {}

SocketStream::~SocketStream() = default;

void SocketStream::setEventAction(Action<const SocketEvent&> action) { m_impl->action = std::move(action); }

void SocketStream::setLoopbackOnly(bool on) { s_loopbackOnly = on; }

uint64_t SocketStream::open(const std::string& host, uint16_t port) {
  ensureCoreApplication();
  // The previous connection goes without an Ended event.
  m_impl->drop();
  if (s_loopbackOnly && !isLoopbackHost(host)) {
    // Refused without a packet sent; reported from the loop, as a real
    // failure would be.
    const uint64_t id = ++m_impl->lastConnection;
    m_impl->connection = id;
    m_impl->connecting = true;
    Impl* impl = m_impl.get();
    performOnMain([impl, id, alive = std::weak_ptr<char>(impl->life)] {
      // impl is a raw pointer and may be used only after the life check. A close() or another
      // open() in the meantime has changed the connection id, and the report is dropped.
      if (alive.expired() || impl->socket || impl->connection != id || impl->finished) return;
      impl->connecting = false;
      impl->finished = true;
      const Action<const SocketEvent&> target = impl->action;
      target(SocketEvent{SocketEventKind::Error, id, SocketError::Refused, "destination outside loopback refused"});
    });
    return id;
  }
  auto* s = new QTcpSocket();
  s->setProxy(QNetworkProxy::NoProxy);  // servers are reached directly
  const uint64_t id = ++m_impl->lastConnection;
  m_impl->socket = s;
  m_impl->connection = id;
  m_impl->connecting = true;
  // Wired before connecting, so that no signal can be missed.
  m_impl->wire(s, id);
  s->connectToHost(QString::fromStdString(host), port);
  return id;
}

// Delivers no event; connection() is 0 afterwards.
void SocketStream::close() { m_impl->drop(); }

uint64_t SocketStream::connection() const { return m_impl->connection; }

bool SocketStream::isOpen() const {
  return m_impl->socket && m_impl->established && !m_impl->finished &&
         m_impl->socket->state() == QAbstractSocket::ConnectedState;
}

bool SocketStream::isConnecting() const { return m_impl->connecting; }

size_t SocketStream::bytesAvailable() const {
  return m_impl->socket ? static_cast<size_t>(std::max<qint64>(0, m_impl->socket->bytesAvailable())) : 0;
}

std::string SocketStream::read(size_t maxBytes) {
  if (!m_impl->socket || maxBytes == 0) return {};
  // Asks for no more than has arrived; the buffer is then cut to what was really read, and to
  // nothing on an error.
  std::string out(std::min(maxBytes, bytesAvailable()), '\0');
  if (out.empty()) return out;
  const qint64 n = m_impl->socket->read(out.data(), static_cast<qint64>(out.size()));
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

bool SocketStream::hasSpaceAvailable() const {
  if (!isOpen()) return false;
  if (bytesToWrite() < m_impl->writeLimit) return true;
  // Asking has an effect: after a false answer on an open connection, a Writable event follows
  // once the buffer drains below the limit.
  m_impl->wantsWritable = true;
  return false;
}

size_t SocketStream::write(std::string_view bytes) {
  if (!isOpen() || bytes.empty()) return 0;
  const size_t pending = bytesToWrite();
  // With a limit of 65536 and 60000 bytes pending, a write of 10000 takes 5536. The caller keeps
  // the other 4464 and offers them again on the next Writable.
  const size_t room = m_impl->writeLimit > pending ? m_impl->writeLimit - pending : 0;
  const size_t n = std::min(room, bytes.size());
  qint64 written = 0;
  if (n > 0) written = m_impl->socket->write(bytes.data(), static_cast<qint64>(n));
  const size_t taken = written > 0 ? static_cast<size_t>(written) : 0;
  if (taken < bytes.size()) m_impl->wantsWritable = true;
  return taken;
}

size_t SocketStream::bytesToWrite() const {
  return m_impl->socket ? static_cast<size_t>(std::max<qint64>(0, m_impl->socket->bytesToWrite())) : 0;
}

// At least 1, since with a limit of 0 there would never be room and no write could take a byte.
void SocketStream::setWriteBufferLimit(size_t bytes) { m_impl->writeLimit = std::max<size_t>(1, bytes); }

size_t SocketStream::writeBufferLimit() const { return m_impl->writeLimit; }

}  // namespace yarvo::platform::net
