/*
 * Receives from a non-blocking socket shared with the write side, in two ways: read() waits in its
 * own poll(), while handleReady() is driven by the run loop and turns socket state into client
 * events. m_awaitingRead links them: once bytes are reported, the socket is left out of the loop's
 * polling until read() tries it again. Errors go into SocketStreamShared, so a failure recorded
 * there shows in status() here.
 */
#include "platform/audio/ReadStream.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>

#include "platform/audio/SocketStreamShared.h"
#include "platform/audio/StreamRunLoop.h"

namespace yarvo::platform::audio {

ReadStream::ReadStream(std::shared_ptr<SocketStreamShared> shared) : m_shared(std::move(shared)) {}

ReadStream::~ReadStream() {
  // The run loop was given a bare pointer to this object, so leave it before anything is torn
  // down.
  unschedule();
  close();
}

bool ReadStream::open() {
  if (m_opened) return !m_shared->failed();
  m_opened = true;
  return m_shared->open();
}

void ReadStream::close() {
  // The exchange lets one caller through when several threads close at once. The flag is set
  // before closeSide() wakes the reader, which then finds it at the top of its loop.
  if (m_closed.exchange(true)) return;
  m_shared->closeSide(true);
}

void ReadStream::setClient(uint32_t events, Client client) {
  m_events = client ? events : 0;
  m_client = std::move(client);
}

void ReadStream::scheduleWithCurrentRunLoop() {
  if (m_loop) return;
  m_loop = &StreamRunLoop::current();
  m_loop->add(this);
}

void ReadStream::unschedule() {
  if (!m_loop) return;
  m_loop->remove(this);
  m_loop = nullptr;
}

bool ReadStream::hasBytesAvailable() {
  if (m_closed || !m_opened || m_shared->fd() < 0 || !m_shared->connected()) return false;
  uint8_t byte;
  // Peeking leaves the byte for read(). The end of the stream (0) and an error (-1) both answer
  // false.
  const ssize_t n = ::recv(m_shared->fd(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return n > 0;
}

ssize_t ReadStream::read(uint8_t* buffer, size_t maxBytes) {
  if (!m_opened || m_shared->fd() < 0) return -1;
  if (maxBytes == 0) return 0;
  for (;;) {
    if (m_closed) return -1;
    if (m_atEnd) return 0;
    if (m_shared->failed()) return -1;
    // Cleared before recv(), so the run loop polls the socket again even if this try finds
    // nothing.
    m_awaitingRead = false;
    const ssize_t n = ::recv(m_shared->fd(), buffer, maxBytes, MSG_DONTWAIT);
    if (n > 0) return n;
    if (n == 0) {
      m_atEnd = true;
      return 0;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      m_shared->fail(std::string("read: ") + std::strerror(errno));
      return -1;
    }
    // Nothing yet: wait for bytes, the end, an error or close().
    pollfd p[2] = {{m_shared->fd(), POLLIN, 0}, {m_shared->wakeFd(), POLLIN, 0}};
    // Waking up decides nothing by itself: the next turn checks for close() and failure, then
    // tries recv() again.
    if (::poll(p, 2, -1) < 0 && errno != EINTR) return -1;
  }
}

ReadStream::Status ReadStream::status() const {
  if (m_closed) return Status::Closed;
  if (!m_opened) return Status::NotOpen;
  if (m_shared->failed()) return Status::Error;
  if (m_atEnd) return Status::AtEnd;
  return m_shared->connected() ? Status::Open : Status::Opening;
}

std::string ReadStream::errorText() const { return m_shared->errorText(); }

int ReadStream::pollDescriptor() const {
  // poll() keeps reporting unread bytes or an ended stream, so without these flags the loop would
  // spin on the same condition.
  if (!m_opened || m_closed || m_endReported || m_errorReported || m_awaitingRead) return -1;
  return m_shared->fd();
}

// A finished connect shows as POLLOUT. Once connected the socket is nearly always writable, so
// asking for it longer would wake the loop without cause.
short ReadStream::pollEvents() const { return m_shared->connected() ? POLLIN : short(POLLIN | POLLOUT); }

void ReadStream::report(Event event) {
  if ((m_events & event) && m_client) m_client(*this, event);
}

void ReadStream::handleReady(short revents) {
  if (m_closed) return;
  if (!m_openReported) {
    // Has to come before the failed() test below, since connected() is what discovers and records
    // a failed connect. On success the code runs on, so the open event and a bytes event can come
    // from one call.
    if (m_shared->connected()) {
      m_openReported = true;
      report(kEventOpenCompleted);
    } else if (m_shared->failed() || (revents & (POLLERR | POLLHUP))) {
      m_shared->connected();  // records the connect error
      // The first error text is kept, so this one shows only if nothing more exact was recorded.
      m_shared->fail("connect failed");
      m_errorReported = true;
      report(kEventErrorOccurred);
      return;
    } else {
      return;
    }
  }
  if (m_shared->failed()) {
    m_errorReported = true;
    report(kEventErrorOccurred);
    return;
  }
  uint8_t byte;
  const ssize_t n = ::recv(m_shared->fd(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n > 0) {
    // Told once; told again after the client has read.
    m_awaitingRead = true;
    // The flag is set before the client is told: a client that reads inside the callback clears it
    // again and hears of later bytes.
    report(kEventHasBytesAvailable);
  } else if (n == 0) {
    m_atEnd = true;
    m_endReported = true;
    report(kEventEndEncountered);
  } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
    m_shared->fail(std::string("read: ") + std::strerror(errno));
    m_errorReported = true;
    report(kEventErrorOccurred);
  }
}

}  // namespace yarvo::platform::audio
