#pragma once

#include "player/StreamReader.h"

namespace yarvo {

// Hands the raw bytes of MP3, AAC and ALAC streams to the streamer's audio
// file stream parser, at most bufSize (and 2048) bytes a call.
class DefaultReader final : public StreamReader {
 public:
  void readFromStream(ReaderInput& stream, size_t bufSize, StreamReaderClient& client) override;
  bool needsFileReader() const override { return true; }
};

}  // namespace yarvo
