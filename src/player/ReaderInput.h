#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

namespace yarvo {

// The body of one audio stream as a stream reader sees it. Used on the
// streamer thread only.
class ReaderInput {
 public:
  // True when read() would answer at once with bytes.
  virtual bool hasBytesAvailable() = 0;
  // Reads up to maxBytes: the count (> 0), 0 at the end of the stream, -1 on
  // an error or after the streamer closed the stream. Waits while nothing has
  // arrived yet; the streamer's stop ends such a wait.
  virtual ssize_t read(uint8_t* buffer, size_t maxBytes) = 0;

 protected:
  ~ReaderInput() = default;
};

}  // namespace yarvo
