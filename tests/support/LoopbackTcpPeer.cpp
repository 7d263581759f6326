/*
 * Runs a scripted TCP peer on Qt sockets whose signals fill one Connection record per accepted
 * client. The accessors read those records by index, and the wait methods run the main loop,
 * without which no signal arrives and no new data shows. A record is never removed, so indexes
 * stay valid after a close.
 */
#include "support/LoopbackTcpPeer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <vector>

#include "platform/foundation/MainThread.h"
#include "platform/foundation/RunLoop.h"

namespace yarvo::test {

struct LoopbackTcpPeer::Impl {
  struct Connection {
    QTcpSocket* socket = nullptr;  // owned by the server object
    std::string received;
    bool open = true;
  };
  QTcpServer server;
  std::vector<Connection> connections;

  // The pointer holds only until the next accept, which may reallocate the vector; null for an
  // unknown index.
  Connection* at(size_t index) { return index < connections.size() ? &connections[index] : nullptr; }
};

LoopbackTcpPeer::LoopbackTcpPeer() : m_impl(std::make_unique<Impl>()) {
  platform::ensureCoreApplication();
  Impl* impl = m_impl.get();
  QObject::connect(&impl->server, &QTcpServer::newConnection, &impl->server, [impl] {
    while (QTcpSocket* s = impl->server.nextPendingConnection()) {
      const size_t index = impl->connections.size();
      impl->connections.push_back({s, {}, true});
      // The handlers capture the index, not the address of the entry, because later connections
      // may move it.
      QObject::connect(s, &QIODevice::readyRead, s, [impl, s, index] {
        impl->connections[index].received += s->readAll().toStdString();
      });
      QObject::connect(s, &QAbstractSocket::disconnected, s, [impl, index] { impl->connections[index].open = false; });
    }
  });
  impl->server.listen(QHostAddress(QHostAddress::LocalHost), 0);
}

LoopbackTcpPeer::~LoopbackTcpPeer() {
  // Cut before the members go: connections is destroyed before server, and a socket closing with
  // the server would otherwise reach the destroyed vector.
  for (auto& c : m_impl->connections) QObject::disconnect(c.socket, nullptr, nullptr, nullptr);
}

uint16_t LoopbackTcpPeer::port() const { return m_impl->server.serverPort(); }

uint16_t LoopbackTcpPeer::unusedPort() {
  platform::ensureCoreApplication();
  QTcpServer probe;
  probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
  const uint16_t port = probe.serverPort();
  probe.close();
  return port;
}

size_t LoopbackTcpPeer::connectionCount() const { return m_impl->connections.size(); }

std::string LoopbackTcpPeer::received(size_t index) const {
  const auto* c = m_impl->at(index);
  return c ? c->received : std::string();
}

bool LoopbackTcpPeer::isOpen(size_t index) const {
  const auto* c = m_impl->at(index);
  return c && c->open;
}

void LoopbackTcpPeer::send(size_t index, std::string_view bytes) {
  auto* c = m_impl->at(index);
  if (!c || !c->open) return;
  c->socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
  c->socket->flush();
}

void LoopbackTcpPeer::close(size_t index) {
  auto* c = m_impl->at(index);
  if (!c || !c->open) return;
  // Marked at once, so isOpen is false and send is ignored while Qt still delivers the queued
  // bytes.
  c->open = false;
  c->socket->disconnectFromHost();
}

void LoopbackTcpPeer::stopListening() { m_impl->server.close(); }

bool LoopbackTcpPeer::waitForConnections(size_t count, double timeoutSeconds) {
  return platform::runloop::runUntil([&] { return connectionCount() >= count; }, timeoutSeconds);
}

bool LoopbackTcpPeer::waitForReceived(size_t index, size_t bytes, double timeoutSeconds) {
  return platform::runloop::runUntil([&] { return received(index).size() >= bytes; }, timeoutSeconds);
}

bool LoopbackTcpPeer::waitForClosed(size_t index, double timeoutSeconds) {
  // An index not yet accepted also reads as not open, so the count check keeps it from passing as
  // closed.
  return platform::runloop::runUntil([&] { return index < connectionCount() && !isOpen(index); }, timeoutSeconds);
}

}  // namespace yarvo::test
