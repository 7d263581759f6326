#pragma once

#include <cstdint>

#include "platform/audio/AudioTypes.h"

namespace yarvo::platform::audio {

// One buffer of an audio queue. The queue allocates it and owns its memory;
// the client fills audioData, sets audioDataByteSize (and, for variable-size
// packets, the descriptions) and enqueues it. From enqueue until the queue
// hands it back through the output callback the client must not touch it.
//
// A buffer's memory stays valid until the queue object itself is destroyed,
// also after dispose(), so a thread still writing into a buffer while another
// thread disposes of the queue writes into valid memory.
struct AudioQueueBuffer {
  uint32_t audioDataBytesCapacity = 0;
  uint8_t* audioData = nullptr;
  uint32_t audioDataByteSize = 0;
  void* userData = nullptr;

  // Descriptions owned with the buffer (allocateBufferWithPacketDescriptions);
  // used at enqueue when the call passes none.
  uint32_t packetDescriptionCapacity = 0;
  StreamPacketDescription* packetDescriptions = nullptr;
  uint32_t packetDescriptionCount = 0;
};

}  // namespace yarvo::platform::audio
