#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioQueue.h"
#include "platform/audio/AudioSink.h"
#include "platform/audio/FrameTrimmer.h"

namespace yarvo::platform::audio {

// The working part of an AudioQueue, shared by the public object and the
// queue's thread, which holds it while it runs. Public calls change the state
// under m_mutex and wake the thread; the thread decodes, feeds the sink and
// delivers callbacks in order, never holding m_mutex while it decodes or
// calls back.
class AudioQueueImpl final {
 public:
  AudioQueueImpl(const StreamBasicDescription& format, AudioQueue::OutputCallback callback, AudioOutput::Mode mode);
  ~AudioQueueImpl();

  // Starts the thread; owner is the public object handed to callbacks.
  void begin(const std::shared_ptr<AudioQueueImpl>& self, const std::weak_ptr<AudioQueue>& owner);

  const StreamBasicDescription& format() const { return m_format; }
  uint64_t id() const { return m_id; }
  AudioOutput::Mode mode() const { return m_mode; }

  Status allocate(uint32_t capacity, uint32_t descriptions, AudioQueueBuffer** out);
  Status free(AudioQueueBuffer* buffer);
  Status enqueue(AudioQueueBuffer* buffer, uint32_t count, const StreamPacketDescription* descs);
  Status prime();
  Status start(const TimeStamp* at);
  Status pause();
  Status stop(bool immediate);
  Status flush();
  Status reset();
  Status dispose(bool immediate);
  Status setVolume(float volume);
  Status volume(float& out) const;
  Status isRunning(bool& out) const;
  Status setCookie(const void* data, uint32_t size);
  Status setPacketTableInfo(const PacketTableInfo& info);
  Status setListener(AudioQueue::PropertyListener listener);
  Status currentTime(TimeStamp& out) const;
  bool waitUntilQuiet(double timeoutSeconds);

  // The virtual clock (AudioOutput::advanceVirtualClock): asks the thread to
  // move the sink's clock on and do all due work; waitForTicket() waits
  // until it has. Both from any thread but the queue's.
  uint64_t requestAdvance(double seconds);
  bool waitForTicket(uint64_t ticket, double timeoutSeconds);

 private:
  struct Item {
    AudioQueueBuffer* buffer = nullptr;
    uint32_t size = 0;
    std::vector<StreamPacketDescription> descs;
  };
  // Samples ready to play: decoded into pcm, or, when the buffer's bytes are
  // the output format already, those bytes themselves (direct), which stay
  // valid until the buffer is handed back.
  struct Segment {
    AudioQueueBuffer* buffer = nullptr;  // null for the codec's drained tail
    SampleBuffer pcm;
    const uint8_t* direct = nullptr;
    size_t directSize = 0;
    size_t pos = 0;

    const uint8_t* data() const { return direct ? direct : pcm.data(); }
    size_t size() const { return direct ? directSize : pcm.size(); }
  };
  struct Event {
    enum class Kind { ReturnBuffer, RunningChanged } kind;
    AudioQueueBuffer* buffer = nullptr;
  };
  struct OwnedBuffer {
    std::unique_ptr<AudioQueueBuffer> buffer;
    std::unique_ptr<uint8_t[]> data;
    std::unique_ptr<StreamPacketDescription[]> descs;
    bool enqueued = false;
  };

  void run(std::shared_ptr<AudioQueueImpl> self);
  // One pass of work; answers whether anything happened. Called with the
  // lock held; may release it while it decodes or calls back.
  bool decodeOne(std::unique_lock<std::mutex>& lock);
  bool pump(std::unique_lock<std::mutex>& lock);
  bool deliver(std::unique_lock<std::mutex>& lock);
  void applySinkState(std::unique_lock<std::mutex>& lock);
  // Hands every queued buffer back (in enqueue order) and drops decoded audio.
  void returnAllLocked();
  void setRunningLocked(bool running);
  OwnedBuffer* findLocked(const AudioQueueBuffer* buffer);
  // Once woken, the thread makes another pass before it waits again: it is
  // not signalled again meanwhile.
  void wakeLocked() {
    if (m_wake) return;
    m_wake = true;
    m_cv.notify_all();
  }
  // Whether the output is paced in real time (the sound server, or the null
  // sink on the real clock).
  bool isPaced() const;
  // Whether a buffer just enqueued needs the thread now. Nothing plays while
  // the queue is not started or paused: prime() or start() wakes the thread.
  // A paced queue needs it only when little decoded audio is ready; else its
  // next poll of the output takes the buffer. An unpaced one (no clock, or
  // the virtual one) takes buffers in batches, half of its buffers or every
  // one the client has, so that a client filling small buffers does not wake
  // the thread for each; without the clock the thread looks at a smaller
  // batch after kBatchWait, on the virtual clock at the next advance.
  bool enqueueNeedsThreadLocked() const;
  void applyVolume(uint8_t* data, size_t bytes, float volume) const;

  const StreamBasicDescription m_format;
  const AudioOutput::Mode m_mode;
  const uint64_t m_id;

  mutable std::mutex m_mutex;
  std::condition_variable m_cv;    // wakes the thread
  std::condition_variable m_done;  // tickets and the thread's end
  bool m_wake = false;

  AudioQueue::OutputCallback m_callback;
  AudioQueue::PropertyListener m_listener;
  std::weak_ptr<AudioQueue> m_owner;
  std::thread m_thread;
  std::thread::id m_threadId;

  std::vector<OwnedBuffer> m_buffers;
  std::vector<uint8_t> m_cookie;
  // The trims of the stream from its start (none after a reset), and a
  // count of its changes, which the thread follows.
  std::optional<PacketTableInfo> m_trims;
  uint64_t m_trimsVersion = 0;
  std::deque<Item> m_toDecode;
  // Packet description blocks of decoded items, for later enqueues.
  std::vector<std::vector<StreamPacketDescription>> m_spareDescs;
  AudioQueueBuffer* m_decoding = nullptr;  // taken from m_toDecode, being decoded
  // The buffer the queue's thread reads outside the lock (dispose does not
  // clear it), and a buffer freed meanwhile, released once the read ends.
  const AudioQueueBuffer* m_reading = nullptr;
  std::vector<OwnedBuffer> m_freedWhileRead;
  std::deque<Segment> m_ready;
  std::deque<Event> m_events;
  // Bumped by stop, reset and dispose: work begun before is dropped.
  uint64_t m_generation = 0;
  uint64_t m_decoderGeneration = 0;  // of the decoder's state (thread only)
  bool m_flushPending = false;

  bool m_running = false;
  bool m_paused = false;
  bool m_playingOut = false;  // stop(false) waits for the end of the audio
  bool m_disposeAfterPlayOut = false;
  bool m_disposed = false;
  // Set with m_disposed; read without the lock between callbacks.
  std::atomic<bool> m_callbacksEnded{false};
  bool m_sinkStopPending = false;
  bool m_keepTimeAtSinkStop = false;  // a reset keeps the sample time going
  uint64_t m_startHostTime = 0;
  float m_volume = 1.0f;

  // Virtual clock requests.
  double m_pendingAdvance = 0;
  uint64_t m_ticketAsked = 0;
  uint64_t m_ticketDone = 0;
  bool m_threadEnded = false;

  // The thread's last poll interval of the output (under m_mutex).
  double m_pollSeconds = 0;

  // Thread-only state; m_sinkFormat is also read under m_mutex (the thread
  // sets it holding the lock).
  std::unique_ptr<AudioDecoder> m_decoder;
  FrameTrimmer m_trimmer;
  uint64_t m_trimmerVersion = 0;  // of m_trims, applied to m_trimmer
  std::unique_ptr<AudioSink> m_sink;
  AudioOutput::PcmFormat m_sinkFormat;
  bool m_sinkPaused = false;
  bool m_starved = false;  // the last pump found nothing to play
  bool m_decoderFailed = false;
  uint64_t m_framesBase = 0;  // frames played before the sink last restarted
  std::vector<uint8_t> m_scratch;
  std::vector<SampleBuffer> m_spare;  // sample blocks kept for reuse
  std::vector<AudioQueueBuffer*> m_returning;  // the run of buffers deliver() hands back

  // Frames the sink played since the last start, for currentTime.
  std::atomic<uint64_t> m_framesPlayed{0};
  std::atomic<int> m_outputRate{0};
};

}  // namespace yarvo::platform::audio
