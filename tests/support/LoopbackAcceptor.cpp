/*
 * Accepts loopback connections on one thread and hands each to the handler on a worker thread. The
 * accept loop lists the descriptor and its worker under m_mutex; the worker removes and closes the
 * descriptor once the handler returns, so a handler must not close it itself. The destructor
 * relies on accepting having ended before it shuts down and joins the workers.
 */
#include "support/LoopbackAcceptor.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace yarvo::test {

LoopbackAcceptor::LoopbackAcceptor(Handler handler) : m_handler(std::move(handler)) {
  m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listenFd < 0) return;
  int on = 1;
  ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(m_listenFd, 16) != 0) {
    ::close(m_listenFd);
    // The port stays 0 and no accept thread starts, so destruction has nothing to join.
    m_listenFd = -1;
    return;
  }
  socklen_t len = sizeof addr;
  ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
  m_port = ntohs(addr.sin_port);
  m_acceptThread = std::thread([this] { acceptLoop(); });
}

LoopbackAcceptor::~LoopbackAcceptor() {
  m_stopping = true;
  // Joined first, so no connection can be added after the shutdown below.
  if (m_acceptThread.joinable()) m_acceptThread.join();
  if (m_listenFd >= 0) ::close(m_listenFd);
  shutdownConnections();
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(m_mutex);
    // Taken out under the lock but joined without it, since each finishing worker needs m_mutex to
    // remove its descriptor.
    workers.swap(m_workers);
  }
  for (auto& t : workers) t.join();
}

void LoopbackAcceptor::shutdownConnections() {
  std::lock_guard lock(m_mutex);
  for (int fd : m_openFds) ::shutdown(fd, SHUT_RDWR);
}

void LoopbackAcceptor::acceptLoop() {
  while (!m_stopping) {
    pollfd p{m_listenFd, POLLIN, 0};
    // Returns after 20 ms at the latest to look at m_stopping, so destruction does not wait for a
    // next client.
    if (::poll(&p, 1, 20) <= 0) continue;
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::lock_guard lock(m_mutex);
    m_openFds.push_back(fd);
    m_workers.emplace_back([this, fd] {
      m_handler(fd);
      std::lock_guard inner(m_mutex);
      // Removed and closed under one lock, so shutdownConnections never touches a descriptor
      // number that has been reused.
      m_openFds.erase(std::remove(m_openFds.begin(), m_openFds.end(), fd), m_openFds.end());
      ::close(fd);
    });
  }
}

bool LoopbackAcceptor::writeAll(int fd, const void* data, size_t length) {
  const auto* p = static_cast<const char*>(data);
  while (length > 0) {
    // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE.
    const ssize_t n = ::send(fd, p, length, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

bool LoopbackAcceptor::readExactly(int fd, void* data, size_t length) {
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

}  // namespace yarvo::test
