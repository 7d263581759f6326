#pragma once

#include <cstddef>
#include <memory>

#include "player/StreamReader.h"

namespace yarvo {

// Decodes an Ogg Vorbis stream with libogg and Tremor into interleaved 16-bit
// little-endian PCM, one synthesis batch per hand-over, its channels moved
// from the Vorbis order to the WAV order the output reads (3 to 8 channels). A chained stream (a
// new logical stream after the end of the previous one, as internet radio
// sends) starts over with the new stream's headers; its audio keeps the first
// stream's channel count (mono is spread, several channels are mixed to
// mono), and a new sample rate fails the stream, since the queue plays at the
// first one's, once what came before it has played.
class OGGReader final : public StreamReader {
 public:
  OGGReader();
  ~OGGReader() override;

  OGGReader(const OGGReader&) = delete;
  OGGReader& operator=(const OGGReader&) = delete;

  void readFromStream(ReaderInput& stream, size_t bufSize, StreamReaderClient& client) override;
  bool needsFileReader() const override { return false; }

  // The libogg and Tremor states, kept out of this header.
  class State;

 private:
  std::unique_ptr<State> m_state;
};

}  // namespace yarvo
