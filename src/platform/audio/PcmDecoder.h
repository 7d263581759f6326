#pragma once

#include <array>

#include "platform/audio/AudioDecoder.h"

namespace yarvo::platform::audio {

// Linear PCM of 8 to 32 bits in either byte order into Int16 (up to 16 bits),
// Int32 (more) or Float32 (float input). Exact: no sample value is lost.
// Each layout has its own conversion loop, chosen once; 16- and 32-bit
// little-endian samples that need no shift are the output format already and
// pass through unchanged.
class PcmDecoder final : public AudioDecoder {
 public:
  static Status validate(const StreamBasicDescription& format);
  explicit PcmDecoder(const StreamBasicDescription& format);

  void decode(const uint8_t* data, size_t size, SampleBuffer& out) override;
  void drain(SampleBuffer&) override { m_partialSize = 0; }
  void reset() override { m_partialSize = 0; }
  bool passesThrough(size_t size) const override;
  AudioOutput::PcmFormat outputFormat() const override { return m_out; }

  // Converts samples of one layout: from their container bytes to the output
  // word. shift moves a low-aligned sample to its container's top; flip
  // makes unsigned 8-bit samples signed.
  using Converter = void (*)(const uint8_t* in, size_t samples, uint8_t* out, uint32_t shift, uint32_t flip);

 private:
  void convert(const uint8_t* frames, size_t count, SampleBuffer& out) const;

  StreamBasicDescription m_format;
  AudioOutput::PcmFormat m_out;
  Converter m_converter = nullptr;  // null: the bytes are the output already
  uint32_t m_shift = 0;
  uint32_t m_flip = 0;
  // Validation bounds a frame to 8 channels of 4 bytes.
  std::array<uint8_t, 32> m_partial{};
  size_t m_partialSize = 0;
};

}  // namespace yarvo::platform::audio
