#pragma once

#include <cstddef>

namespace yarvo {

class ReaderInput;
class StreamReaderClient;

// Takes the body of one HTTP audio stream and delivers it to the streamer,
// either as raw bytes for the audio file stream parser or decoded into
// linear PCM. A reader lives for one stream and is used on the streamer
// thread only.
class StreamReader {
 public:
  virtual ~StreamReader() = default;

  // Reads what the stream has (the streamer calls this whenever bytes
  // arrived) and hands it to the client. Failures go to
  // client.failWithErrorCode; nothing throws.
  virtual void readFromStream(ReaderInput& stream, size_t bufSize, StreamReaderClient& client) = 0;

  // True: the streamer opens the audio file stream parser and the reader
  // hands over raw bytes.
  virtual bool needsFileReader() const = 0;

  // The stream has ended: deliver what the decoder still holds (a track's
  // tail), reading the stream to its end.
  virtual void drainAtEndOfStream(ReaderInput& stream, StreamReaderClient& client) {
    (void)stream;
    (void)client;
  }
};

}  // namespace yarvo
