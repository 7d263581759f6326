#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/AudioQueueBuffer.h"
#include "platform/audio/AudioTypes.h"

namespace yarvo::platform::audio {

class AudioQueueImpl;

// An audio output queue: the client enqueues buffers of audio in the queue's
// stream format (MP3, AAC LC/HE/HE v2, ALAC, linear PCM of 8, 16, 24 or 32 bits
// in either byte order); the queue decodes them (libavcodec), converts them
// (libswresample) and plays them through the output AudioOutput selects (the
// desktop's sound server, or a null sink), then hands each buffer back.
//
// Threads. Every call may be made from any thread; calls are serialised.
// Each queue has its own thread on which it decodes and on which, and only on
// which, its callbacks run, one at a time. No call waits for a callback, so a
// caller may hold a lock that its callbacks take. Calls made from inside a
// callback are allowed (stop or dispose from a callback does not deadlock).
//
// Timing the client can rely on:
// - A buffer is handed back (output callback) once its audio has gone to the
//   output, in enqueue order; a buffer whose audio is not yet played stays in
//   the queue while the queue is paused, primed or not started.
// - isRunning() reads true from the moment start() succeeds and false from the
//   moment stop(true) returns, or, after stop(false), from when the last
//   enqueued audio has played out. Pause does not change it. Every change is
//   then announced once to the IsRunning listener, in order, on the queue's
//   thread, after the call that made it has returned; the listener reads the
//   value of the moment it runs (a start and a stop in quick succession give
//   two calls that may both read false).
// - stop(true) ends playback at once and hands every enqueued buffer back
//   (callbacks follow on the queue's thread). stop(false) lets what is enqueued
//   play out first, the codec's held samples too; on a queue that is not
//   running it acts as stop(true).
// - After dispose() returns no callback starts; one already running (it may be
//   waiting for a lock the disposing caller holds) finishes on its own.
//
// Failures are returned as Status values (AudioTypes.h); nothing throws.
class AudioQueue final {
 public:
  enum class Property : uint32_t {
    IsRunning = fourCC("aqrn"),    // uint32 0 or 1, read only, with listener
    MagicCookie = fourCC("aqmc"),  // codec configuration, written before playing
  };
  enum class Parameter : uint32_t {
    Volume = 1,  // linear gain 0.0 to 1.0 (default 1.0)
  };

  // Called on the queue's thread when a buffer comes back.
  using OutputCallback = std::function<void(AudioQueue& queue, AudioQueueBuffer* buffer)>;
  // Called on the queue's thread after the property changed.
  using PropertyListener = std::function<void(AudioQueue& queue, Property property)>;

  // Creates a queue for the format; out is set only on success. Fails with
  // kQueueErrUnsupportedFormat for a format it cannot decode and
  // kQueueErrInvalidParameter for an inconsistent description.
  static Status newOutput(const StreamBasicDescription& format, OutputCallback callback,
                          std::shared_ptr<AudioQueue>& out);

  // Disposes at once (as dispose(true)) if not done yet.
  ~AudioQueue();
  AudioQueue(const AudioQueue&) = delete;
  AudioQueue& operator=(const AudioQueue&) = delete;

  const StreamBasicDescription& format() const;

  // Allocates a buffer of the given capacity in bytes, owned by the queue.
  Status allocateBuffer(uint32_t capacity, AudioQueueBuffer** out);
  Status allocateBufferWithPacketDescriptions(uint32_t capacity, uint32_t descriptionCapacity,
                                              AudioQueueBuffer** out);
  // Frees a buffer that is not enqueued.
  Status freeBuffer(AudioQueueBuffer* buffer);

  // Queues the buffer's audioDataByteSize bytes. Compressed formats need one
  // description per packet (descriptions passed here, else the buffer's own);
  // linear PCM takes none, and a partial frame at the end is carried over to
  // the next buffer. Fails with kQueueErrBufferEmpty for 0 bytes and
  // kQueueErrInvalidParameter for descriptions outside the data.
  Status enqueueBuffer(AudioQueueBuffer* buffer, uint32_t packetDescriptionCount = 0,
                       const StreamPacketDescription* packetDescriptions = nullptr);

  // Has what is enqueued decoded ahead, so that start() plays without delay.
  // Returns at once (the queue decodes every buffer as it arrives anyway).
  Status prime();

  // Starts (or resumes after pause) playing; with a start time whose host time
  // is valid and in the future, sound begins at that host time.
  Status start(const TimeStamp* startTime = nullptr);
  // Halts sound; buffers stay queued; the sample time stops advancing.
  Status pause();
  // Stops at once (immediate) or after play-out. The sample time restarts from
  // 0 at the next start.
  Status stop(bool immediate);
  // Makes everything enqueued so far decode completely (the codec's delayed
  // samples too), so that it all plays out; buffers are not handed back by it.
  Status flush();
  // Drops what is enqueued (every buffer is handed back) and the codec state;
  // a running queue keeps running.
  Status reset();
  // Stops and releases the output; immediate, or after play-out. Later calls
  // answer kQueueErrDisposed.
  Status dispose(bool immediate);

  Status setParameter(Parameter parameter, float value);
  Status getParameter(Parameter parameter, float& value) const;

  // Property IsRunning.
  Status isRunning(bool& running) const;
  // Property MagicCookie: AAC takes the MPEG-4 AudioSpecificConfig, ALAC its
  // configuration (the 24-byte record, or the 'alac' atom that holds it). Set
  // before the first enqueue. Without one AAC is assumed to be plain LC/HE of
  // the description's rate and channels.
  Status setMagicCookie(const void* data, uint32_t size);

  // Plays only the stream's valid frames: the priming frames (and the
  // decoder's own delay) at the start and the padding after the valid frames
  // are taken out of the decoded audio (numberValidFrames 0: nothing at the
  // end). For the stream from its start: set before its first enqueue; a
  // reset() ends it, a stop() starts it over.
  Status setPacketTableInfo(const PacketTableInfo& info);

  // Replaces the one listener of the property (IsRunning only).
  Status addPropertyListener(Property property, PropertyListener listener);
  Status removePropertyListener(Property property);

  // Frames played since start, in the queue's sample rate, with the host time
  // of now. Fails with kQueueErrStopped while the queue is not running.
  Status currentTime(TimeStamp& out, bool* discontinuity = nullptr) const;

  // Waits until no callback of this queue runs any more and none will, after
  // dispose. Call it holding no lock a callback takes; answers false on
  // timeout, before dispose, or when called on the queue's own thread.
  bool waitUntilQuiet(double timeoutSeconds);

 private:
  explicit AudioQueue(std::shared_ptr<AudioQueueImpl> impl);
  std::shared_ptr<AudioQueueImpl> m_impl;
};

}  // namespace yarvo::platform::audio
