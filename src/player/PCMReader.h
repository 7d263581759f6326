#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/StreamReader.h"
#include "player/WaveHeader.h"

namespace yarvo {

// Raw linear PCM as the server's "strm" frame describes it. Hands over whole
// frames only; a partial frame at the end of a read waits for the next one.
//
// A stream that begins with a RIFF/WAVE header (a server or proxy that did
// not strip it) is played from its "data" chunk on: the header's "fmt "
// gives whatever the frame's codes leave open ('?'), and its data size ends
// the samples. A stream whose format stays unknown (an unknown sample size or
// rate code and no header to tell) fails at its first data (code 7) rather
// than play at the wrong speed.
class PCMReader final : public StreamReader {
 public:
  // The four "strm" code bytes: sample size, sample rate, channels, byte
  // order.
  PCMReader(char sampleSizeCode, char sampleRateCode, char channelsCode, char endianCode);

  void readFromStream(ReaderInput& stream, size_t bufSize, StreamReaderClient& client) override;
  bool needsFileReader() const override { return false; }
  void drainAtEndOfStream(ReaderInput& stream, StreamReaderClient& client) override;

  // The format the codes give, 0 for a field they leave open; once the
  // stream's first bytes have been seen, the format it plays in.
  bool bigEndian() const { return m_bigEndian.value_or(true); }
  int sampleSize() const { return m_sampleSize.value_or(0); }
  int sampleRate() const { return m_sampleRate.value_or(0); }
  int channels() const { return m_channels.value_or(2); }
  // Bytes of one frame of all channels; 0 while the sample size is open.
  uint32_t bytesPerFrame() const;

  // The sample rate of a "strm" rate code; nothing for a code it has none.
  static std::optional<int> sampleRateForCode(char code);

 private:
  enum class Phase { Sniff, Header, Samples, Failed };
  // Takes bytes of the stream in order, whatever phase they fall in.
  void consume(const uint8_t* data, size_t size, StreamReaderClient& client);
  bool start(StreamReaderClient& client);
  void handOver(const uint8_t* data, size_t size, StreamReaderClient& client);
  void fail(const std::string& why, StreamReaderClient& client);

  Phase m_phase = Phase::Sniff;
  std::optional<bool> m_bigEndian;
  std::optional<int> m_sampleSize;
  std::optional<int> m_sampleRate;
  std::optional<int> m_channels;
  bool m_unsigned = false;  // 8-bit WAVE samples are unsigned
  // The first bytes, until they tell whether a header comes.
  std::array<uint8_t, 12> m_head{};
  size_t m_headLength = 0;
  WaveHeader m_header;
  bool m_fromHeader = false;
  std::optional<uint64_t> m_samplesLeft;  // the data chunk's rest, when it declares one
  // Bytes of a frame that a read cut off, carried to the next read.
  std::array<uint8_t, 64> m_carry{};
  size_t m_carryLength = 0;
  std::vector<uint8_t> m_frames;  // the whole frames of a hand-over, reused
};

}  // namespace yarvo
