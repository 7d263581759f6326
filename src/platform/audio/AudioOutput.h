#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace yarvo::platform::audio {

// Where audio queues send their sound, chosen process-wide; a queue takes the
// choice in force when it is created.
//
// - System: the desktop's sound server through Qt Multimedia.
// - NullRealTime: a sink that consumes samples at the real rate of the audio
//   and plays nothing (machines without sound).
// - NullVirtualClock: a sink that consumes samples only when
//   advanceVirtualClock() is called, so tests pin timing without waiting.
// - NullUnthrottled: a sink that consumes samples as fast as they are
//   decoded (benchmarks).
// - Automatic (the default): System when the desktop has a sound output,
//   else NullRealTime. The environment variable YARVO_AUDIO_OUTPUT ("system",
//   "null", "virtual", "unthrottled") overrides the automatic choice.
// A queue whose system output cannot open (the server went, or refuses the
// sample format) logs it and plays on at real rate into a null sink, so the
// stream's timing stays what the client expects.
class AudioOutput final {
 public:
  enum class Mode { Automatic, System, NullRealTime, NullVirtualClock, NullUnthrottled };

  enum class SampleType { Int16, Int32, Float32 };

  // What a queue delivers to its output: interleaved samples. Int32 holds
  // 24- and 32-bit sources, most significant bits first (24-bit values are
  // shifted left by 8); 8-bit sources become Int16 shifted left by 8; lossy
  // codecs deliver Float32.
  struct PcmFormat {
    int sampleRate = 0;
    int channels = 0;
    SampleType sampleType = SampleType::Int16;

    int bytesPerSample() const { return sampleType == SampleType::Int16 ? 2 : 4; }
    int bytesPerFrame() const { return bytesPerSample() * channels; }
    bool operator==(const PcmFormat&) const = default;
  };

  // Sees every block of samples an output consumes, after the volume was
  // applied, on the queue's thread, with the queue's identity (a number
  // unique in the process). For tests and benchmarks; keep it quick.
  using Tap = std::function<void(uint64_t queueId, const PcmFormat& format, const uint8_t* data,
                                 size_t bytes)>;

  static void setMode(Mode mode);
  static Mode mode();
  // The mode that Automatic resolves to now.
  static Mode effectiveMode();

  // Replaces the tap; an empty function removes it. Thread-safe.
  static void setTap(Tap tap);

  // Moves the virtual clock of every NullVirtualClock queue on by the given
  // seconds: each running, unpaused one consumes that much audio and hands
  // back the buffers it finished, and a play-out stop completes. Returns once
  // every such queue has done so and every callback due has returned (so
  // advanceVirtualClock(0) is a barrier for work already asked of the
  // queues), or false after the real-time limit. Call it holding no lock
  // that the queues' callbacks take.
  static bool advanceVirtualClock(double seconds, double timeoutSeconds = 10.0);

  // Whether the desktop has a default sound output now.
  static bool systemOutputAvailable();
};

}  // namespace yarvo::platform::audio
