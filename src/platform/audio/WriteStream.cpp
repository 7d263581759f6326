/*
 * Sends bytes on the socket shared with the read side, without waiting. Writing needs open() first
 * and a finished connection, which each call checks through the shared object.
 */
#include "platform/audio/WriteStream.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>

#include "platform/audio/SocketStreamShared.h"

namespace yarvo::platform::audio {

WriteStream::WriteStream(std::shared_ptr<SocketStreamShared> shared) : m_shared(std::move(shared)) {}

WriteStream::~WriteStream() { close(); }

bool WriteStream::open() {
  m_opened = true;
  return m_shared->open();
}

void WriteStream::close() {
  // The destructor calls this again after an explicit close, and the shared socket must hear of
  // this side once.
  if (m_closed) return;
  m_closed = true;
  m_shared->closeSide(false);
}

bool WriteStream::canAcceptBytes() {
  if (m_closed || !m_opened || !m_shared->connected()) return false;
  // The zero timeout makes poll() look without waiting.
  pollfd p{m_shared->fd(), POLLOUT, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLOUT) && !(p.revents & POLLERR);
}

ssize_t WriteStream::write(const uint8_t* data, size_t size) {
  if (m_closed || !m_opened || !m_shared->connected()) return -1;
  for (;;) {
    // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a SIGPIPE
    // that could end the process.
    const ssize_t n = ::send(m_shared->fd(), data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    // Recorded in the shared object, where both sides can see it.
    m_shared->fail(std::string("write: ") + std::strerror(errno));
    return -1;
  }
}

}  // namespace yarvo::platform::audio
