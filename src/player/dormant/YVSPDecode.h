#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

// The decoder the dormant playback handler (YVPlayback) drives: exactly the
// operations the handler calls, and nothing behind them. No class of the
// application implements it, so this client decodes no audio; the tests
// give the handler doubles. Main thread, like the handler.
class YVSPDecode {
 public:
  // What "strm" 's' (and a looped file) starts the decoder with: the
  // server's bytes as the frame carries them.
  struct StartParameters {
    uint8_t mode = 0;               // the format byte ('m', 'f', 'o', 'p', ...)
    uint8_t transitionType = 0;
    uint8_t transitionPeriod = 0;
    uint32_t replayGain = 0;
    uint8_t outputThreshold = 0;
    uint8_t polarityInversion = 0;  // the frame's flags AND 3
    uint8_t pcmSampleSize = 0;
    uint8_t pcmSampleRate = 0;
    uint8_t pcmChannels = 0;
    uint8_t pcmEndianness = 0;
  };

  virtual ~YVSPDecode() = default;

  // Once, when the handler is made. The handler passes nothing further.
  virtual void initAudio() = 0;
  // The decoder's state: at least "decodeState", "audioState", "decodeFull",
  // "decodeSize", "tracksStarted", "bytesReceivedL", "outputTime" and the
  // fields of a status frame ("outputSize", "outputFull", "elapsed", ...);
  // nothing while it has none.
  virtual std::optional<Value> status() = 0;

  virtual void start(const StartParameters& parameters) = 0;
  virtual void stop() = 0;
  virtual void flush() = 0;
  virtual void skipAhead(uint32_t interval) = 0;
  virtual void pauseAudio(uint32_t interval) = 0;
  virtual void resumeAudio(uint32_t interval) = 0;
  virtual void resumeDecoder() = 0;
  virtual void songEnded() = 0;
  virtual void audioEnable(uint32_t enable) = 0;
  virtual void audioGainLeft(uint32_t left, uint32_t right) = 0;
  virtual void capture(bool on) = 0;
  virtual void captureGainLeft(uint32_t left, uint32_t right) = 0;
  virtual void setGuid(const std::string& guid, uint32_t guidLength) = 0;
  // A frame dictionary (with "opcode") the decoder wants sent; nothing when
  // none waits.
  virtual std::optional<Value> dequeuePacket() = 0;
};

}  // namespace yarvo
