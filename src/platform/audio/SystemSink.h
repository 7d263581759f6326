#pragma once

#include <memory>

#include "platform/audio/AudioSink.h"

namespace yarvo::platform::audio {

class SystemSinkImpl;

// The desktop's sound server through Qt Multimedia: a QAudioSink per queue,
// living on one process-wide Qt thread, pulls samples from a small ring that
// the queue's thread fills.
class SystemSink final : public AudioSink {
 public:
  SystemSink();
  ~SystemSink() override;

  // Whether the desktop has a default sound output (asked at most every few
  // seconds). Any thread; false without a Qt application object.
  static bool available();

  bool open(const AudioOutput::PcmFormat& format) override;
  size_t write(const uint8_t* data, size_t bytes) override;
  void starve() override {}
  void setPaused(bool paused) override;
  void stop() override;
  uint64_t framesPlayed() override;
  bool drained() override;
  double pollInterval() const override { return 0.01; }

 private:
  std::shared_ptr<SystemSinkImpl> m_impl;
};

}  // namespace yarvo::platform::audio
