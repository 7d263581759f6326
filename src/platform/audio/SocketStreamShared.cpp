/*
 * Owns the one socket behind both streams, and an eventfd that ends a reader's wait. open()
 * resolves the host, which may block, and starts a non-blocking connect; connected() later finds
 * out how that ended, and fail() keeps the error for both sides. closeSide() shuts the connection
 * down once both sides are closed, but the descriptors stay valid until the destructor.
 */
#include "platform/audio/SocketStreamShared.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace yarvo::platform::audio {

SocketStreamShared::SocketStreamShared(std::string host, uint16_t port) : m_host(std::move(host)), m_port(port) {
  m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

SocketStreamShared::~SocketStreamShared() {
  if (m_fd >= 0) ::close(m_fd);
  if (m_wakeFd >= 0) ::close(m_wakeFd);
}

bool SocketStreamShared::open() {
  // Whichever side opens first does the work; the other learns only whether anything has failed so
  // far.
  if (m_opened) return !m_failed;
  m_opened = true;
  if (m_wakeFd < 0) {
    fail("no event descriptor");
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(m_port);
  if (m_host.empty() || m_port == 0 || getaddrinfo(m_host.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
    fail("cannot resolve the host");
    return false;
  }
  m_fd = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
  if (m_fd < 0) {
    freeaddrinfo(found);
    fail(std::string("socket: ") + std::strerror(errno));
    return false;
  }
  const int rc = ::connect(m_fd, found->ai_addr, found->ai_addrlen);
  // Saved at once, because freeaddrinfo() may change errno.
  const int error = errno;
  freeaddrinfo(found);
  if (rc == 0) {
    // Can happen at once, for example to a local address; otherwise EINPROGRESS is the normal
    // answer and connected() settles the outcome.
    m_connected = true;
  } else if (error != EINPROGRESS) {
    fail(std::string("connect: ") + std::strerror(error));
  }
  // A failed connect still opened: the error shows as the stream's error.
  return true;
}

bool SocketStreamShared::connected() {
  if (m_connected) return true;
  if (m_fd < 0 || m_failed) return false;
  pollfd p{m_fd, POLLOUT, 0};
  // A zero timeout asks without waiting; no event means the connect is still under way.
  if (::poll(&p, 1, 0) <= 0) return false;
  int error = 0;
  socklen_t len = sizeof error;
  // A failed connect makes the socket ready too, so only SO_ERROR tells success from failure.
  // Reading it also clears it, which is why the result is stored through fail() or m_connected.
  if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = errno;
  if (error != 0) {
    fail(std::string("connect: ") + std::strerror(error));
    return false;
  }
  m_connected = true;
  return true;
}

void SocketStreamShared::fail(const std::string& why) {
  std::lock_guard lock(m_mutex);
  // The first reason stays, as later errors are often just its consequences.
  if (m_error.empty()) m_error = why;
  m_failed = true;
}

std::string SocketStreamShared::errorText() const {
  std::lock_guard lock(m_mutex);
  return m_error;
}

void SocketStreamShared::closeSide(bool readSide) {
  (readSide ? m_readClosed : m_writeClosed) = true;
  // The closed flag is already set here, and only the read side waits on this descriptor in
  // read().
  if (readSide) wake();
  // Both sides closed: end the connection now; the descriptor itself goes
  // with this object, so no thread is left polling a reused number.
  if (m_readClosed && m_writeClosed && m_fd >= 0) ::shutdown(m_fd, SHUT_RDWR);
}

void SocketStreamShared::wake() {
  if (m_wakeFd < 0) return;
  const uint64_t one = 1;
  // The eventfd stays readable until someone reads it, so a wake that comes just before the reader
  // enters poll() is not lost.
  [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
}

}  // namespace yarvo::platform::audio
