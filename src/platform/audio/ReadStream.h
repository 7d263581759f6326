#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

namespace yarvo::platform::audio {

class SocketStreamShared;
class StreamRunLoop;

// The read side of a socket stream pair (SocketStreamPair.h). Its client is
// told on the stream's run loop when the connection opens, bytes arrive
// (once, then again after the client has read), the peer ends the stream or
// an error occurs. Used on one thread (the one whose run loop it is
// scheduled on), except close(), which any thread may call to end a read
// that waits.
class ReadStream final {
 public:
  enum Event : uint32_t {
    kEventNone = 0,
    kEventOpenCompleted = 1,
    kEventHasBytesAvailable = 2,
    kEventErrorOccurred = 8,
    kEventEndEncountered = 16,
  };
  enum class Status { NotOpen, Opening, Open, AtEnd, Closed, Error };
  using Client = std::function<void(ReadStream& stream, Event event)>;

  ~ReadStream();
  ReadStream(const ReadStream&) = delete;
  ReadStream& operator=(const ReadStream&) = delete;

  // Starts connecting (when the write side has not yet); answers false when
  // the host cannot be resolved or no socket can be made.
  bool open();
  // Closes this side (the socket closes when both sides are closed); wakes a
  // read that waits, which then answers -1. Any thread; idempotent.
  void close();

  // Sets the client and the events it wants; an empty client clears it.
  void setClient(uint32_t events, Client client);
  // Schedules the stream on the calling thread's run loop / removes it.
  void scheduleWithCurrentRunLoop();
  void unschedule();

  // True when a read would return bytes at once.
  bool hasBytesAvailable();
  // Reads up to maxBytes: the count read (> 0), 0 at the end of the stream,
  // -1 on an error or when closed. Waits while the stream is open and
  // nothing has arrived yet (until data, the end, an error or close()).
  ssize_t read(uint8_t* buffer, size_t maxBytes);

  Status status() const;
  // The error text after Status::Error (for logs).
  std::string errorText() const;

 private:
  friend class SocketStreamPair;
  friend class StreamRunLoop;
  explicit ReadStream(std::shared_ptr<SocketStreamShared> shared);
  // What the run loop polls: the socket (-1 once the end or an error was
  // reported) and the events to wait for.
  int pollDescriptor() const;
  short pollEvents() const;
  // Called by the run loop when the socket is ready or failed.
  void handleReady(short revents);
  void report(Event event);

  std::shared_ptr<SocketStreamShared> m_shared;
  uint32_t m_events = 0;
  Client m_client;
  StreamRunLoop* m_loop = nullptr;
  bool m_opened = false;
  std::atomic<bool> m_closed{false};
  bool m_atEnd = false;
  bool m_openReported = false;
  bool m_endReported = false;
  bool m_errorReported = false;
  bool m_awaitingRead = false;  // bytes were reported and not read since
};

}  // namespace yarvo::platform::audio
