/*
 * Drives one socket from its events: received bytes collect in a buffer that processData() is
 * given, and outgoing bytes wait in a queue until the socket takes them. A single named timer
 * carries every retry, so scheduling one replaces the one pending. Nothing here sets kConnected; a
 * subclass has to do so through setSState, because the timer started by connectStream() keeps
 * running after the socket opens and reconnects a stream still in kConnecting.
 */
#include "player/dormant/YVTCPStream.h"

#include "platform/foundation/Action.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/net/SocketStream.h"

namespace yarvo {

using platform::logLine;
using platform::Scheduler;
using platform::net::SocketEvent;
using platform::net::SocketEventKind;

namespace {

constexpr char kDoReconnect[] = "_doReconnect";
constexpr size_t kInitialWriteRoom = 4096;

}  // namespace

YVTCPStream::YVTCPStream() : m_socket(std::make_unique<platform::net::SocketStream>()) {
  m_dataWaiting.reserve(kInitialWriteRoom);
  m_socket->setEventAction(platform::makeAction<const SocketEvent&>(
      static_cast<const platform::Trackable*>(this), [this](const SocketEvent& event) { handleEvent(event); }));
}

YVTCPStream::~YVTCPStream() { Scheduler::main().cancelAll(static_cast<const platform::Trackable*>(this)); }

void YVTCPStream::closeStreams() {
  m_socket->close();
  m_data.clear();
  m_dataWaiting.clear();
}

void YVTCPStream::connectStream() {
  closeStreams();
  if (!isReachable()) {
    reconnectStream();
    return;
  }
  m_socket->open(getHost(), getPort());
  m_sState = kConnecting;
  Scheduler::main().performAfterCancellingPrevious(this, kDoReconnect, kReconnectDelay, [this] { _doReconnect(); });
}

void YVTCPStream::reconnectStream() {
  if (m_cancel) return;
  Scheduler::main().performAfterCancellingPrevious(this, kDoReconnect, kReconnectDelay, [this] { _doReconnect(); });
}

void YVTCPStream::_doReconnect() {
  // kIdle counts too, since connectStream() leaves the state unchanged when the peer is
  // unreachable.
  if ((m_sState == kIdle || m_sState == kConnecting) && !m_cancel) connectStream();
}

void YVTCPStream::disconnectStream() {
  closeStreams();
  m_cancel = true;
  m_sState = kDisconnected;
  Scheduler::main().cancelPrevious(static_cast<const platform::Trackable*>(this), kDoReconnect);
}

bool YVTCPStream::writeData(const std::string& bytes) {
  // An empty argument just flushes the queue, as the Writable event does. With 5000 bytes waiting
  // and 3000 taken, 2000 stay in order for the next call.
  m_dataWaiting += bytes;
  if (m_dataWaiting.empty() || !m_socket->isOpen()) return false;
  const size_t written = m_socket->write(m_dataWaiting);
  m_dataWaiting.erase(0, written);
  return written > 0;
}

void YVTCPStream::readData() {
  for (;;) {
    const std::string chunk = m_socket->read(kReadSize);
    m_data += chunk;
    // A short chunk means the socket is drained: 10000 bytes arrive as 4096, 4096 and 1808, while
    // exactly 8192 need a third, empty read.
    if (chunk.size() < kReadSize) break;
  }
  processData();
}

bool YVTCPStream::processData() { return true; }

void YVTCPStream::endEncounteredForStream() {
  // The overridable calls below may destroy this stream or open another connection, so both are
  // checked after each one, the token first because members are gone once it expires.
  const std::weak_ptr<const void> alive = lifeToken();
  const uint64_t connection = m_socket->connection();
  readData();
  if (alive.expired() || m_socket->connection() != connection) return;
  processData();
  if (alive.expired() || m_socket->connection() != connection) return;
  connectionLost();
}

void YVTCPStream::connectionLost() {
  closeStreams();
  // _doReconnect() ignores kConnected, so without this step the scheduled retry would do nothing.
  if (m_sState == kConnected) m_sState = kConnecting;
  reconnectStream();
}

void YVTCPStream::handleEvent(const SocketEvent& event) {
  // Events still arriving from an earlier connection must not touch the current one's buffers or
  // state.
  if (event.connection != m_socket->connection()) {
    logLine("Unknown Stream " + std::to_string(event.connection));
    return;
  }
  switch (event.kind) {
    case SocketEventKind::Opened:
      streamOpenCompleted();
      return;
    case SocketEventKind::Readable:
      readData();
      return;
    case SocketEventKind::Writable:
      writeData({});
      return;
    case SocketEventKind::Error: {
      logLine("stream error: " + event.errorText);
      const std::weak_ptr<const void> alive = lifeToken();
      streamErrorOccurred(event.errorText);
      // The connection is gone; a subclass may have opened another meanwhile.
      if (!alive.expired() && m_socket->connection() == event.connection) connectionLost();
      return;
    }
    case SocketEventKind::Ended:
      endEncounteredForStream();
      return;
  }
  logLine(platform::formatText("Unexpected stream event %d", static_cast<int>(event.kind)));
}

}  // namespace yarvo
