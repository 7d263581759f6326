#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace yarvo::test {

// Collects what every queue's output consumes (the output tap) while alive,
// and selects an output mode for queues made meanwhile.
class AudioCapture {
 public:
  explicit AudioCapture(platform::audio::AudioOutput::Mode mode);
  ~AudioCapture();
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;

  std::vector<uint8_t> bytes(uint64_t queueId) const;
  platform::audio::AudioOutput::PcmFormat format(uint64_t queueId) const;
  // The samples of a queue as numbers (Int16, Int32 or Float32 as delivered).
  std::vector<double> samples(uint64_t queueId) const;
  // The one queue heard so far, or 0.
  uint64_t onlyQueue() const;

 private:
  mutable std::mutex m_mutex;
  std::map<uint64_t, std::vector<uint8_t>> m_bytes;
  std::map<uint64_t, platform::audio::AudioOutput::PcmFormat> m_formats;
};

// Signal-to-noise ratio in dB of one channel of interleaved samples against
// the best-fitting sine of the given frequency, leaving out the first and
// last skip frames.
double toneSnrDb(const std::vector<double>& interleaved, int channels, int channel, double sampleRate,
                 double frequency, size_t skip);

}  // namespace yarvo::test
