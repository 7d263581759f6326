#pragma once

#include <chrono>

#include "platform/audio/AudioSink.h"

namespace yarvo::platform::audio {

// A sink that plays nothing: it consumes samples at the real rate of the
// audio, on a virtual clock, or as fast as they come. Taken samples count as
// heard at once; time with nothing to take is silence and earns no credit.
class NullSink final : public AudioSink {
 public:
  enum class Clock { RealTime, Virtual, Unthrottled };
  explicit NullSink(Clock clock) : m_clock(clock) {}

  bool open(const AudioOutput::PcmFormat& format) override;
  size_t write(const uint8_t* data, size_t bytes) override;
  void starve() override;
  void setPaused(bool paused) override;
  void stop() override;
  uint64_t framesPlayed() override { return m_consumed; }
  bool drained() override { return true; }
  double pollInterval() const override;
  void advanceClock(double seconds) override;

 private:
  // Frames the clock allows by now.
  uint64_t allowed();
  void foldRealTime();

  Clock m_clock;
  AudioOutput::PcmFormat m_format;
  bool m_paused = false;
  bool m_started = false;
  double m_clockSeconds = 0;  // time the sink has run, excluding pauses
  std::chrono::steady_clock::time_point m_since;
  uint64_t m_consumed = 0;
  uint64_t m_silence = 0;  // frames of time that passed with nothing to play
};

}  // namespace yarvo::platform::audio
