#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioOutput.h"

namespace yarvo::platform::audio {

// Where a queue's decoded samples go. Used only on the queue's own thread,
// except advanceClock(), which the queue also calls only from its thread.
class AudioSink {
 public:
  virtual ~AudioSink() = default;

  // Prepares for samples of the format; false when the output cannot open.
  virtual bool open(const AudioOutput::PcmFormat& format) = 0;
  // Takes what it can now (whole frames) and answers the bytes taken.
  virtual size_t write(const uint8_t* data, size_t bytes) = 0;
  // The queue has nothing to give: time passing now is silence.
  virtual void starve() = 0;
  virtual void setPaused(bool paused) = 0;
  // Drops what is buffered and stops; the next write starts again, and the
  // frames played count from 0.
  virtual void stop() = 0;
  virtual uint64_t framesPlayed() = 0;
  // Everything written has been heard.
  virtual bool drained() = 0;
  // Seconds after which write() may take more; negative: only when the
  // clock is advanced.
  virtual double pollInterval() const = 0;
  // Moves a virtual clock on (NullVirtualClock only).
  virtual void advanceClock(double seconds) { (void)seconds; }

  // The sink for a mode (not Automatic).
  static std::unique_ptr<AudioSink> make(AudioOutput::Mode mode);
};

}  // namespace yarvo::platform::audio
