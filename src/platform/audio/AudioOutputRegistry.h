#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioOutput.h"

namespace yarvo::platform::audio {

class AudioQueueImpl;

// The process-wide side of AudioOutput that queues use: the tap and the
// queues on the virtual clock. Thread-safe.
class AudioOutputRegistry final {
 public:
  static void addVirtualQueue(const std::shared_ptr<AudioQueueImpl>& queue);
  // Calls the tap, if one is set.
  static void tap(uint64_t queueId, const AudioOutput::PcmFormat& format, const uint8_t* data, size_t bytes);
};

}  // namespace yarvo::platform::audio
