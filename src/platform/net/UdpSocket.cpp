#include "platform/net/UdpSocket.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <sys/socket.h>

#include "platform/foundation/MainThread.h"

namespace yarvo::platform::net {

struct UdpSocket::Impl {
  std::unique_ptr<QUdpSocket> socket;
  ReceiveHandler handler;
  // Shared with the read callback, which checks it after each hand-over:
  // the handler may close or destroy the socket.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // Depth of read callbacks on the stack; a socket closed inside one is
  // deleted by the loop afterwards, not under its own signal.
  int reading = 0;

  void readPending();
};

void UdpSocket::Impl::readPending() {
  const std::shared_ptr<bool> token = alive;
  QUdpSocket* current = socket.get();
  while (*token && socket && socket.get() == current && current->hasPendingDatagrams()) {
    const QNetworkDatagram datagram = current->receiveDatagram();
    if (!datagram.isValid()) break;
    Datagram out;
    const QByteArray data = datagram.data();
    out.bytes.assign(data.constData(), static_cast<size_t>(data.size()));
    bool isIPv4 = false;
    const uint32_t sender = datagram.senderAddress().toIPv4Address(&isIPv4);
    out.senderAddress = isIPv4 ? sender : 0;
    out.senderPort = datagram.senderPort() > 0 ? static_cast<uint16_t>(datagram.senderPort()) : 0;
    if (handler) {
      // A copy, so the handler may replace itself or destroy the socket.
      const ReceiveHandler call = handler;
      ++reading;
      call(out);
      if (*token) --reading;
    }
  }
}

UdpSocket::UdpSocket() : m_impl(std::make_unique<Impl>()) {}

UdpSocket::~UdpSocket() {
  *m_impl->alive = false;
  close();
}

void UdpSocket::setReceiveHandler(ReceiveHandler handler) { m_impl->handler = std::move(handler); }

bool UdpSocket::open(uint32_t bindAddress, uint16_t localPort, std::string* error) {
  ensureCoreApplication();
  close();
  auto socket = std::make_unique<QUdpSocket>();
  const QHostAddress address = bindAddress == 0 ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(bindAddress);
  if (!socket->bind(address, localPort, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
    if (error) *error = socket->errorString().toStdString();
    return false;
  }
  // Qt enables broadcasting on datagram sockets itself; set it explicitly so
  // that subnet broadcasts never depend on that default.
  const int on = 1;
  if (::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
    if (error) *error = "broadcast option refused";
    return false;
  }
  Impl* impl = m_impl.get();
  QObject::connect(socket.get(), &QUdpSocket::readyRead, socket.get(), [impl] { impl->readPending(); });
  m_impl->socket = std::move(socket);
  return true;
}

void UdpSocket::close() {
  if (!m_impl->socket) return;
  QUdpSocket* socket = m_impl->socket.release();
  socket->disconnect();
  socket->close();
  if (m_impl->reading > 0)
    socket->deleteLater();
  else
    delete socket;
}

bool UdpSocket::isOpen() const { return m_impl->socket != nullptr; }

uint16_t UdpSocket::localPort() const { return m_impl->socket ? m_impl->socket->localPort() : 0; }

int64_t UdpSocket::sendTo(std::string_view bytes, uint32_t address, uint16_t port) {
  if (!m_impl->socket) return -1;
  // Qt sends datagrams with MSG_NOSIGNAL, so a send never raises SIGPIPE.
  const qint64 sent = m_impl->socket->writeDatagram(bytes.data(), static_cast<qint64>(bytes.size()),
                                                    QHostAddress(address), port);
  return sent;
}

}  // namespace yarvo::platform::net
