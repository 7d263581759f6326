#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/SampleBuffer.h"

namespace yarvo::platform::audio {

// Turns the packets of a queue's stream format into interleaved samples of
// the output format (AudioOutput::PcmFormat). One thread at a time (the
// queue's). Damaged packets are dropped (logged once), never fatal.
class AudioDecoder {
 public:
  virtual ~AudioDecoder() = default;

  // Checks that a decoder for the format can be made (formats, sizes).
  static Status validate(const StreamBasicDescription& format);
  // Makes the decoder for a format and its magic cookie (may be empty).
  static Status create(const StreamBasicDescription& format, const std::vector<uint8_t>& cookie,
                       std::unique_ptr<AudioDecoder>& out);

  // Decodes one packet (linear PCM: any run of bytes; a partial frame waits
  // for the next call), appending samples to out.
  virtual void decode(const uint8_t* data, size_t size, SampleBuffer& out) = 0;
  // The end of the data: appends the samples the codec still holds.
  virtual void drain(SampleBuffer& out) = 0;
  // True when decode() of these size bytes would append them unchanged
  // (linear PCM already in the output format, whole frames, none carried
  // over): the caller may play the bytes themselves instead.
  virtual bool passesThrough(size_t size) const {
    (void)size;
    return false;
  }
  // Forgets codec state and partial frames (after a jump in the data).
  virtual void reset() = 0;
  // Frames the decoder puts out before the first frame of the stream (its
  // own delay, beside any priming of the encoder).
  virtual uint32_t decoderDelayFrames() const { return 0; }
  // The output format; sampleRate is 0 until the first samples came out.
  virtual AudioOutput::PcmFormat outputFormat() const = 0;
};

}  // namespace yarvo::platform::audio
