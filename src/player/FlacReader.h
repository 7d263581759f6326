#pragma once

#include <cstddef>
#include <memory>

#include "player/StreamReader.h"

namespace yarvo {

// Decodes a FLAC stream with libFLAC's stream decoder into interleaved
// little-endian PCM of the stream's own sample size (8, 16, 24 or 32 bits),
// one decoder block per hand-over.
class FlacReader final : public StreamReader {
 public:
  FlacReader();
  ~FlacReader() override;

  FlacReader(const FlacReader&) = delete;
  FlacReader& operator=(const FlacReader&) = delete;

  void readFromStream(ReaderInput& stream, size_t bufSize, StreamReaderClient& client) override;
  bool needsFileReader() const override { return false; }
  void drainAtEndOfStream(ReaderInput& stream, StreamReaderClient& client) override;

  // The decoder and its callbacks, kept out of this header.
  class Decoder;

 private:
  std::unique_ptr<Decoder> m_decoder;
};

}  // namespace yarvo
