#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Action.h"

namespace yarvo::platform::net {

enum class SocketEventKind {
  Opened,    // the connection is established
  Readable,  // bytes have arrived; read() until it answers nothing
  Writable,  // the socket takes bytes again (once after opening, then after a write it could not take whole)
  Error,     // the connection failed (refused, unreachable, reset); no further event for it
  Ended,     // the peer closed the connection; bytes still buffered can be read
};

enum class SocketError { None, Refused, HostNotFound, Timeout, Network, Other };

struct SocketEvent {
  SocketEventKind kind = SocketEventKind::Opened;
  // The connection the event belongs to (the id open() answered).
  uint64_t connection = 0;
  SocketError error = SocketError::None;
  // For Error: the system's description, for the log.
  std::string errorText;
};

// A TCP client connection on the main loop, in the manner of a socket
// stream pair: open by host and port, then react to events. Reads never
// block; writes take at most what fits under the write-buffer limit, so a
// caller keeps the rest and writes it on the next Writable event.
//
// One connection at a time: open() drops the previous one first. Events of
// a dropped connection are recognised (by connection id) and never
// delivered; the stale socket is closed instead. The event action is held
// weakly, and it may close, reopen or destroy the stream from inside an
// event. Main thread only.
class SocketStream final {
 public:
  SocketStream();
  ~SocketStream();  // closes; no event after this
  SocketStream(const SocketStream&) = delete;
  SocketStream& operator=(const SocketStream&) = delete;

  void setEventAction(Action<const SocketEvent&> action);

  // Starts connecting; the outcome arrives as Opened or Error. Answers the
  // new connection's id (never 0).
  uint64_t open(const std::string& host, uint16_t port);

  // Drops the connection at once; no event of it is delivered afterwards.
  void close();

  // The current connection's id, 0 when there is none.
  uint64_t connection() const;
  // Established and neither failed nor ended.
  bool isOpen() const;
  // open() was called and neither Opened nor Error has arrived yet.
  bool isConnecting() const;

  // Bytes received and not yet read (also after Ended).
  size_t bytesAvailable() const;
  // Up to maxBytes of the received bytes; empty when none are waiting.
  std::string read(size_t maxBytes);

  // True when the connection is open and the write buffer has room. A false
  // answer on an open connection arms the next Writable event.
  bool hasSpaceAvailable() const;
  // Writes as much of bytes as fits; answers how many were taken (0 when
  // the connection is not open). Taking fewer arms the next Writable event.
  size_t write(std::string_view bytes);
  // Bytes handed to write() and not yet sent.
  size_t bytesToWrite() const;

  // Process-wide: only loopback destinations (127.0.0.0/8, ::1,
  // "localhost") may be opened; any other fails with a Refused error and
  // sends nothing. The test programs switch it on. Any thread.
  static void setLoopbackOnly(bool on);

  // Room of the write buffer (default 65,536 bytes; at least 1).
  void setWriteBufferLimit(size_t bytes);
  size_t writeBufferLimit() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace yarvo::platform::net
