/*
 * Carries audio buffers from a client, through a decoder, to a sound sink and back, on one thread
 * per queue. enqueue() puts a buffer on m_toDecode, decodeOne() turns it into a segment on
 * m_ready, pump() writes that to the sink, and deliver() hands the buffer back through the
 * callback by way of m_events. Control calls only set flags under m_mutex and wake run(), which
 * acts on them in its next pass. Stop, reset and dispose bump m_generation, so a decode caught in
 * the middle drops its result. begin() must come first, since it creates the sink and the thread.
 */
#include "platform/audio/AudioQueueImpl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/audio/AudioContainers.h"
#include "platform/audio/AudioOutputRegistry.h"
#include "platform/audio/HostTime.h"
#include "platform/audio/NullSink.h"
#include "platform/foundation/Log.h"

namespace yarvo::platform::audio {

namespace {

std::atomic<uint64_t> g_nextQueueId{1};

// 64 MiB, or 67,108,864 bytes, is the largest capacity allocate() grants; that keeps offsets
// inside a buffer far from the 32-bit limit.
constexpr uint32_t kMaxBufferBytes = 64u * 1024 * 1024;

// How long a buffer may wait in an unpaced queue for the rest of its batch.
constexpr double kBatchWait = 0.01;
// Decoded audio a paced queue keeps ready beyond two polls of its output, so
// that a buffer enqueued meanwhile can wait for the next poll.
constexpr double kReadyMargin = 0.02;

}  // namespace

// No thread starts here: run() needs a shared_ptr to this object, which can exist only once
// construction is over, so begin() does it.
AudioQueueImpl::AudioQueueImpl(const StreamBasicDescription& format, AudioQueue::OutputCallback callback,
                               AudioOutput::Mode mode)
    : m_format(format), m_mode(mode), m_id(g_nextQueueId++), m_callback(std::move(callback)) {}

// The lambda in begin() holds a reference until the thread function ends, so the last one may be
// dropped on the queue's own thread. A thread cannot join itself, and destroying a joinable
// std::thread terminates the process, hence the detach in that case.
AudioQueueImpl::~AudioQueueImpl() {
  if (m_thread.joinable()) {
    if (std::this_thread::get_id() == m_thread.get_id()) m_thread.detach();
    else m_thread.join();
  }
}

void AudioQueueImpl::begin(const std::shared_ptr<AudioQueueImpl>& self, const std::weak_ptr<AudioQueue>& owner) {
  // run() starts by taking this same lock, so the new thread cannot look at m_owner, m_sink or
  // m_threadId before all of them are set.
  std::lock_guard lock(m_mutex);
  m_owner = owner;
  m_sink = AudioSink::make(m_mode);
  m_thread = std::thread([this, self] { run(self); });
  m_threadId = m_thread.get_id();
}

// Compares addresses without dereferencing the argument, so an unknown pointer just yields null.
// The result points into the m_buffers vector and holds only while the lock is held and no buffer
// is added or erased.
AudioQueueImpl::OwnedBuffer* AudioQueueImpl::findLocked(const AudioQueueBuffer* buffer) {
  for (auto& b : m_buffers)
    if (b.buffer.get() == buffer) return &b;
  return nullptr;
}

Status AudioQueueImpl::allocate(uint32_t capacity, uint32_t descriptions, AudioQueueBuffer** out) {
  if (!out || capacity == 0 || capacity > kMaxBufferBytes || descriptions > capacity)
    return kQueueErrInvalidParameter;
  std::lock_guard lock(m_mutex);
  if (m_disposed) return kQueueErrDisposed;
  OwnedBuffer owned;
  owned.buffer = std::make_unique<AudioQueueBuffer>();
  // The sample bytes start out uninitialised, while the descriptions below are value-initialised.
  owned.data.reset(new uint8_t[capacity]);
  owned.buffer->audioDataBytesCapacity = capacity;
  owned.buffer->audioData = owned.data.get();
  if (descriptions > 0) {
    owned.descs.reset(new StreamPacketDescription[descriptions]());
    owned.buffer->packetDescriptionCapacity = descriptions;
    owned.buffer->packetDescriptions = owned.descs.get();
  }
  *out = owned.buffer.get();
  // Growing the vector moves only the unique_ptrs; the buffer, its bytes and its descriptions stay
  // at their heap addresses, so pointers given to the client remain valid.
  m_buffers.push_back(std::move(owned));
  return kNoError;
}

Status AudioQueueImpl::free(AudioQueueBuffer* buffer) {
  std::lock_guard lock(m_mutex);
  auto it = std::find_if(m_buffers.begin(), m_buffers.end(),
                         [buffer](const OwnedBuffer& b) { return b.buffer.get() == buffer; });
  if (it == m_buffers.end()) return kQueueErrInvalidBuffer;
  // After dispose() no callback will ever return an enqueued buffer, so the flag no longer blocks
  // freeing it.
  if (it->enqueued && !m_disposed) return kQueueErrBufferEnqueued;
  // decodeOne() may be reading these bytes without the lock, so ownership moves to
  // m_freedWhileRead, which it clears after the read. The erase below then removes an emptied
  // entry.
  if (it->buffer.get() == m_reading) m_freedWhileRead.push_back(std::move(*it));
  m_buffers.erase(it);
  return kNoError;
}

// Every check comes before the buffer is marked enqueued, so a refused buffer still belongs to the
// client and can be corrected and enqueued again.
Status AudioQueueImpl::enqueue(AudioQueueBuffer* buffer, uint32_t count, const StreamPacketDescription* descs) {
  std::lock_guard lock(m_mutex);
  if (m_disposed) return kQueueErrDisposed;
  OwnedBuffer* owned = findLocked(buffer);
  if (!owned) return kQueueErrInvalidBuffer;
  if (owned->enqueued) return kQueueErrBufferEnqueued;
  const uint32_t size = buffer->audioDataByteSize;
  if (size == 0) return kQueueErrBufferEmpty;
  if (size > buffer->audioDataBytesCapacity) return kQueueErrInvalidParameter;
  Item item;
  item.buffer = buffer;
  // The size is taken now; the client leaves the buffer alone until it comes
  // back.
  item.size = size;
  if (m_format.formatID != kFormatLinearPCM) {
    if (count == 0 && buffer->packetDescriptionCount > 0) {
      if (buffer->packetDescriptionCount > buffer->packetDescriptionCapacity) return kQueueErrTooManyPacketDescs;
      count = buffer->packetDescriptionCount;
      descs = buffer->packetDescriptions;
    }
    if (count > 0) {
      if (!descs) return kQueueErrInvalidParameter;
      for (uint32_t i = 0; i < count; ++i) {
        const auto& d = descs[i];
        // The sum is formed in 64 bits so that it cannot wrap. With size 1000, a packet at offset
        // 900 of 200 bytes ends at 1100 and the whole enqueue is refused.
        if (d.startOffset < 0 || uint64_t(d.startOffset) + d.dataByteSize > size) return kQueueErrInvalidParameter;
      }
      if (!m_spareDescs.empty()) {
        item.descs = std::move(m_spareDescs.back());
        m_spareDescs.pop_back();
      }
      // Assigning into a recycled block overwrites its old descriptions and reuses its capacity.
      item.descs.assign(descs, descs + count);
    } else if (m_format.bytesPerPacket > 0) {
      if (!m_spareDescs.empty()) {
        item.descs = std::move(m_spareDescs.back());
        m_spareDescs.pop_back();
        item.descs.clear();
      }
      // Constant-size packets get their descriptions made here. With 400-byte packets and size
      // 1000 they start at 0 and 400; the last 200 bytes fill no packet and are not decoded.
      for (uint32_t at = 0; at + m_format.bytesPerPacket <= size; at += m_format.bytesPerPacket)
        item.descs.push_back({int64_t(at), 0, m_format.bytesPerPacket});
    } else {
      return kQueueErrInvalidParameter;  // variable-size packets need their descriptions
    }
  }
  // Linear PCM is decoded as one run of bytes, without descriptions.
  owned->enqueued = true;
  m_toDecode.push_back(std::move(item));
  if (enqueueNeedsThreadLocked()) wakeLocked();
  return kNoError;
}

bool AudioQueueImpl::isPaced() const {
  return m_mode == AudioOutput::Mode::System || m_mode == AudioOutput::Mode::NullRealTime;
}

bool AudioQueueImpl::enqueueNeedsThreadLocked() const {
  if (!m_running || m_paused) return false;  // prime() or start() wakes the thread
  if (isPaced()) {
    // Whatever the thread holds decoded and not yet written to the output.
    const int frameBytes = m_sinkFormat.bytesPerFrame();
    // The output format is unknown until pump() opens the sink for the first samples, so until
    // then each enqueue on a running paced queue wakes the thread.
    if (m_sinkFormat.sampleRate <= 0 || frameBytes <= 0) return true;
    size_t bytes = 0;
    for (const auto& segment : m_ready) bytes += segment.size() - segment.pos;
    // For example, 19200 unplayed bytes at 4 bytes per frame and 48000 Hz are 0.1 s. With a 0.01 s
    // poll the threshold is 2 * 0.01 + 0.02 = 0.04 s, so the thread is left asleep.
    const double ready = double(bytes) / frameBytes / m_sinkFormat.sampleRate;
    return ready < 2 * m_pollSeconds + kReadyMargin;
  }
  size_t outstanding = 0;
  for (const auto& b : m_buffers) outstanding += b.enqueued ? 1 : 0;
  // The buffer just enqueued is counted already. With four buffers, two waiting for decoding are
  // enough (2 * 2 >= 4); a single one is enough when the other three are enqueued too, as the
  // client then has none left to fill.
  return 2 * m_toDecode.size() >= m_buffers.size() || outstanding >= m_buffers.size();
}

// Waking is enough, because decodeOne() works on a stopped queue as well, while pump() writes
// nothing until start(). The call returns without waiting for the decoding.
Status AudioQueueImpl::prime() {
  std::lock_guard lock(m_mutex);
  if (m_disposed) return kQueueErrDisposed;
  wakeLocked();
  return kNoError;
}

// Starting during a play-out cancels the pending end: the queue keeps running, and a
// dispose(false) that was waiting for the end is dropped.
Status AudioQueueImpl::start(const TimeStamp* at) {
  std::lock_guard lock(m_mutex);
  if (m_disposed) return kQueueErrDisposed;
  m_startHostTime = 0;
  // A start time that is absent, not flagged valid or already past leaves m_startHostTime at 0,
  // which means start at once.
  if (at && (at->flags & TimeStamp::kHostTimeValid) && at->hostTime > currentHostTime())
    m_startHostTime = at->hostTime;
  m_playingOut = false;
  m_disposeAfterPlayOut = false;
  m_paused = false;
  setRunningLocked(true);
  wakeLocked();
  return kNoError;
}

// A paused queue still counts as running, so isRunning() stays true and no listener event is
// raised. start() is what resumes it.
Status AudioQueueImpl::pause() {
  std::lock_guard lock(m_mutex);
  if (m_disposed) return kQueueErrDisposed;
  m_paused = true;
  wakeLocked();
  return kNoError;
}

// An event is queued only on a real change, so a repeated start or stop is not reported twice.
// deliver() calls the listener later, outside the lock.
void AudioQueueImpl::setRunningLocked(bool running) {
  if (m_running == running) return;
  m_running = running;
  if (!running) m_framesPlayed = 0;
  m_events.push_back({Event::Kind::RunningChanged, nullptr});
}

void AudioQueueImpl::returnAllLocked() {
  // decodeOne() compares this count after its unlocked work; without the change it would add a
  // segment for a buffer already being returned here, and the client would get it twice.
  ++m_generation;
  for (auto& s : m_ready)
    if (s.buffer) m_events.push_back({Event::Kind::ReturnBuffer, s.buffer});
  // The thread may still be reading this buffer, but deliver() runs on that same thread, so the
  // client gets it back only after the read has ended. Ready, decoding, then waiting is the order
  // of enqueueing.
  if (m_decoding) m_events.push_back({Event::Kind::ReturnBuffer, m_decoding});
  for (auto& item : m_toDecode) m_events.push_back({Event::Kind::ReturnBuffer, item.buffer});
  m_ready.clear();
  m_toDecode.clear();
  m_decoding = nullptr;
  m_flushPending = false;
}

Status AudioQueueImpl::stop(bool immediate) {
  std::lock_guard lock(m_mutex);
  if (m_disposed) return kQueueErrDisposed;
  // A queue that is not running would never finish a play-out, so it stops at once even when asked
  // to play out.
  if (immediate || !m_running) {
    returnAllLocked();
    m_playingOut = false;
    m_paused = false;
    m_sinkStopPending = true;
    m_keepTimeAtSinkStop = false;
    setRunningLocked(false);
  } else {
    // Play out what is queued, the codec's held samples too.
    m_playingOut = true;
    m_flushPending = true;
    // Left paused, pump() would write nothing and the play-out would never end.
    m_paused = false;
  }
  wakeLocked();
  return kNoError;
}

// The decoder is drained once m_toDecode is empty, so buffers enqueued before the thread gets that
// far are decoded ahead of the drain.
Status AudioQueueImpl::flush() {
  std::lock_guard lock(m_mutex);
  if (m_disposed) return kQueueErrDisposed;
  m_flushPending = true;
  wakeLocked();
  return kNoError;
}

// Hands the queued audio back but keeps the queue running, and cancels a pending stop(false).
// currentTime() continues from the frames already played, where an immediate stop() starts again
// at 0.
Status AudioQueueImpl::reset() {
  std::lock_guard lock(m_mutex);
  if (m_disposed) return kQueueErrDisposed;
  returnAllLocked();
  // What follows a jump is no longer the stream's start.
  if (m_trims) {
    m_trims.reset();
    ++m_trimsVersion;
  }
  m_playingOut = false;
  m_sinkStopPending = true;
  m_keepTimeAtSinkStop = true;
  wakeLocked();
  return kNoError;
}

Status AudioQueueImpl::dispose(bool immediate) {
  AudioQueue::OutputCallback callback;
  AudioQueue::PropertyListener listener;
  {
    std::lock_guard lock(m_mutex);
    if (m_disposed) return kQueueErrDisposed;
    // Deferred: the queue stays usable and deliver() calls dispose(true) after the play-out. A
    // queue that is not running has nothing to wait for and is disposed of now.
    if (!immediate && m_running) {
      m_playingOut = true;
      m_flushPending = true;
      m_paused = false;
      m_disposeAfterPlayOut = true;
      wakeLocked();
      return kNoError;
    }
    m_disposed = true;
    m_callbacksEnded = true;
    ++m_generation;
    m_ready.clear();
    m_toDecode.clear();
    // Buffers still queued are not returned and no running change is reported; m_buffers keeps
    // their memory. A callback already under way may still be running when this returns, and
    // waitUntilQuiet() waits for that.
    m_events.clear();
    m_decoding = nullptr;
    m_running = false;
    // Released outside the lock: they may hold the last reference to the
    // client's objects.
    callback.swap(m_callback);
    listener.swap(m_listener);
    wakeLocked();
  }
  return kNoError;
}

Status AudioQueueImpl::setVolume(float volume) {
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // too.
  if (!(volume >= 0.0f && volume <= 1.0f)) return kQueueErrInvalidParameter;
  std::lock_guard lock(m_mutex);
  if (m_disposed) return kQueueErrDisposed;
  m_volume = volume;
  return kNoError;
}

Status AudioQueueImpl::volume(float& out) const {
  std::lock_guard lock(m_mutex);
  if (m_disposed) return kQueueErrDisposed;
  out = m_volume;
  return kNoError;
}

Status AudioQueueImpl::isRunning(bool& out) const {
  std::lock_guard lock(m_mutex);
  out = m_running;
  return m_disposed ? kQueueErrDisposed : kNoError;
}

// The cookie is read only when the decoder is created, so it must be set before the first buffer
// is decoded. A rejected configuration leaves the previous cookie in place; size 0 clears it.
Status AudioQueueImpl::setCookie(const void* data, uint32_t size) {
  if (size > 0 && !data) return kQueueErrInvalidParameter;
  std::lock_guard lock(m_mutex);
  if (m_disposed) return kQueueErrDisposed;
  const auto* p = static_cast<const uint8_t*>(data);
  if (size > 0) {
    const bool aac = m_format.formatID == kFormatMPEG4AAC || m_format.formatID == kFormatMPEG4AAC_HE ||
                     m_format.formatID == kFormatMPEG4AAC_HE_V2;
    if (aac && !containers::parseAudioSpecificConfig(p, size)) return kQueueErrInvalidCodecConfig;
    if (m_format.formatID == kFormatALAC && !containers::parseAlacConfig(p, size))
      return kQueueErrInvalidCodecConfig;
  }
  m_cookie.assign(p, p + size);
  return kNoError;
}

Status AudioQueueImpl::setPacketTableInfo(const PacketTableInfo& info) {
  if (info.primingFrames < 0 || info.remainderFrames < 0 || info.numberValidFrames < 0) return kQueueErrInvalidParameter;
  std::lock_guard lock(m_mutex);
  if (m_disposed) return kQueueErrDisposed;
  m_trims = info;
  // The new count makes decodeOne() restart the trimmer with the next buffer it takes.
  ++m_trimsVersion;
  return kNoError;
}

Status AudioQueueImpl::setListener(AudioQueue::PropertyListener listener) {
  std::lock_guard lock(m_mutex);
  if (m_disposed) return kQueueErrDisposed;
  m_listener = std::move(listener);
  return kNoError;
}

Status AudioQueueImpl::currentTime(TimeStamp& out) const {
  std::lock_guard lock(m_mutex);
  if (m_disposed) return kQueueErrDisposed;
  if (!m_running) return kQueueErrStopped;
  const int rate = m_outputRate.load();
  const double frames = double(m_framesPlayed.load());
  // Frames are counted at the output's rate and reported at the stream's: 48000 frames played at
  // 48000 Hz are sample time 24000 for a 24000 Hz stream. Before the sink is opened the rate is 0
  // and so is the time.
  out.sampleTime = rate > 0 ? frames * m_format.sampleRate / rate : 0.0;
  out.hostTime = currentHostTime();
  out.flags = TimeStamp::kSampleTimeValid | TimeStamp::kHostTimeValid;
  return kNoError;
}

bool AudioQueueImpl::waitUntilQuiet(double timeoutSeconds) {
  std::unique_lock lock(m_mutex);
  // Without a dispose the thread has no reason to end, and on the queue's own thread the wait
  // would be for itself. True means run() has left its loop and no callback will follow.
  if (!m_disposed || std::this_thread::get_id() == m_threadId) return false;
  return m_done.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [this] { return m_threadEnded; });
}

uint64_t AudioQueueImpl::requestAdvance(double seconds) {
  std::lock_guard lock(m_mutex);
  // A stopped or paused queue ignores the time but still issues a ticket, so the waiter is
  // released as usual.
  if (m_running && !m_paused && seconds > 0) m_pendingAdvance += seconds;
  const uint64_t ticket = ++m_ticketAsked;
  wakeLocked();
  return ticket;
}

bool AudioQueueImpl::waitForTicket(uint64_t ticket, double timeoutSeconds) {
  std::unique_lock lock(m_mutex);
  if (std::this_thread::get_id() == m_threadId) return false;
  // One pass may settle several requests: when m_ticketDone goes from 1 to 4, the waiters for 2, 3
  // and 4 are all released.
  return m_done.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                         [&] { return m_ticketDone >= ticket || m_threadEnded; });
}

void AudioQueueImpl::run(std::shared_ptr<AudioQueueImpl> self) {
  std::unique_lock lock(m_mutex);
  for (;;) {
    bool progress = true;
    while (progress && !m_disposed) {
      // Comes first in each pass, so that a pending stop or pause reaches the sink before more
      // samples are written.
      applySinkState(lock);
      // All that is queued is decoded and played, each buffer's samples
      // written out while they are still in the cache, then the buffers go
      // back: a client that fills buffers faster than they play gets them in
      // runs instead of waking for each one.
      progress = false;
      while (!m_disposed && decodeOne(lock)) {
        progress = true;
        pump(lock);
      }
      progress = pump(lock) || progress;
      while (!m_disposed && deliver(lock)) progress = true;
    }
    if (m_disposed) break;
    // Everything asked before now is done.
    m_pendingAdvance = 0;
    // decodeOne() and deliver() release the lock only on paths that return true, so the last pass,
    // without progress, held it throughout. No request can have slipped in unseen, and all tickets
    // asked so far are done.
    if (m_ticketDone != m_ticketAsked) {
      m_ticketDone = m_ticketAsked;
      m_done.notify_all();
    }
    // Negative waits until woken, 0 makes another pass at once, and a positive value is a timeout
    // in seconds.
    double wait = -1;
    if (m_running && !m_paused && m_sink) {
      const bool hasAudio = !m_ready.empty() || m_playingOut;
      const double poll = m_sink->pollInterval();
      m_pollSeconds = std::max(poll, 0.0);
      if (hasAudio && poll > 0) wait = poll;
      // Buffers enqueued short of a batch are taken soon all the same.
      if (m_mode == AudioOutput::Mode::NullUnthrottled) wait = kBatchWait;
      if (m_startHostTime && m_mode != AudioOutput::Mode::NullVirtualClock) {
        const uint64_t now = currentHostTime();
        const double until = now < m_startHostTime ? double(m_startHostTime - now) / hostClockFrequency() : 0;
        // The earlier deadline wins: a start 5 ms away with a 10 ms poll waits 5 ms.
        wait = wait < 0 ? until : std::min(wait, until);
      }
    }
    if (!m_wake) {
      if (wait < 0) m_cv.wait(lock, [this] { return m_wake; });
      else if (wait > 0) m_cv.wait_for(lock, std::chrono::duration<double>(wait), [this] { return m_wake; });
    }
    m_wake = false;
  }
  m_threadEnded = true;
  m_done.notify_all();
  // Moved out so that both are destroyed without the lock. waitUntilQuiet() may return before that
  // is finished.
  auto decoder = std::move(m_decoder);
  auto sink = std::move(m_sink);
  lock.unlock();
  decoder.reset();
  sink.reset();
  self.reset();
}

void AudioQueueImpl::applySinkState(std::unique_lock<std::mutex>&) {
  if (!m_sink) return;
  if (m_sinkStopPending) {
    m_sinkStopPending = false;
    // The count is read before the sink is stopped. With a base of 1000 and 500 frames played, a
    // reset makes the base 1500 and a stop makes it 0.
    m_framesBase = m_keepTimeAtSinkStop ? m_framesBase + m_sink->framesPlayed() : 0;
    m_sink->stop();
    // If the queue is still paused, as after reset() during a pause, the comparison below now
    // differs and pauses the sink again.
    m_sinkPaused = false;
    if (m_running) m_framesPlayed = m_framesBase;
  }
  const bool paused = m_running && m_paused;
  if (paused != m_sinkPaused) {
    m_sink->setPaused(paused);
    m_sinkPaused = paused;
  }
}

bool AudioQueueImpl::decodeOne(std::unique_lock<std::mutex>& lock) {
  if (m_toDecode.empty()) {
    if (!m_flushPending) return false;
    m_flushPending = false;
    // Without a decoder nothing is held back; clearing the flag is still progress, as pump() ends
    // a play-out only when no flush is pending.
    if (!m_decoder) return true;
    Segment tail;
    const uint64_t generation = m_generation;
    lock.unlock();
    m_decoder->drain(tail.pcm);
    m_trimmer.trim(tail.pcm, 0, size_t(m_decoder->outputFormat().bytesPerFrame()));
    lock.lock();
    // The tail has no buffer, so pump() raises no return event for it. It is dropped if a stop or
    // reset came during the drain.
    if (generation == m_generation && !m_disposed && !tail.pcm.empty()) m_ready.push_back(std::move(tail));
    return true;
  }
  Item item = std::move(m_toDecode.front());
  m_toDecode.pop_front();
  m_decoding = item.buffer;
  m_reading = item.buffer;
  const uint64_t generation = m_generation;
  // Cookie and trims are copied under the lock because the client may replace them while the
  // decoder works without it.
  const std::vector<uint8_t> cookie = m_decoder ? std::vector<uint8_t>() : m_cookie;
  const std::optional<PacketTableInfo> trims = m_trims;
  const uint64_t trimsVersion = m_trimsVersion;
  const uint8_t* data = item.buffer->audioData;
  const uint32_t size = item.size;
  lock.unlock();
  Segment segment;
  segment.buffer = item.buffer;
  if (!m_decoder && !m_decoderFailed) {
    const Status status = AudioDecoder::create(m_format, cookie, m_decoder);
    if (status != kNoError) {
      // Creation is not tried again. Later buffers become empty segments, which pump() returns
      // without sound, so the client does not stall.
      m_decoderFailed = true;
      platform::logLine("Audio queue: no decoder for the stream, " + statusText(status));
    }
    m_decoderGeneration = generation;
    // One less than the current count can never match it, which forces the trimmer update below;
    // at count 0 the unsigned value wraps and still differs.
    m_trimmerVersion = trimsVersion - 1;  // a new decoder starts the trims
  }
  if (m_decoder) {
    // A stop or reset came since the last decode, so the state left from the earlier audio must
    // not run into the new.
    if (m_decoderGeneration != generation) {
      m_decoder->reset();
      m_decoderGeneration = generation;
      m_trimmerVersion = trimsVersion - 1;  // a stop starts the stream over
    }
    if (m_trimmerVersion != trimsVersion) {
      m_trimmerVersion = trimsVersion;
      if (trims) m_trimmer.start(*trims, m_decoder->decoderDelayFrames());
      else m_trimmer.stop();
    }
    // Trimming works on segment.pcm, so the client's bytes are used in place only when no trim is
    // active.
    if (!m_trimmer.active() && m_decoder->passesThrough(size)) {
      segment.direct = data;
      segment.directSize = size;
    } else {
      if (!m_spare.empty()) {
        segment.pcm = std::move(m_spare.back());
        m_spare.pop_back();
        segment.pcm.clear();
      }
      if (m_format.formatID == kFormatLinearPCM) {
        m_decoder->decode(data, size, segment.pcm);
      } else {
        for (const auto& d : item.descs) {
          if (uint64_t(d.startOffset) + d.dataByteSize > size) continue;
          m_decoder->decode(data + d.startOffset, d.dataByteSize, segment.pcm);
        }
      }
      m_trimmer.trim(segment.pcm, 0, size_t(m_decoder->outputFormat().bytesPerFrame()));
    }
  }
  lock.lock();
  m_reading = nullptr;
  m_freedWhileRead.clear();
  // The descriptions' memory serves a later enqueue.
  if (item.descs.capacity() > 0 && m_spareDescs.size() <= m_buffers.size())
    m_spareDescs.push_back(std::move(item.descs));
  if (generation != m_generation || m_disposed) return true;  // stop or reset handed it back already
  m_decoding = nullptr;
  m_ready.push_back(std::move(segment));
  return true;
}

void AudioQueueImpl::applyVolume(uint8_t* data, size_t bytes, float volume) const {
  switch (m_sinkFormat.sampleType) {
    case AudioOutput::SampleType::Int16: {
      for (size_t i = 0; i + 2 <= bytes; i += 2) {
        int16_t v;
        std::memcpy(&v, data + i, 2);
        // Volume is at most 1, so the result stays in range. lround rounds halves away from zero:
        // 1001 at 0.5 gives 501.
        v = int16_t(std::lround(v * volume));
        std::memcpy(data + i, &v, 2);
      }
      break;
    }
    case AudioOutput::SampleType::Int32: {
      for (size_t i = 0; i + 4 <= bytes; i += 4) {
        int32_t v;
        std::memcpy(&v, data + i, 4);
        // Goes through double because a float's 24-bit significand cannot hold every 32-bit
        // sample.
        v = int32_t(std::llround(double(v) * volume));
        std::memcpy(data + i, &v, 4);
      }
      break;
    }
    case AudioOutput::SampleType::Float32: {
      for (size_t i = 0; i + 4 <= bytes; i += 4) {
        float v;
        std::memcpy(&v, data + i, 4);
        v *= volume;
        std::memcpy(data + i, &v, 4);
      }
      break;
    }
  }
}

bool AudioQueueImpl::pump(std::unique_lock<std::mutex>&) {
  if (!m_running || m_paused || !m_sink) return false;
  if (m_startHostTime && m_mode != AudioOutput::Mode::NullVirtualClock) {
    if (currentHostTime() < m_startHostTime) return false;
    m_startHostTime = 0;
  }
  // Time that passed with nothing to play is silence: it earns the sink no
  // credit. Accounted before the clock moves on.
  if (m_starved && (!m_ready.empty() || m_pendingAdvance > 0)) m_sink->starve();
  if (!m_ready.empty()) m_starved = false;
  if (m_pendingAdvance > 0) {
    m_sink->advanceClock(m_pendingAdvance);
    m_pendingAdvance = 0;
  }
  bool progress = false;
  while (!m_ready.empty()) {
    Segment& s = m_ready.front();
    if (s.pos < s.size()) {
      // The sink is opened once, when the first samples are ready and the decoder can tell its
      // output format.
      if (m_sinkFormat.sampleRate == 0) {
        m_sinkFormat = m_decoder ? m_decoder->outputFormat() : AudioOutput::PcmFormat();
        if (m_sinkFormat.sampleRate == 0) break;
        if (!m_sink->open(m_sinkFormat)) {
          platform::logLine("Audio queue: the sound output did not open; playing silently");
          m_sink = std::make_unique<NullSink>(NullSink::Clock::RealTime);
          m_sink->open(m_sinkFormat);
        }
        m_outputRate = m_sinkFormat.sampleRate;
      }
      const uint8_t* data = s.data() + s.pos;
      const size_t frameBytes = size_t(m_sinkFormat.bytesPerFrame());
      // Only whole frames are written: of 1003 bytes at 4 per frame, 1000 go out and the last 3
      // are dropped with the segment. A remainder shorter than a frame is marked played, so that
      // its buffer can go back.
      const size_t n = (s.size() - s.pos) / frameBytes * frameBytes;
      if (n == 0) {
        s.pos = s.size();
        continue;
      }
      if (m_volume != 1.0f) {
        // Scaled in a copy, since the source may be the client's own memory. If the sink takes
        // only part, the rest is scaled from the originals next time rather than twice.
        m_scratch.assign(data, data + n);
        applyVolume(m_scratch.data(), n, m_volume);
        data = m_scratch.data();
      }
      const size_t taken = m_sink->write(data, n);
      if (taken > 0) {
        AudioOutputRegistry::tap(m_id, m_sinkFormat, data, taken);
        s.pos += taken;
        m_framesPlayed = m_framesBase + m_sink->framesPlayed();
        progress = true;
      }
      // The sink is full; the segment stays at the front with its position, and a later pass
      // continues there.
      if (taken < n) break;
    }
    if (s.buffer) m_events.push_back({Event::Kind::ReturnBuffer, s.buffer});
    // As many blocks as buffers can be in flight are kept: a block given back
    // to the allocator would soon be asked for again, and the memory the
    // allocator returned to the system in between faulted in anew.
    if (!s.direct && m_spare.size() <= m_buffers.size()) m_spare.push_back(std::move(s.pcm));
    m_ready.pop_front();
    progress = true;
  }
  if (m_ready.empty() && m_toDecode.empty()) {
    m_sink->starve();
    m_starved = true;
    // The play-out ends only when the drained tail has been written and the sink has played
    // everything. Reporting progress gives run() another pass, which stops the sink and delivers
    // the event.
    if (m_playingOut && !m_flushPending && m_sink->drained()) {
      m_playingOut = false;
      setRunningLocked(false);
      m_sinkStopPending = true;
      m_keepTimeAtSinkStop = false;
      progress = true;
    }
  }
  return progress;
}

bool AudioQueueImpl::deliver(std::unique_lock<std::mutex>& lock) {
  if (m_events.empty() || m_disposed) {
    // A deferred dispose waits until m_events is empty, so the last buffers and the running change
    // reach the client first. dispose() takes the lock itself, so it is released here.
    if (m_disposeAfterPlayOut && !m_running && m_events.empty() && !m_disposed) {
      lock.unlock();
      dispose(true);
      lock.lock();
      return true;
    }
    return false;
  }
  auto owner = m_owner.lock();
  if (m_events.front().kind == Event::Kind::RunningChanged) {
    m_events.pop_front();
    // The copy lets the listener run without the lock, so it can call back into the queue or be
    // replaced meanwhile.
    auto listener = m_listener;
    lock.unlock();
    if (owner && listener) listener(*owner, AudioQueue::Property::IsRunning);
    listener = nullptr;
    owner.reset();  // may end the public object, which disposes
    lock.lock();
    return true;
  }
  // The buffers that came back so far go back in one run: a client woken by
  // the first finds the next ones back as well, instead of waiting for each.
  m_returning.clear();
  // Stops at a running change to keep the order: for A, B, change, C the client gets A and B, then
  // the change, then C.
  while (!m_events.empty() && m_events.front().kind == Event::Kind::ReturnBuffer) {
    AudioQueueBuffer* buffer = m_events.front().buffer;
    m_events.pop_front();
    // Cleared before the callback runs, so that the callback can enqueue or free the buffer
    // straight away.
    if (OwnedBuffer* owned = findLocked(buffer)) owned->enqueued = false;
    m_returning.push_back(buffer);
  }
  auto callback = m_callback;
  lock.unlock();
  for (AudioQueueBuffer* buffer : m_returning) {
    if (m_callbacksEnded.load()) break;  // disposed meanwhile (by a callback, or another thread)
    if (owner && callback) callback(*owner, buffer);
  }
  callback = nullptr;
  owner.reset();  // may end the public object, which disposes
  lock.lock();
  return true;
}

}  // namespace yarvo::platform::audio
