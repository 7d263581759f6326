/*
 * Passes one line of text from a later process to the first over a local socket. The sender writes
 * its message and a newline, then waits for the other side to close; the listener gathers bytes
 * for each connection until the newline or the size limit, closes and calls the handler. Listening
 * starts with a probe, so that a live instance keeps its socket.
 */
#include "platform/desktop/SingleInstance.h"

#include <QByteArray>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

namespace yarvo::platform::desktop {

namespace {
// The sender cuts its message to this many bytes; the listener stops waiting for a newline once it
// holds more.
constexpr qint64 kMaxMessage = 64 * 1024;
constexpr int kTimeoutMs = 2000;
}  // namespace

struct SingleInstance::Impl {
  QLocalServer server;
  std::function<void(const std::string&)> onMessage;
};

std::string SingleInstance::defaultSocketPath() { return paths::join(paths::tempDir(), "instance.sock"); }

bool SingleInstance::handOver(const std::string& socketPath, const std::string& message) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(socketPath));
  if (!socket.waitForConnected(kTimeoutMs)) return false;
  const QByteArray bytes = QByteArray::fromStdString(message.substr(0, kMaxMessage));
  socket.write(bytes);
  socket.write("\n", 1);
  if (!socket.waitForBytesWritten(kTimeoutMs)) return false;
  // The running instance closes once it has the message.
  socket.waitForDisconnected(kTimeoutMs);
  // The answer rests on the bytes having been written; a timeout while waiting for the close does
  // not change it.
  return true;
}

std::unique_ptr<SingleInstance> SingleInstance::listen(const std::string& socketPath,
                                                       std::function<void(const std::string&)> onMessage) {
  auto impl = std::make_unique<Impl>();
  impl->onMessage = std::move(onMessage);
  const QString path = QString::fromStdString(socketPath);
  // A socket that answers belongs to a running instance; one that answers
  // nobody was left by an instance that ended without removing it. (The
  // server replaces the file when it listens, so the check comes first.)
  {
    // The running instance sees the probe as a connection that ends without data, so its handler
    // is not called.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(500)) return nullptr;
  }
  QLocalServer::removeServer(path);
  // Must be set before listen(), as it has no effect on a server already listening.
  impl->server.setSocketOptions(QLocalServer::UserAccessOption);
  if (!impl->server.listen(path)) {
    logLine("Cannot listen for other instances: " + impl->server.errorString().toStdString());
    return nullptr;
  }
  // The Impl keeps its address when the unique_ptr is moved below, and the connection ends with
  // the server inside it.
  Impl* raw = impl.get();
  QObject::connect(&raw->server, &QLocalServer::newConnection, [raw] {
    while (QLocalSocket* socket = raw->server.nextPendingConnection()) {
      struct Incoming {
        QByteArray bytes;
        bool delivered = false;
      };
      // Shared because the lambdas are copied: each readyRead must see the bytes gathered so far.
      auto buffer = std::make_shared<Incoming>();
      auto deliver = [raw, socket, buffer] {
        if (buffer->delivered) return;
        const qsizetype end = buffer->bytes.indexOf('\n');
        // Without a newline, 65536 bytes still wait; one more ends the wait and the first 65536
        // are delivered.
        if (end < 0 && buffer->bytes.size() <= kMaxMessage) return;
        buffer->delivered = true;
        const std::string message = buffer->bytes.left(end < 0 ? kMaxMessage : end).toStdString();
        // Closing before the handler runs lets the sender go without waiting for the handler's
        // work.
        socket->disconnectFromServer();
        if (raw->onMessage) raw->onMessage(message);
      };
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer, deliver] {
        buffer->bytes.append(socket->readAll());
        deliver();
      });
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
  return std::unique_ptr<SingleInstance>(new SingleInstance(std::move(impl)));
}

SingleInstance::SingleInstance(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

SingleInstance::~SingleInstance() {
  // Read before close(), which clears the name.
  const QString path = m_impl->server.fullServerName();
  m_impl->server.close();
  if (!path.isEmpty()) QFile::remove(path);
}

}  // namespace yarvo::platform::desktop
