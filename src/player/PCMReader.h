#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "player/StreamReader.h"

namespace yarvo {

// Raw linear PCM as the server's "strm" frame describes it. Hands over whole
// frames only; a partial frame at the end of a read waits for the next one.
class PCMReader final : public StreamReader {
 public:
  // The four "strm" code bytes: sample size, sample rate, channels, byte
  // order. An unknown sample-size code makes the stream fail at its first
  // data (code 7).
  PCMReader(char sampleSizeCode, char sampleRateCode, char channelsCode, char endianCode);

  void readFromStream(ReaderInput& stream, size_t bufSize, StreamReaderClient& client) override;
  bool needsFileReader() const override { return false; }

  bool bigEndian() const { return m_bigEndian; }
  // Bits of the samples as sent; 0 for an unknown code.
  int sampleSize() const { return m_sampleSize; }
  int sampleRate() const { return m_sampleRate; }
  int channels() const { return m_channels; }
  // Bytes of one frame of all channels; 0 for an unknown sample size.
  uint32_t bytesPerFrame() const;

 private:
  bool m_started = false;
  bool m_bigEndian = false;
  int m_sampleSize = 16;
  int m_sampleRate = 44100;
  int m_channels = 2;
  // Bytes of a frame that a read cut off, carried to the next read.
  std::array<uint8_t, 8> m_carry{};
  size_t m_carryLength = 0;
};

}  // namespace yarvo
