/*
 * Serves loopback TCP connections in one of two modes, chosen by the constructor. With a handler
 * factory, a single thread polls the listening socket, a wake pipe and the clients; other threads
 * change a connection's buffer or flags under its mutex and then wake that thread, which does the
 * reading, sending and closing. With a blocking handler, each accepted socket gets its own thread
 * instead and never enters the connection list. The index-based methods therefore work on polled
 * connections, and their waits drive the run loop until the state is reached.
 */
#include "support/LoopbackTcpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "platform/foundation/RunLoop.h"

namespace yarvo::test {

namespace {

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

// A socket bound on the loopback address; the port is filled in when it
// was 0. Listening only when asked; without address reuse, no other socket
// may share the port while it lives.
int bindOnLoopback(const std::string& address, uint16_t& port, bool listening) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  if (listening) {
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  if (inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1 || (ntohl(addr.sin_addr.s_addr) >> 24) != 127) {
    close(fd);
    throw std::runtime_error("not a loopback address: " + address);
  }
  addr.sin_port = htons(port);
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || (listening && listen(fd, 64) != 0)) {
    close(fd);
    throw std::runtime_error("bind/listen on loopback");
  }
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

int listenOnLoopback(const std::string& address, uint16_t& port) { return bindOnLoopback(address, port, true); }

}  // namespace

LoopbackConnection::LoopbackConnection(int fd, std::function<void()> wake) : m_fd(fd), m_wake(std::move(wake)) {}

void LoopbackConnection::send(std::string bytes) {
  {
    std::lock_guard lock(m_mutex);
    // Bytes sent after close() are dropped, so the output can only shrink from then on and the
    // close is reached.
    if (m_closed || m_closeWhenDrained) return;
    m_output += bytes;
  }
  m_wake();
}

void LoopbackConnection::close() {
  {
    std::lock_guard lock(m_mutex);
    if (m_closed) return;
    m_closeWhenDrained = true;
  }
  m_wake();
}

void LoopbackConnection::abort() {
  {
    std::lock_guard lock(m_mutex);
    if (m_closed) return;
    m_abort = true;
  }
  m_wake();
}

bool LoopbackConnection::isClosed() const {
  std::lock_guard lock(m_mutex);
  return m_closed;
}

bool LoopbackConnection::isOpen() const {
  std::lock_guard lock(m_mutex);
  // Turns false as soon as a close or abort is requested, whereas isClosed waits until the
  // descriptor has been closed.
  return !m_closed && !m_closeWhenDrained && !m_abort;
}

std::string LoopbackConnection::received() const {
  std::lock_guard lock(m_mutex);
  return m_received;
}

namespace {

// The handler of a recording peer: the connection records by itself.
class RecordingHandler : public LoopbackConnectionHandler {
 public:
  void onData(const std::shared_ptr<LoopbackConnection>&, std::string_view) override {}
};

}  // namespace

LoopbackTcpServer::LoopbackTcpServer() : LoopbackTcpServer([] { return std::make_unique<RecordingHandler>(); }) {}

LoopbackTcpServer::LoopbackTcpServer(HandlerFactory factory) : m_factory(std::move(factory)) { start(); }

LoopbackTcpServer::LoopbackTcpServer(BlockingHandler handler) : m_blockingHandler(std::move(handler)) { start(); }

LoopbackTcpServer::LoopbackTcpServer(BlockingHandler handler, const std::string& address, uint16_t port)
    : m_blockingHandler(std::move(handler)), m_address(address), m_port(port) {
  start();
}

LoopbackTcpServer::LoopbackTcpServer(HandlerFactory factory, const std::string& address, uint16_t port)
    : m_factory(std::move(factory)), m_address(address), m_port(port) {
  start();
}

void LoopbackTcpServer::start() {
  m_listenFd = listenOnLoopback(m_address, m_port);
  // accept() loops until no connection is pending; on a blocking socket that last call would hang
  // the server thread.
  setNonBlocking(m_listenFd);
  if (pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe");
  m_waker = std::make_shared<Waker>();
  m_waker->fd = m_wakePipe[1];
  m_thread = std::thread([this] { run(); });
}

LoopbackTcpServer::~LoopbackTcpServer() {
  {
    std::lock_guard lock(m_stopMutex);
    m_stop = true;
  }
  m_waker->wake();
  m_thread.join();
  // No connection is accepted any more; unblock the handlers still running.
  std::vector<std::thread> blocking;
  {
    std::lock_guard lock(m_blockingMutex);
    for (const int fd : m_blockingFds) ::shutdown(fd, SHUT_RDWR);
    // Swapped out here and joined after the lock is released, because a finishing worker takes
    // m_blockingMutex to drop its descriptor.
    blocking.swap(m_blockingThreads);
  }
  for (auto& thread : blocking) thread.join();
  {
    std::lock_guard lock(m_waker->mutex);
    // Connections still held elsewhere share this waker; with fd at -1 their wake does nothing
    // instead of writing to a closed pipe.
    m_waker->fd = -1;
  }
  for (auto& client : m_clients) {
    std::lock_guard lock(client.connection->m_mutex);
    if (!client.connection->m_closed) ::close(client.connection->m_fd);
    client.connection->m_closed = true;
  }
  ::close(m_listenFd);
  ::close(m_wakePipe[0]);
  ::close(m_wakePipe[1]);
}

size_t LoopbackTcpServer::connectionCount() const {
  std::lock_guard lock(m_acceptedMutex);
  return m_accepted.size();
}

// m_accepted keeps closed connections too, so an index stays valid and received() still answers
// after a close.
std::shared_ptr<LoopbackConnection> LoopbackTcpServer::connection(size_t index) const {
  std::lock_guard lock(m_acceptedMutex);
  return index < m_accepted.size() ? m_accepted[index] : nullptr;
}

std::string LoopbackTcpServer::received(size_t index) const {
  const auto c = connection(index);
  return c ? c->received() : std::string();
}

bool LoopbackTcpServer::isOpen(size_t index) const {
  const auto c = connection(index);
  return c && c->isOpen();
}

void LoopbackTcpServer::send(size_t index, std::string_view bytes) {
  if (const auto c = connection(index)) c->send(std::string(bytes));
}

void LoopbackTcpServer::close(size_t index) {
  if (const auto c = connection(index)) c->close();
}

bool LoopbackTcpServer::waitForConnections(size_t count, double timeoutSeconds) {
  return platform::runloop::runUntil([&] { return connectionCount() >= count; }, timeoutSeconds);
}

bool LoopbackTcpServer::waitForReceived(size_t index, size_t bytes, double timeoutSeconds) {
  return platform::runloop::runUntil([&] { return received(index).size() >= bytes; }, timeoutSeconds);
}

bool LoopbackTcpServer::waitForClosed(size_t index, double timeoutSeconds) {
  return platform::runloop::runUntil(
      [&] {
        const auto c = connection(index);
        // Waits for the actual close, not the request for it, which is what isOpen would show; an
        // index not yet accepted does not count.
        return c && c->isClosed();
      },
      timeoutSeconds);
}

uint16_t LoopbackTcpServer::unusedPort() {
  uint16_t port = 0;
  const int fd = listenOnLoopback(kHost, port);
  ::close(fd);
  return port;
}

// Bound but not listening, so connection attempts are refused while no other socket can take the
// port.
RefusingPort::RefusingPort() { m_fd = bindOnLoopback(LoopbackTcpServer::kHost, m_port, false); }

RefusingPort::~RefusingPort() { ::close(m_fd); }

// Loops because one send may take only part of the data: if 6 of 10 bytes go, p advances by 6 and
// length becomes 4.
bool LoopbackTcpServer::writeAll(int fd, const void* data, size_t length) {
  const auto* p = static_cast<const char*>(data);
  while (length > 0) {
    const ssize_t n = ::send(fd, p, length, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

bool LoopbackTcpServer::readExactly(int fd, void* data, size_t length) {
  auto* p = static_cast<char*>(data);
  while (length > 0) {
    const ssize_t n = ::recv(fd, p, length, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

void LoopbackTcpServer::Waker::wake() {
  std::lock_guard lock(mutex);
  if (fd < 0) return;
  const char byte = 1;
  // The result can be ignored: when the pipe is full, the unread bytes already in it will end the
  // poll.
  [[maybe_unused]] ssize_t n = ::write(fd, &byte, 1);
}

// Reads once, then sends what it can, and returns true when the connection was closed and must
// leave m_clients. Runs on the server thread even with events 0, which is how a wake for output or
// close takes effect.
bool LoopbackTcpServer::serviceClient(Client& client, short events) {
  LoopbackConnection& c = *client.connection;
  if (events & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[16384];
    const ssize_t n = ::read(c.m_fd, buffer, sizeof buffer);
    if (n > 0) {
      {
        std::lock_guard lock(c.m_mutex);
        c.m_received.append(buffer, static_cast<size_t>(n));
      }
      // Called without the connection's mutex, because a handler that calls send() takes it. The
      // view points into the local buffer and is valid only during the call.
      client.handler->onData(client.connection, std::string_view(buffer, static_cast<size_t>(n)));
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      std::lock_guard lock(c.m_mutex);
      c.m_abort = true;
    }
  }
  std::unique_lock lock(c.m_mutex);
  while (!c.m_abort && !c.m_output.empty()) {
    const ssize_t n = ::send(c.m_fd, c.m_output.data(), c.m_output.size(), MSG_NOSIGNAL);
    if (n > 0) {
      c.m_output.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The socket is full; run() sees the remaining output and asks for POLLOUT.
      break;
    } else {
      c.m_abort = true;
    }
  }
  const bool done = c.m_abort || (c.m_closeWhenDrained && c.m_output.empty());
  if (!done) return false;
  ::close(c.m_fd);
  c.m_closed = true;
  // Released first so that onClosed may use the connection, which already reports itself closed.
  lock.unlock();
  client.handler->onClosed(client.connection);
  return true;
}

void LoopbackTcpServer::run() {
  while (true) {
    {
      std::lock_guard lock(m_stopMutex);
      if (m_stop) return;
    }
    std::vector<pollfd> fds;
    fds.push_back({m_listenFd, POLLIN, 0});
    fds.push_back({m_wakePipe[0], POLLIN, 0});
    for (auto& client : m_clients) {
      std::lock_guard lock(client.connection->m_mutex);
      short events = POLLIN;
      // Asked for only with output waiting; an idle socket is usually writable and would make poll
      // return at once, over and over.
      if (!client.connection->m_output.empty()) events |= POLLOUT;
      fds.push_back({client.connection->m_fd, events, 0});
    }
    if (::poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR) return;

    if (fds[1].revents & POLLIN) {
      char drain[256];
      // Emptied so that several wakes cost one pass; otherwise the pipe would stay readable and
      // poll would never block.
      while (::read(m_wakePipe[0], drain, sizeof drain) > 0) {
      }
    }
    // Serve existing clients first (also those woken for output or close),
    // then accept new ones.
    std::vector<Client> kept;
    for (size_t i = 0; i < m_clients.size(); ++i) {
      // The offset of 2 skips the listener and the pipe: client 0 is at fds[2], client 3 at
      // fds[5]. This holds because accept() adds clients only after the loop.
      if (!serviceClient(m_clients[i], fds[i + 2].revents)) kept.push_back(std::move(m_clients[i]));
    }
    m_clients = std::move(kept);
    if (fds[0].revents & POLLIN) accept();
  }
}

void LoopbackTcpServer::accept() {
  while (true) {
    // A blocking handler needs a blocking descriptor so that its reads wait for data; in polled
    // mode one slow client must not stall the others.
    const int flags = m_blockingHandler ? SOCK_CLOEXEC : SOCK_NONBLOCK | SOCK_CLOEXEC;
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, flags);
    if (fd < 0) return;
    if (m_blockingHandler) {
      serveBlocking(fd);
      continue;
    }
    Client client;
    client.connection = std::shared_ptr<LoopbackConnection>(new LoopbackConnection(fd, [waker = m_waker] { waker->wake(); }));
    client.handler = m_factory();
    {
      std::lock_guard lock(m_acceptedMutex);
      m_accepted.push_back(client.connection);
    }
    // m_clients needs no lock: only the server thread uses it until the destructor has joined that
    // thread.
    m_clients.push_back(std::move(client));
  }
}

void LoopbackTcpServer::serveBlocking(int fd) {
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  std::lock_guard lock(m_blockingMutex);
  m_blockingFds.push_back(fd);
  m_blockingThreads.emplace_back([this, fd] {
    m_blockingHandler(fd);
    // Closed under the lock, so the destructor never shuts down a number
    // the system has handed out again.
    std::lock_guard inner(m_blockingMutex);
    m_blockingFds.erase(std::remove(m_blockingFds.begin(), m_blockingFds.end(), fd), m_blockingFds.end());
    ::close(fd);
  });
}

}  // namespace yarvo::test
