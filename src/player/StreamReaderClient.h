#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audio/AudioTypes.h"

namespace yarvo {

// What the audio streamer offers its stream reader, on the streamer thread.
// None of these is called with the streamer's lock held by the reader; each
// takes what it needs itself, and the hand-overs may wait for a free queue
// buffer.
class StreamReaderClient {
 public:
  // True once the stream is ending (stopped, failed); the reader then reads
  // and hands over nothing more.
  virtual bool isFinishing() = 0;
  // The format of the linear PCM the reader is about to hand over.
  virtual void setAudioDescription(const platform::audio::StreamBasicDescription& description) = 0;
  // Raw bytes for the audio file stream parser.
  virtual void writeToAudioFileStream(const uint8_t* data, size_t length) = 0;
  // Audio packets: numberPackets constant-size packets (no descriptions) or
  // variable-size ones with a description each.
  virtual void handleAudioPackets(const void* data, uint32_t numberBytes, uint32_t numberPackets,
                                  const platform::audio::StreamPacketDescription* descriptions) = 0;
  // Ends the stream with the failure code (AudioStreamer's codes).
  virtual void failWithErrorCode(int code) = 0;
  // Ends the stream with the failure code once what was handed over so far
  // has played: the reader met data it cannot go on with (a chained stream
  // at another rate) and hands over nothing more.
  virtual void failAfterPlayingOut(int code) = 0;

 protected:
  ~StreamReaderClient() = default;
};

}  // namespace yarvo
