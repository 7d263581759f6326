#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace yarvo {

// Reads the RIFF/WAVE header in front of PCM samples, as bytes arrive in
// pieces of any size, up to the start of the "data" chunk: the "fmt "
// chunk is kept, every other chunk skipped. One stream, one thread.
class WaveHeader final {
 public:
  // What "fmt " says of the samples (WAVE_FORMAT_EXTENSIBLE resolved to its
  // sub-format).
  struct Format {
    uint16_t formatTag = 0;  // 1: integer PCM, 3: float
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;     // bytes of one frame
    uint16_t bitsPerSample = 0;  // of the container
  };

  static constexpr uint16_t kFormatPCM = 1;
  static constexpr uint16_t kFormatFloat = 3;

  // Whether the bytes begin "RIFF" .... "WAVE" (12 bytes needed).
  static bool startsWave(const uint8_t* data, size_t size);

  // Takes the next bytes of the stream, from its first; answers how many of
  // them belong to the header. Once done() the rest are samples.
  size_t feed(const uint8_t* data, size_t size);

  bool done() const { return m_step == Step::Done; }
  // The header cannot be read; failure() says why.
  bool failed() const { return m_step == Step::Failed; }
  const std::string& failure() const { return m_failure; }

  // Known once done(), when the header had a readable "fmt " chunk.
  const std::optional<Format>& format() const { return m_format; }
  // The size the "data" chunk declares; nothing when it says none (0 or
  // 0xFFFFFFFF, as streaming writers put).
  std::optional<uint64_t> dataBytes() const { return m_dataBytes; }

 private:
  enum class Step { Riff, ChunkHeader, FormatBody, SkipBody, Done, Failed };
  void fail(const std::string& why);
  void readFormat();

  Step m_step = Step::Riff;
  std::vector<uint8_t> m_pending;  // a header or the "fmt " body being gathered
  size_t m_need = 12;              // bytes m_pending must reach
  uint64_t m_skip = 0;             // bytes of a skipped chunk still to come
  std::optional<Format> m_format;
  std::optional<uint64_t> m_dataBytes;
  std::string m_failure;
};

}  // namespace yarvo
