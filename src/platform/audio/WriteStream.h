#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sys/types.h>

namespace yarvo::platform::audio {

class SocketStreamShared;

// The write side of a socket stream pair (SocketStreamPair.h). One thread at
// a time.
class WriteStream final {
 public:
  ~WriteStream();
  WriteStream(const WriteStream&) = delete;
  WriteStream& operator=(const WriteStream&) = delete;

  // Starts connecting (when the read side has not yet); answers false when the
  // host cannot be resolved or no socket can be made.
  bool open();
  // Closes this side (the socket closes when both sides are closed).
  void close();

  // True once connected and the socket can take bytes without waiting.
  bool canAcceptBytes();
  // Writes what the socket takes now without waiting: the count written,
  // 0 when it took nothing, -1 on an error or when not connected.
  ssize_t write(const uint8_t* data, size_t size);

 private:
  friend class SocketStreamPair;
  explicit WriteStream(std::shared_ptr<SocketStreamShared> shared);
  std::shared_ptr<SocketStreamShared> m_shared;
  bool m_opened = false;
  bool m_closed = false;
};

}  // namespace yarvo::platform::audio
