#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audio/AudioTypes.h"

namespace yarvo::platform::audio {

class SampleBuffer;

// Takes out of a stream's decoded audio the frames that are no part of it,
// as its packet table info tells: at the start the decoder's own delay and
// the encoder's priming, after the valid frames the encoder's padding. Counts
// the frames it is handed, in order, from the stream's start. Frames past the
// padding (more audio than the stream declared) are kept. One thread at a
// time.
class FrameTrimmer final {
 public:
  // Trims by info from the stream's start on; decoderDelay is the frames the
  // decoder puts out before the stream's first.
  void start(const PacketTableInfo& info, uint32_t decoderDelay);
  // Trims nothing more.
  void stop();
  bool active() const { return m_active; }

  // Removes the trimmed frames from out's bytes from `from` on, whole frames
  // of frameBytes each, counting them as the next frames of the stream.
  void trim(SampleBuffer& out, size_t from, size_t frameBytes);

 private:
  bool m_active = false;
  uint64_t m_position = 0;   // frames of the stream counted so far
  uint64_t m_headEnd = 0;    // [0, m_headEnd) is dropped
  uint64_t m_tailBegin = 0;  // [m_tailBegin, m_tailEnd) is dropped
  uint64_t m_tailEnd = 0;
};

}  // namespace yarvo::platform::audio
