#pragma once

#include "platform/audio/AudioDecoder.h"

namespace yarvo::platform::audio {

// Linear PCM of 8 to 32 bits in either byte order into Int16 (up to 16 bits),
// Int32 (more) or Float32 (float input). Exact: no sample value is lost.
class PcmDecoder final : public AudioDecoder {
 public:
  static Status validate(const StreamBasicDescription& format);
  explicit PcmDecoder(const StreamBasicDescription& format);

  void decode(const uint8_t* data, size_t size, std::vector<uint8_t>& out) override;
  void drain(std::vector<uint8_t>&) override { m_partial.clear(); }
  void reset() override { m_partial.clear(); }
  AudioOutput::PcmFormat outputFormat() const override { return m_out; }

 private:
  void convert(const uint8_t* frames, size_t count, std::vector<uint8_t>& out) const;

  StreamBasicDescription m_format;
  AudioOutput::PcmFormat m_out;
  uint32_t m_containerBytes = 0;
  bool m_bigEndian = false;
  bool m_signed = true;
  bool m_float = false;
  int m_lowAlignShift = 0;  // bits to shift a low-aligned sample up to its container's top
  std::vector<uint8_t> m_partial;
};

}  // namespace yarvo::platform::audio
