/*
 * Plays one audio stream at a time from a socket. Controller calls stage a host, request and
 * reader in m_next. A start launches a detached thread that sends the request, skips the response
 * headers and lets the reader turn the body into packets, which fill a ring of buffers for the
 * audio queue. The queue's callbacks free those buffers and report when playback runs or ends.
 * State changes are made under m_lock, which must be recursive because methods holding it call
 * others that take it again, and are posted to the main loop. The thread ends in cleanUp, which
 * returns the streamer to idle for the next start.
 */
#include "player/AudioStreamer.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/audio/AudioFileStreamParser.h"
#include "platform/audio/HostTime.h"
#include "platform/audio/ReadStream.h"
#include "platform/audio/SocketStreamPair.h"
#include "platform/audio/StreamRunLoop.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "player/DefaultReader.h"
#include "player/FlacReader.h"
#include "player/OGGReader.h"
#include "player/PCMReader.h"
#include "player/ReaderInput.h"

namespace yarvo {

namespace audio = platform::audio;
using platform::logLine;

namespace {

// Longest run of the loop before startInternal looks again for a queue that ran dry or a stop that
// went unannounced.
constexpr double kRunLoopSlice = 0.25;
// The wait for a free buffer tests its conditions again after this many seconds, even if no signal
// came.
constexpr double kBufferWaitSlice = 15.0;
// Covers connecting as well as writing, since openReadStream polls for both before one deadline.
constexpr double kRequestWriteTimeout = 1.0;
// Counted over all reads of the headers; a peer that sends no blank line within this many bytes
// fails the stream.
constexpr size_t kMaxHeaderBytes = 64 * 1024;

// Atomic, so that streamers created on different threads get different ids. Unlike an address, an
// id is not used again for a later streamer.
std::atomic<uint64_t> g_nextStreamerId{1};

// The streamer whose thread started last gets the session's interruptions.
std::mutex g_interruptionMutex;
// Weak, so that being the target does not keep a streamer alive. Guarded by g_interruptionMutex.
std::weak_ptr<AudioStreamer> g_interruptionTarget;

// Compares ASCII letters without regard to case and writes the replacement as given. The search
// goes on behind the inserted text, so a replacement that contains the searched text is not
// replaced again. An empty search text would match at each position and the loop would not end.
void replaceIgnoringCase(std::string& text, const std::string& from, const std::string& to) {
  const std::string lowerFrom = platform::toLowerAscii(from);
  size_t at = 0;
  while (at + from.size() <= text.size()) {
    if (platform::toLowerAscii(std::string_view(text).substr(at, from.size())) == lowerFrom) {
      text.replace(at, from.size(), to);
      at += to.size();
    } else {
      ++at;
    }
  }
}

}  // namespace

// The stream's body as the reader sees it: the socket's read side, read
// ahead. One socket read takes what has arrived, up to kReadAheadBytes, and
// the reader's reads (of 2048 bytes, or what libFLAC asks for) are served
// from it, so that a fast stream costs one system call per read-ahead
// rather than one or more per reader call. The bytes that came in behind
// the response headers are the first read-ahead.
class AudioStreamer::Input final : public ReaderInput {
 public:
  // NeedMore keeps what was matched so far: the caller returns to its run loop and calls again on
  // the next event.
  enum class Headers { Done, NeedMore, Failed };

  // Keeps a reference to the stream, so the stream has to outlive this object; cleanUp destroys
  // them in that order. The buffer starts uninitialized, which is fine because reads are limited
  // to [m_position, m_size).
  explicit Input(audio::ReadStream& stream)
      : m_stream(stream), m_buffer(std::make_unique_for_overwrite<uint8_t[]>(kReadAheadBytes)) {}

  // Bytes already read ahead count as available even when the socket has nothing more; otherwise
  // the tail of a stream would be left behind at its end.
  bool hasBytesAvailable() override { return hasPending() || m_stream.hasBytesAvailable(); }

  // May return less than asked for: with 100 bytes pending, a request for 2048 gets those 100, and
  // the socket is read again on the next call. Zero and negative results of the socket are passed
  // on and leave the read-ahead empty.
  ssize_t read(uint8_t* buffer, size_t maxBytes) override {
    if (maxBytes == 0) return 0;
    if (!hasPending()) {
      const ssize_t n = m_stream.read(m_buffer.get(), kReadAheadBytes);
      if (n <= 0) return n;
      m_position = 0;
      m_size = static_cast<size_t>(n);
    }
    const size_t n = std::min(maxBytes, m_size - m_position);
    std::memcpy(buffer, m_buffer.get() + m_position, n);
    m_position += n;
    return static_cast<ssize_t>(n);
  }

  bool hasPending() const { return m_position < m_size; }

  // Reads what has arrived up to the blank line that ends the response
  // headers; the status line and the headers are not examined. At most
  // kMaxHeaderBytes are skipped.
  Headers skipHeaders() {
    static const char kEnd[] = "\r\n\r\n";
    while (m_stream.hasBytesAvailable()) {
      const ssize_t n = m_stream.read(m_buffer.get(), kReadAheadBytes);
      if (n < 0) return Headers::Failed;
      if (n == 0) return Headers::NeedMore;
      for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        const char c = static_cast<char>(m_buffer[i]);
        // On a mismatch, a '\r' can still be the first byte of the end mark, so it counts as one
        // match instead of none. After "\r\n\r" another '\r' takes the count from 3 back to 1, and
        // "\n\r\n" then completes it.
        m_matched = c == kEnd[m_matched] ? m_matched + 1 : (c == '\r' ? 1 : 0);
        if (m_matched == 4) {
          // What follows the blank line stays pending as the first body bytes. If 100 bytes
          // arrived and the mark ends at index 59, read() begins with the 40 bytes from index 60.
          m_position = i + 1;
          m_size = static_cast<size_t>(n);
          return Headers::Done;
        }
        if (++m_headerBytes > kMaxHeaderBytes) return Headers::Failed;
      }
    }
    // All bytes so far belonged to the headers. They are dropped, as m_position and m_size are set
    // only when the end is found.
    return Headers::NeedMore;
  }

 private:
  static constexpr size_t kReadAheadBytes = 64 * 1024;

  audio::ReadStream& m_stream;
  std::unique_ptr<uint8_t[]> m_buffer;
  size_t m_position = 0;  // [m_position, m_size) of m_buffer is still to be read
  size_t m_size = 0;
  // How many bytes of the end mark have matched. A member, because the mark can be split between
  // two reads or two calls.
  size_t m_matched = 0;
  size_t m_headerBytes = 0;
};

// A streamer has to be owned by a shared_ptr: the thread takes shared_from_this, and the stream,
// parser and queue callbacks take weak_from_this.
std::shared_ptr<AudioStreamer> AudioStreamer::create() {
  return std::shared_ptr<AudioStreamer>(new AudioStreamer());
}

AudioStreamer::AudioStreamer() : m_id(g_nextStreamerId++) {}

// The running thread holds a shared_ptr to the streamer, so destruction cannot begin before that
// thread has let go of it. By then cleanUp has set the idle state and stop() has nothing to wait
// for.
AudioStreamer::~AudioStreamer() { stop(); }

// ---------------------------------------------------------------------------
// Controller calls

void AudioStreamer::setHost(const std::string& host) {
  // The setters change m_next alone. A running stream works from the copy its thread took in
  // startInternal, so the next stream can be staged while one still plays.
  std::lock_guard lock(m_lock);
  m_next.host = host;
}

void AudioStreamer::setPort(int port) {
  std::lock_guard lock(m_lock);
  m_next.port = port;
}

void AudioStreamer::setRequest(const std::string& request) {
  std::lock_guard lock(m_lock);
  m_next.request = request;
}

// The hint staged for the next stream, which may differ from m_fileTypeHint, the one the running
// stream uses.
audio::FourCharCode AudioStreamer::fileTypeHint() const {
  std::lock_guard lock(m_lock);
  return m_next.hint;
}

// Picks the reader and, for some formats, the parser's hint from the format letter at payload
// offset 2. The reader is staged with the other settings and serves the next start.
void AudioStreamer::createFileReader(const std::string& frameBody) {
  // Payload offsets count from the byte after the 4-byte opcode.
  auto payload = [&frameBody](size_t offset) -> char {
    // A frame too short for a field yields '\0' instead of reading past its end; offset 2, for
    // example, needs a body of at least 7 bytes. A missing format letter therefore ends in the
    // default case, MP3.
    return offset + 4 < frameBody.size() ? frameBody[offset + 4] : '\0';
  };
  std::lock_guard lock(m_lock);
  m_next.reader.reset();
  switch (payload(2)) {
    case 'a':
      m_next.reader = std::make_shared<DefaultReader>();
      // The character after the format letter tells bare ADTS frames ('1' or '2') from AAC in an
      // MPEG-4 container.
      m_next.hint = payload(3) == '1' || payload(3) == '2' ? audio::kFileTypeADTS : audio::kFileTypeM4A;
      break;
    case 'o':
      m_next.reader = std::make_shared<OGGReader>();
      break;
    case 'l':
      // ALAC comes in MPEG-4; the parser sniffs the container as well.
      m_next.reader = std::make_shared<DefaultReader>();
      m_next.hint = audio::kFileTypeM4A;
      break;
    case 'f':
      m_next.reader = std::make_shared<FlacReader>();
      break;
    case 'p':
      m_next.reader = std::make_shared<PCMReader>(payload(3), payload(4), payload(5), payload(6));
      break;
    default:
      m_next.reader = std::make_shared<DefaultReader>();
      m_next.hint = audio::kFileTypeMP3;
      break;
  }
}

void AudioStreamer::start() {
  // A failed stream may still be in cleanUp, which clears the error and then sets the idle state.
  // The pause gives it time for that, and comes before the lock because cleanUp needs the lock. If
  // the streamer is still not idle afterwards, the start is ignored.
  if (m_errorCode.load() != AS_NO_ERROR) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::lock_guard lock(m_lock);
  if (state() != ASIdle) return;
  startThread();
}

// Callers hold m_lock and have found the state idle. The marks of the last stream are reset before
// the thread exists, so it cannot see old ones.
void AudioStreamer::startThread() {
  // Sent with each notification, so that an observer can tell a late message of the previous
  // stream from one of this stream.
  const uint64_t serial = ++m_streamSerial;
  setState(ASStarting);
  logLine(platform::formatText("Starting internal thread... : %llu", static_cast<unsigned long long>(serial)));
  m_threadRunning = true;
  m_stopReason = ASStopNone;
  m_endOfStream = false;
  m_pauseWanted = false;
  m_inputEnded = false;
  m_failureAfterPlayOut = AS_NO_ERROR;
  // Detached, so nobody joins it; its end shows as the idle state. The captured shared_ptr keeps
  // the streamer alive until startInternal has returned.
  std::thread([self = shared_from_this()] { self->startInternal(); }).detach();
}

bool AudioStreamer::stateIsOneOf(std::initializer_list<AudioStreamerState> states) const {
  const AudioStreamerState s = state();
  return std::find(states.begin(), states.end(), s) != states.end();
}

// Asks the thread to end and waits up to m_stopTimeout for the idle state. The streamer thread
// itself sets that state, so a call made on it while a stream runs could only wait out the
// timeout.
void AudioStreamer::stop() {
  {
    std::lock_guard lock(m_lock);
    if (m_audioQueue && stateIsOneOf({ASQueueStarting, ASPlaying, ASRebuffering, ASPaused, ASPrimed})) {
      bool running = false;
      m_err = m_audioQueue->isRunning(running);
      logLine("In the stop method- setting state to stopping - have queue");
      m_stopReason = ASStopRequested;
      setState(ASStopping);
      // A running queue reports its stop through handlePropertyChangeForQueue, which sets
      // ASStopped. A queue that is not running has no such change to report, so the state is set
      // here.
      if (running) {
        m_err = m_audioQueue->stop(true);
        if (m_err) {
          failWithErrorCode(AS_AUDIO_QUEUE_STOP_FAILED);
          return;
        }
      } else {
        setState(ASStopped);
      }
    } else if (state() != ASIdle) {
      logLine("In the stop method- setting state to stopping - do not have queue");
      m_stopReason = ASStopRequested;
      setState(ASStopped);
    }
    // Wake the thread wherever it waits: in a read, for a free buffer, in
    // its run loop.
    if (m_stream) m_stream->close();
    if (m_runLoop) m_runLoop->stop();
  }
  m_queueBufferReadyCondition.notify_all();
  if (state() == ASIdle) return;
  logLine("Waiting for init");
  // Waited for without m_lock, as cleanUp needs that lock to reach the idle state.
  std::unique_lock idle(m_idleMutex);
  const bool ended = m_idleCondition.wait_for(idle, std::chrono::duration<double>(m_stopTimeout),
                                              [this] { return state() == ASIdle; });
  if (!ended) {
    logLine(platform::formatText("Streamer thread did not end within %.1f s; it finishes on its own",
                                 m_stopTimeout));
  }
}

// What a pause does depends on how far the stream has come: before playback it is noted or turns
// ASPrimed into ASPaused, while playing it pauses the queue. In other states, such as idle or
// stopping, it does nothing.
void AudioStreamer::pause() {
  std::lock_guard lock(m_lock);
  if (stateIsOneOf({ASStarting, ASWaitingForData, ASEndOfData, ASRebuffering})) {
    // Nothing plays yet: the stream stays paused once it has its buffers.
    m_pauseWanted = true;
    return;
  }
  if (state() == ASPrimed) {
    // Primed and not started: it starts on unpause.
    setState(ASPaused);
    return;
  }
  if (state() != ASPlaying || !m_audioQueue) return;
  m_err = m_audioQueue->pause();
  if (m_err) {
    failWithErrorCode(AS_AUDIO_QUEUE_PAUSE_FAILED);
    return;
  }
  setState(ASPaused);
}

void AudioStreamer::unpause() {
  std::lock_guard lock(m_lock);
  // Cleared even if nothing is paused yet, so that a pause and unpause during buffering cancel
  // each other.
  m_pauseWanted = false;
  if (state() != ASPaused || !m_audioQueue) return;
  m_err = m_audioQueue->start();
  if (m_err) {
    failWithErrorCode(AS_AUDIO_QUEUE_PAUSE_FAILED);
    return;
  }
  setState(ASPlaying);
  // The data ended while paused: what is queued plays out now.
  if (m_endOfStream) finishPlayback();
}

void AudioStreamer::playBufferWithTime(uint64_t hostTime) {
  std::lock_guard lock(m_lock);
  audio::TimeStamp at;
  at.flags = audio::TimeStamp::kHostTimeValid;
  at.hostTime = hostTime != 0 ? audio::currentHostTime() : 0;
  // When idle this call begins the whole stream. When primed it starts the queue, and ASPlaying
  // follows from handlePropertyChangeForQueue once the queue reports that it runs.
  if (state() == ASIdle) {
    startThread();
  } else if (state() == ASPrimed && m_audioQueue) {
    m_err = m_audioQueue->start(&at);
    if (m_err) failWithErrorCode(AS_AUDIO_QUEUE_START_FAILED);
  }
}

void AudioStreamer::setVolume(double volume) {
  std::lock_guard lock(m_lock);
  // Maps 0 to 100 onto 0.0 to 1.0: 50 gives 0.5 and 150 is cut to 1.0. Any negative volume becomes
  // -1, with which no volume is sent to the queue.
  const float value = volume < 0 ? -1.0f : static_cast<float>(std::min(volume, 100.0) / 100.0);
  if (value == m_currentVolume) return;
  m_currentVolume = value;
  // Before playback the value is just kept: enqueueBuffer hands it to the queue with each buffer.
  if (m_audioQueue && value >= 0 && stateIsOneOf({ASPlaying, ASPaused})) {
    if (m_audioQueue->setParameter(audio::AudioQueue::Parameter::Volume, value) != 0) {
      logLine("Couldnt set volume??");
    }
  }
}

void AudioStreamer::killTask() { logLine("Releasing and killing bg task"); }

// ---------------------------------------------------------------------------
// Queries

bool AudioStreamer::isError() const {
  return (state() == ASStopping || state() == ASStopped) && stopReason() == ASStopError;
}

// The state is ASStopping while the queue still plays its last buffers; progress() uses this to
// keep counting through the end of the stream.
bool AudioStreamer::isPlayingOut() const {
  return state() == ASStopping && stopReason() == ASStopEndOfStream && m_errorCode.load() == AS_NO_ERROR;
}

// Not const, because a failed time query fails the stream. Where no current time can be had, the
// last known position is returned.
double AudioStreamer::progress() {
  std::lock_guard lock(m_lock);
  const bool playing = !finishingNow() && stateIsOneOf({ASPlaying, ASRebuffering, ASPaused});
  if (m_sampleRate > 0 && m_audioQueue && (playing || isPlayingOut())) {
    audio::TimeStamp now;
    m_err = m_audioQueue->currentTime(now);
    // The queue may have stopped before the state says so; that is no failure, and the position
    // stays where it was.
    if (m_err == audio::kQueueErrStopped) return m_lastProgress;
    if (m_err) {
      failWithErrorCode(AS_GET_AUDIO_TIME_FAILED);
      return m_lastProgress;
    }
    // Seconds: with m_seekTime 10 and a sample time of 88200 at 44100 Hz the position is 12.0. A
    // negative sum is raised to 0.
    m_lastProgress = std::max(0.0, m_seekTime + now.sampleTime / m_sampleRate);
  }
  return m_lastProgress;
}

uint32_t AudioStreamer::audioBufferSize() const {
  std::lock_guard lock(m_lock);
  // m_packetBufferSize is 0 until createQueue has chosen a size, and again after cleanUp; the
  // default size stands in for it then.
  const uint32_t size = m_packetBufferSize ? m_packetBufferSize : static_cast<uint32_t>(kAQDefaultBufSize);
  return size * static_cast<uint32_t>(kNumAQBufs);
}

uint32_t AudioStreamer::audioBufferFillSize() const {
  std::lock_guard lock(m_lock);
  // The sum of what was last put into each buffer. It changes when enqueueBuffer refills a buffer,
  // not when the queue gives one back.
  return m_audioBufferSizeUsed;
}

uint64_t AudioStreamer::bytesReceived() const {
  std::lock_guard lock(m_lock);
  return m_bytesReceived;
}

// True once no more audio should be taken in, which includes the time a stream plays out its end.
// A stop for a seek does not count.
bool AudioStreamer::finishingNow() const {
  return (m_errorCode.load() != AS_NO_ERROR && state() != ASIdle) ||
         ((state() == ASStopping || state() == ASStopped) && stopReason() != ASStopForSeek);
}

bool AudioStreamer::isFinishing() {
  std::lock_guard lock(m_lock);
  const bool finishing = finishingNow();
  if (finishing) logLine("Think I am finishing");
  return finishing;
}

// Narrower than finishingNow: ASStopping alone does not end the loop, because the thread has to
// stay until the queue has played out and ASStopped is set.
bool AudioStreamer::runLoopShouldExit() const {
  return m_errorCode.load() != AS_NO_ERROR || (state() == ASStopped && stopReason() != ASStopForSeek);
}

// ---------------------------------------------------------------------------
// State and notifications

void AudioStreamer::setState(AudioStreamerState newState) {
  std::lock_guard lock(m_lock);
  if (state() == newState) return;
  if (newState == ASStopped && m_failureAfterPlayOut != AS_NO_ERROR && stopReason() == ASStopEndOfStream) {
    // Played out: now the stream fails as its reader said.
    m_errorCode = m_failureAfterPlayOut;
    m_stopReason = ASStopError;
  }
  // The state changes before the waiting threads are woken, since they test it on waking. post()
  // comes last and reads the state and reason just set.
  m_state = newState;
  if (newState == ASStopping || newState == ASStopped) {
    m_queueBufferReadyCondition.notify_all();
    if (m_runLoop) m_runLoop->stop();
  }
  post(ASStatusChangedNotification, true);
}

// Always handed to the main loop, in the order of the changes (they are made
// under the lock), so that an observer never runs inside a streamer call and
// sees every change once, with the state it changed to.
void AudioStreamer::post(const char* name, bool withState) {
  Value info = Value::object();
  info["streamer"] = m_id;
  // Together with the streamer's id this names one stream; the serial alone counts the starts of
  // one streamer.
  info["stream"] = m_streamSerial.load();
  if (withState) {
    info["state"] = static_cast<int>(state());
    info["stopReason"] = static_cast<int>(stopReason());
  }
  // A bare address for observers to compare. The posted function does not follow it, so the
  // streamer may be gone when the main loop runs it.
  const void* identity = this;
  std::string notification = name;
  platform::performOnMain([notification, identity, info] {
    platform::NotificationCenter::defaultCenter().post(notification, identity, info);
  });
}

// ---------------------------------------------------------------------------
// The streamer thread

void AudioStreamer::startInternal() {
  // Linux limits thread names to 15 characters; this one has 13.
  pthread_setname_np(pthread_self(), "AudioStreamer");
  Next next;
  {
    std::lock_guard lock(m_lock);
    m_bufferSize.fill(0);
    m_audioBufferSizeUsed = 0;
    m_lastProgress = 0;
    // A reader serves one stream, even one stopped before its thread ran: a
    // later start without a new "strm" frame finds none staged and does not
    // replay the last stream.
    next = m_next;
    m_next.reader.reset();
    // A stop() that came before this thread got the lock has already set ASStopped. Nothing is
    // open yet, so the state goes straight to idle and the waiting stop() is woken without
    // cleanUp.
    if (state() != ASStarting) {
      if (state() != ASStopping && state() != ASStopped) {
        logLine(platform::formatText("### Not starting audio thread. State code is: %ld",
                                     static_cast<long>(state())));
      }
      m_threadRunning = false;
      setState(ASIdle);
      m_idleCondition.notify_all();
      return;
    }
    m_asbd = {};
    m_reader = next.reader;
    m_fileTypeHint = next.hint;
    // From here on stop() and failures on other threads can wake this thread's run loop; cleanUp
    // takes the pointer back.
    m_runLoop = &audio::StreamRunLoop::current();
  }
  {
    std::lock_guard lock(g_interruptionMutex);
    // The listener is registered once for the process and looks up the current target at each
    // call, so later streamers just replace the target.
    static bool listening = false;
    if (!listening) {
      listening = true;
      audio::AudioSession::shared().addInterruptionListener(
          [](audio::AudioSession::InterruptionState change, uint32_t) {
            std::shared_ptr<AudioStreamer> target;
            {
              std::lock_guard inner(g_interruptionMutex);
              // The target is held by a shared_ptr and called after this mutex is released, so
              // that its m_lock is not taken under g_interruptionMutex.
              target = g_interruptionTarget.lock();
            }
            if (target) target->handleInterruptionChangeToState(change);
          });
    }
    g_interruptionTarget = weak_from_this();
  }
  audio::AudioSession::shared().setCategory(audio::AudioSession::Category::Playback);
  audio::AudioSession::shared().setActive(true);

  if (openReadStream(next)) {
    audio::StreamRunLoop& loop = audio::StreamRunLoop::current();
    for (;;) {
      // Read events are handled inside this call and without m_lock. The lock is taken afterwards
      // for the checks and released before the next run, which lets controller calls in between.
      const auto result = loop.runFor(kRunLoopSlice);
      std::lock_guard lock(m_lock);
      if (state() == ASStopping && m_audioQueue) {
        // A stop whose is-running change went unannounced still ends.
        bool running = true;
        if (m_audioQueue->isRunning(running) == 0 && !running) setState(ASStopped);
      }
      if (state() == ASPlaying && m_audioQueue) {
        bool empty;
        {
          std::lock_guard buffers(m_queueBuffersMutex);
          // The queue has given back all its buffers, so it ran dry. It is paused, and
          // startOrPrimeAfterEnqueue starts it again when kBuffersToPrime buffers are in use.
          empty = m_buffersUsed == 0;
        }
        if (empty) {
          m_err = m_audioQueue->pause();
          if (m_err) {
            failWithErrorCode(AS_AUDIO_QUEUE_PAUSE_FAILED);
            break;
          }
          setState(ASRebuffering);
        }
      }
      if (result == audio::StreamRunLoop::RunResult::Finished || runLoopShouldExit()) break;
    }
  }
  cleanUp();
}

// Connects and sends the request. False sends startInternal straight to cleanUp; no error code is
// set here, so such a stream just becomes idle.
bool AudioStreamer::openReadStream(const Next& next) {
  std::unique_lock lock(m_lock);
  if (next.host.empty() || next.port <= 0 || next.port > 65535 || next.request.empty() || !next.reader) {
    return false;
  }
  // A stop() may have come between the check in startInternal and this lock.
  if (state() != ASStarting) return false;
  auto pair = audio::SocketStreamPair::createWithSocketToHost(next.host, static_cast<uint16_t>(next.port));
  m_stream = std::move(pair.readStream);
  m_input = std::make_unique<Input>(*m_stream);
  setState(ASWaitingForData);
  m_headersParsed = false;
  std::weak_ptr<AudioStreamer> weak = weak_from_this();
  m_stream->setClient(audio::ReadStream::kEventHasBytesAvailable | audio::ReadStream::kEventErrorOccurred |
                          audio::ReadStream::kEventEndEncountered,
                      [weak](audio::ReadStream&, audio::ReadStream::Event event) {
                        if (auto self = weak.lock()) self->handleReadFromStream(event);
                      });
  if (!m_stream->open()) {
    pair.writeStream->close();
    return false;
  }
  m_stream->scheduleWithCurrentRunLoop();
  audio::WriteStream& out = *pair.writeStream;
  if (!out.open()) {
    out.close();
    return false;
  }
  std::string request = next.request;
  // "Icy-MetaData: 1" asks a radio server to mix title data into the audio. The headers that would
  // tell where it sits are skipped unread, so it would reach the reader as audio; the request is
  // changed to decline it.
  replaceIgnoringCase(request, "Icy-MetaData:1", "Icy-MetaData: 0");
  replaceIgnoringCase(request, "Icy-MetaData: 1", "Icy-MetaData: 0");
  // Released for the wait, so that stop() can get in; isFinishing() in the loop then sees it.
  lock.unlock();

  // The connection may still be on its way; wait for it a little, as long as
  // nobody stops the stream meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kRequestWriteTimeout);
  size_t written = 0;
  while (written < request.size() && std::chrono::steady_clock::now() < deadline && !isFinishing()) {
    if (!out.canAcceptBytes()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    const ssize_t n = out.write(reinterpret_cast<const uint8_t*>(request.data()) + written, request.size() - written);
    if (n < 0) break;
    // A write may take just part of the request; the next round goes on behind it.
    written += static_cast<size_t>(n);
  }
  out.close();
  if (written == request.size()) return true;
  // The deadline passed, the write failed or the stream was stopped. A server that got half a
  // request cannot be expected to answer, so the read side is closed too.
  lock.lock();
  m_stream->close();
  return false;
}

// Takes the stream apart in two steps: under the lock everything is closed and moved into locals,
// and after it the objects are destroyed.
void AudioStreamer::cleanUp() {
  std::vector<std::shared_ptr<audio::AudioQueue>> queues;
  std::unique_ptr<audio::ReadStream> stream;
  std::shared_ptr<StreamReader> reader;
  {
    std::lock_guard lock(m_lock);
    if (m_stream) {
      // The client goes first, so that closing raises no further event into a half-dismantled
      // streamer.
      m_stream->setClient(0, {});
      m_stream->unschedule();
      m_stream->close();
      stream = std::move(m_stream);
    }
    if (m_audioFileStream) {
      m_err = m_audioFileStream->close();
      if (m_err) failWithErrorCode(AS_FILE_STREAM_CLOSE_FAILED);
      m_audioFileStream.reset();
    }
    if (m_audioQueue) {
      m_err = m_audioQueue->dispose(true);
      if (m_err) failWithErrorCode(AS_AUDIO_QUEUE_DISPOSE_FAILED);
      retireQueue();
    }
    // Includes a queue that failWithErrorCode retired earlier, not just the one retired above.
    queues.swap(m_retiredQueues);
    audio::AudioSession::shared().setActive(false);
    m_bytesFilled = 0;
    m_packetsFilled = 0;
    m_framesFilled = 0;
    m_bufferFrames = 0;
    m_packetTableInfo.reset();
    m_packetBufferSize = 0;
    m_audioBufferSizeUsed = 0;
    m_bytesReceived = 0;
    m_lastProgress = 0;
    m_sampleRate = 0;
    m_endOfStream = false;
    m_audioQueueBuffer.fill(nullptr);
    reader = std::move(m_reader);
    m_runLoop = nullptr;
  }
  // Outside the lock: a queue callback that was already running may be
  // waiting for it; the queues go only when none runs any more.
  for (auto& queue : queues) queue->waitUntilQuiet(2.0);
  queues.clear();
  // The input refers to the stream and so is destroyed before it.
  m_input.reset();
  stream.reset();
  reader.reset();
  {
    std::lock_guard lock(m_lock);
    // Cleared before the idle state is set, since start() takes a remaining error as a sign that
    // the last stream is still ending. It also drops errors raised while closing.
    m_errorCode = AS_NO_ERROR;
    // The reason of the stop stays until the next stream starts, and goes
    // with the idle state's notification: the controller tells a stop it
    // asked for from a stream that ended by itself.
    m_threadRunning = false;
    setState(ASIdle);
  }
  // Taking m_idleMutex after the state change keeps the signal from falling between stop()'s test
  // of the state and its wait, where it would be lost.
  std::lock_guard idle(m_idleMutex);
  m_idleCondition.notify_all();
}

// ---------------------------------------------------------------------------
// Read events (streamer thread)

void AudioStreamer::handleReadFromStream(uint32_t eventType) {
  if (m_inputEnded) return;  // the reader handed over its last audio
  if (eventType == audio::ReadStream::kEventHasBytesAvailable) {
    if (!m_headersParsed) {
      // Done falls through to the reader in the same event, because body bytes may already be
      // pending.
      switch (m_input->skipHeaders()) {
        case Input::Headers::NeedMore: return;
        case Input::Headers::Failed:
          if (!isFinishing()) failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
          return;
        case Input::Headers::Done: m_headersParsed = true; break;
      }
    }
    if (isFinishing() || !m_reader) return;
    // The parser is opened with the first body data, and just for readers that need one. Its
    // callbacks bring properties and packets back into this class.
    if (m_reader->needsFileReader() && !m_audioFileStream) {
      std::weak_ptr<AudioStreamer> weak = weak_from_this();
      m_err = audio::AudioFileStreamParser::open(
          [weak](audio::AudioFileStreamParser&, audio::AudioFileStreamParser::Property property, uint32_t&) {
            if (auto self = weak.lock()) self->handlePropertyChangeForFileStream(static_cast<uint32_t>(property));
          },
          [weak](uint32_t bytes, uint32_t packets, const void* data, const audio::StreamPacketDescription* descs) {
            if (auto self = weak.lock()) self->handleAudioPackets(data, bytes, packets, descs);
          },
          m_fileTypeHint, m_audioFileStream);
      if (m_err) {
        failWithErrorCode(AS_FILE_STREAM_OPEN_FAILED);
        return;
      }
    }
    // Bytes that came behind the headers raise no event of their own.
    do {
      // The reader gets the streamer as well, to hand its results to. The loop relies on each call
      // taking bytes, ending the input or failing the stream; otherwise it would not end.
      m_reader->readFromStream(*m_input, kStreamerReadSize, *this);
    } while (m_input->hasPending() && !m_inputEnded && !isFinishing());
  } else if (eventType == audio::ReadStream::kEventEndEncountered) {
    handleEndOfStream();
  } else if (eventType == audio::ReadStream::kEventErrorOccurred) {
    if (!isFinishing()) failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
  }
}

void AudioStreamer::handleEndOfStream() {
  if (isFinishing()) return;
  if (m_headersParsed && m_reader) {
    // The end can be reported while bytes are still unread, so these go through the reader before
    // it is asked for what it holds back.
    while (m_input->hasBytesAvailable() && !m_inputEnded && !isFinishing()) {
      m_reader->readFromStream(*m_input, kStreamerReadSize, *this);
    }
    if (!m_inputEnded) m_reader->drainAtEndOfStream(*m_input, *this);
  }
  // The reader may have ended the data itself meanwhile.
  if (m_inputEnded) return;
  endOfData();
}

// For a failure found behind good audio: it is noted, and setState turns it into the stream's
// error when playback has ended by itself. If the stream is stopped on request before that, the
// stop reason differs and the error is not raised.
void AudioStreamer::failAfterPlayingOut(int code) {
  {
    std::lock_guard lock(m_lock);
    if (finishingNow() || m_inputEnded) return;
    if (!m_audioQueue) {
      // Nothing was handed over to play out.
      failWithErrorCode(code);
      return;
    }
    m_failureAfterPlayOut = code;
    // Makes handleReadFromStream drop all later events, so nothing more is queued behind the
    // failure.
    m_inputEnded = true;
    logLine(stringForErrorCode(code) + " Playing out what was decoded first.");
  }
  endOfData();
}

// What was handed over is all there is: the last buffer goes into the queue,
// which plays it out and stops. Streamer thread.
void AudioStreamer::endOfData() {
  std::lock_guard lock(m_lock);
  if (isFinishing()) return;
  if (m_bytesFilled > 0) {
    // A short stream may end before kBuffersToPrime buffers are filled. ASEndOfData lets
    // startOrPrimeAfterEnqueue prime the queue with what there is.
    if (state() == ASWaitingForData) setState(ASEndOfData);
    // No wait for the next buffer, as nothing will be put into it.
    enqueueBuffer(false);
  } else if (state() == ASWaitingForData && m_audioQueue && m_buffersEnqueued > 0) {
    // The data ended exactly at a buffer's end, before the queue was primed.
    setState(ASEndOfData);
    startOrPrimeAfterEnqueue();
  }
  if (isFinishing()) return;
  // Still waiting means that not one buffer was queued: the response held no playable audio.
  if (state() == ASWaitingForData) {
    failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
    return;
  }
  if (!m_audioQueue) {
    m_stopReason = ASStopEndOfStream;
    setState(ASStopped);
    return;
  }
  // Remembered for a queue that does not play yet; unpause() and handlePropertyChangeForQueue call
  // finishPlayback when it does.
  m_endOfStream = true;
  if (state() == ASPrimed || state() == ASPaused) {
    // Played out once the queue is started or resumed.
    m_err = m_audioQueue->flush();
    if (m_err) failWithErrorCode(AS_AUDIO_QUEUE_FLUSH_FAILED);
    return;
  }
  if (state() == ASRebuffering && !resumeAfterRebuffering()) return;
  finishPlayback();
}

// Lets the queue play out what it holds, then stop. Under the lock.
void AudioStreamer::finishPlayback() {
  // Cleared first, so that the end is handled once.
  m_endOfStream = false;
  bool running = false;
  m_err = m_audioQueue->isRunning(running);
  m_err = m_audioQueue->flush();
  if (m_err) {
    failWithErrorCode(AS_AUDIO_QUEUE_FLUSH_FAILED);
    return;
  }
  logLine(platform::formatText("Think I have queue, stopping /EOF %d %d", static_cast<int>(state()),
                               running ? 1 : 0));
  m_stopReason = ASStopEndOfStream;
  // Set before the stop, so that the listener finds ASStopping when the queue reports its end and
  // can move on to ASStopped. A queue that is not running would report nothing, so it is stopped
  // at once.
  setState(running ? ASStopping : ASStopped);
  // false lets the queued buffers play to their end, where stop() and failWithErrorCode pass true
  // to cut them off.
  m_err = m_audioQueue->stop(false);
  if (m_err) failWithErrorCode(AS_AUDIO_QUEUE_FLUSH_FAILED);
}

// ---------------------------------------------------------------------------
// Parser and packets (streamer thread)

void AudioStreamer::writeToAudioFileStream(const uint8_t* data, size_t length) {
  if (!m_audioFileStream) return;
  // Set from the time the parser is ready to produce packets until the first packets arrive.
  const uint32_t flags = m_discontinuous ? audio::AudioFileStreamParser::kParseFlagDiscontinuity : 0;
  m_err = m_audioFileStream->parseBytes(data, length, flags);
  if (m_err && !isFinishing()) failWithErrorCode(AS_FILE_STREAM_PARSE_BYTES_FAILED);
}

void AudioStreamer::setAudioDescription(const audio::StreamBasicDescription& description) {
  std::lock_guard lock(m_lock);
  m_asbd = description;
}

void AudioStreamer::handlePropertyChangeForFileStream(uint32_t propertyId) {
  if (isFinishing()) return;
  using Property = audio::AudioFileStreamParser::Property;
  std::lock_guard lock(m_lock);
  switch (static_cast<Property>(propertyId)) {
    case Property::DataFormat:
      m_err = m_audioFileStream->dataFormat(m_asbd);
      if (m_err) failWithErrorCode(AS_FILE_STREAM_GET_PROPERTY_FAILED);
      break;
    case Property::FormatList: {
      std::vector<audio::FormatListItem> list;
      m_err = m_audioFileStream->formatList(list);
      if (m_err) {
        failWithErrorCode(AS_FILE_STREAM_GET_PROPERTY_FAILED);
        break;
      }
      // The decoder here plays HE-AAC v2 as well as HE-AAC: the first entry
      // of either kind wins.
      for (const auto& item : list) {
        if (item.format.formatID == audio::kFormatMPEG4AAC_HE ||
            item.format.formatID == audio::kFormatMPEG4AAC_HE_V2) {
          // Replaces the format that DataFormat stored. createQueue uses whatever m_asbd holds
          // when the first packets arrive.
          m_asbd = item.format;
          break;
        }
      }
      break;
    }
    case Property::PacketTableInfo: {
      audio::PacketTableInfo info;
      audio::StreamBasicDescription parsed;
      if (m_audioFileStream->packetTableInfo(info) == 0 && m_audioFileStream->dataFormat(parsed) == 0) {
        m_packetTableInfo = info;
        // Frame counts in the table belong to the parser's own format, which FormatList may have
        // replaced in m_asbd. Its frames per packet are kept so that createQueue can convert them.
        m_parserFramesPerPacket = parsed.framesPerPacket;
      }
      break;
    }
    case Property::ReadyToProducePackets: m_discontinuous = true; break;
    default: break;
  }
}

// Copies packets into the current buffer and queues it when full. m_lock is held just for each
// copy: enqueueBuffer may wait for a free buffer, and holding the lock meanwhile would keep stop()
// and the listener out.
void AudioStreamer::handleAudioPackets(const void* data, uint32_t numberBytes, uint32_t numberPackets,
                                       const audio::StreamPacketDescription* descriptions) {
  if (isFinishing()) return;
  m_discontinuous = false;
  {
    std::lock_guard lock(m_lock);
    // The queue is made with the first packets, when the format is known. A failure there leaves
    // no queue or an error, and the next line catches both.
    if (!m_audioQueue) createQueue(numberPackets, numberBytes);
    if (!m_audioQueue || isFinishing()) return;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (descriptions) {
    for (uint32_t i = 0; i < numberPackets; ++i) {
      const int64_t offset = descriptions[i].startOffset;
      const uint32_t size = descriptions[i].dataByteSize;
      // The sum is formed in 64 bits so that it cannot wrap. A packet reaching outside the
      // delivery is skipped and the others are still played.
      if (offset < 0 || static_cast<uint64_t>(offset) + size > numberBytes) continue;
      if (size > m_packetBufferSize) {
        failWithErrorCode(AS_AUDIO_BUFFER_TOO_SMALL);
        return;
      }
      // The packet does not fit into what is left, and packets are not split. enqueueBuffer moves
      // on to the next buffer, so the copy below starts at its beginning.
      if (m_packetBufferSize - m_bytesFilled < size) {
        enqueueBuffer();
        if (isFinishing()) return;
      }
      bool full;
      {
        std::lock_guard lock(m_lock);
        if (isFinishing()) return;
        audio::AudioQueueBuffer* buffer = m_audioQueueBuffer[m_fillBufferIndex];
        std::memcpy(buffer->audioData + m_bytesFilled, bytes + offset, size);
        auto& desc = m_packetDescs[m_packetsFilled];
        desc = descriptions[i];
        // The offset counted from the start of the delivery; the queue needs it from the start of
        // the buffer.
        desc.startOffset = m_bytesFilled;
        m_bytesFilled += size;
        ++m_packetsFilled;
        // A packet without a frame count of its own has the format's fixed number.
        m_framesFilled += desc.variableFramesInPacket ? desc.variableFramesInPacket : m_asbd.framesPerPacket;
        // Tested after each packet, so m_packetDescs has room for the next one. The frame limit
        // keeps a buffer to its duration even when small packets leave bytes free.
        full = m_packetsFilled >= kAQMaxPacketDescs || (m_bufferFrames > 0 && m_framesFilled >= m_bufferFrames);
      }
      if (full) enqueueBuffer();
    }
    return;
  }
  // Constant-size data: copied in whole packets, each buffer filled whole
  // (a delivery may end in the next one), so that every buffer holds its
  // duration.
  const uint32_t packetBytes = m_asbd.bytesPerPacket;
  uint32_t offset = 0;
  while (offset < numberBytes) {
    if (isFinishing()) return;
    const uint32_t remaining = numberBytes - offset;
    uint32_t space = m_packetBufferSize - m_bytesFilled;
    // Rounded down to whole packets: with 1000 bytes free and packets of 6 bytes, 996 are used.
    // The 4 left over are fewer than a packet, so the buffer counts as full.
    if (packetBytes > 0) space -= space % packetBytes;
    if (space == 0 && m_bytesFilled > 0) {
      enqueueBuffer();
      continue;
    }
    uint32_t copy = std::min(space, remaining);
    if (packetBytes > 0) copy -= copy % packetBytes;
    // Less than one whole packet is left in the delivery, or a buffer cannot hold one. Deliveries
    // of constant-size data therefore have to end on a packet boundary.
    if (copy == 0) {
      failWithErrorCode(AS_AUDIO_BUFFER_TOO_SMALL);
      return;
    }
    bool full;
    {
      std::lock_guard lock(m_lock);
      if (isFinishing()) return;
      std::memcpy(m_audioQueueBuffer[m_fillBufferIndex]->audioData + m_bytesFilled, bytes + offset, copy);
      m_bytesFilled += copy;
      offset += copy;
      // Zero makes enqueueBuffer queue the data without packet descriptions.
      m_packetsFilled = 0;
      full = m_packetBufferSize - m_bytesFilled < std::max<uint32_t>(packetBytes, 1);
    }
    if (full) enqueueBuffer();
  }
}

// Under the lock.
void AudioStreamer::createQueue(uint32_t packets, uint32_t bytes) {
  m_sampleRate = m_asbd.sampleRate;
  m_packetDuration = m_asbd.sampleRate > 0 ? m_asbd.framesPerPacket / m_asbd.sampleRate : 0;
  std::weak_ptr<AudioStreamer> weak = weak_from_this();
  std::shared_ptr<audio::AudioQueue> queue;
  m_err = audio::AudioQueue::newOutput(
      m_asbd,
      [weak](audio::AudioQueue&, audio::AudioQueueBuffer* buffer) {
        if (auto self = weak.lock()) self->handleBufferCompleteForQueue(buffer);
      },
      queue);
  if (m_err) {
    failWithErrorCode(AS_AUDIO_QUEUE_CREATION_FAILED);
    return;
  }
  m_audioQueue = queue;
  m_err = queue->addPropertyListener(audio::AudioQueue::Property::IsRunning,
                                     [weak](audio::AudioQueue&, audio::AudioQueue::Property) {
                                       if (auto self = weak.lock()) self->handlePropertyChangeForQueue();
                                     });
  if (m_err) {
    failWithErrorCode(AS_AUDIO_QUEUE_ADD_LISTENER_FAILED);
    return;
  }
  // Each buffer holds about kBufferSeconds of audio.
  uint32_t size = 0;
  m_bufferFrames = 0;
  if (m_audioFileStream) {
    uint32_t bound = 0;
    // Falls back step by step from the upper bound to the largest packet size and then to the
    // default buffer size, taking 0 as unknown.
    if (m_audioFileStream->packetSizeUpperBound(bound) != 0 || bound == 0) {
      if (m_audioFileStream->maximumPacketSize(bound) != 0 || bound == 0) bound = kAQDefaultBufSize;
    }
    // As many packets as last the buffer's time, each as large as one can
    // be; a packet lasting longer fills a buffer alone.
    uint32_t perBuffer = 1;
    if (m_asbd.sampleRate > 0 && m_asbd.framesPerPacket > 0) {
      // Were kBufferSeconds 0.2, packets of 1152 frames at 44100 Hz would give 7.66, rounded to 8
      // packets and 9216 frames per buffer. The clamp keeps at least one packet and no more than
      // there are descriptions for.
      const double count = std::round(kBufferSeconds * m_asbd.sampleRate / m_asbd.framesPerPacket);
      perBuffer = static_cast<uint32_t>(std::clamp(count, 1.0, double(kAQMaxPacketDescs)));
      m_bufferFrames = uint64_t(perBuffer) * m_asbd.framesPerPacket;
    }
    size = bound * perBuffer;
  } else {
    const uint32_t frameBytes = m_asbd.bytesPerPacket;
    if (frameBytes > 0 && m_asbd.sampleRate > 0) {
      // Were kBufferSeconds 0.2, 44100 Hz with 4 bytes per frame would give 8820 frames, or 35280
      // bytes.
      size = static_cast<uint32_t>(std::max(1.0, std::round(kBufferSeconds * m_asbd.sampleRate))) * frameBytes;
      // A reader's delivery larger than that fills one buffer.
      if (size < bytes && bytes / frameBytes == packets) size = bytes;
    } else {
      size = frameBytes ? frameBytes : static_cast<uint32_t>(kAQDefaultBufSize);
    }
    // Never smaller than the default size, in whole packets.
    if (size < kAQDefaultBufSize && frameBytes > 0) {
      size = static_cast<uint32_t>(kAQDefaultBufSize / frameBytes) * frameBytes;
    }
  }
  m_packetBufferSize = size;
  for (size_t i = 0; i < kNumAQBufs; ++i) {
    m_err = queue->allocateBuffer(size, &m_audioQueueBuffer[i]);
    if (m_err) {
      failWithErrorCode(AS_AUDIO_QUEUE_BUFFER_ALLOCATION_FAILED);
      return;
    }
    m_audioQueueBuffer[i]->userData = reinterpret_cast<void*>(i);
  }
  {
    // These are shared with the queue's thread, which takes this mutex and not m_lock when it
    // returns a buffer.
    std::lock_guard buffers(m_queueBuffersMutex);
    m_inuse.fill(false);
    m_buffersUsed = 0;
  }
  m_bufferSize.fill(0);
  m_fillBufferIndex = 0;
  m_bytesFilled = 0;
  m_packetsFilled = 0;
  m_framesFilled = 0;
  m_buffersEnqueued = 0;
  if (m_packetTableInfo) {
    // The parser counts frames of the format it found; the queue plays the
    // format chosen from its list (HE-AAC has twice the frames per packet).
    audio::PacketTableInfo info = *m_packetTableInfo;
    if (m_parserFramesPerPacket > 0 && m_asbd.framesPerPacket > 0 && m_asbd.framesPerPacket != m_parserFramesPerPacket) {
      // With 1024 frames per packet in the parser's format and 2048 in the chosen one the scale is
      // 2, so 2112 priming frames become 4224. Unscaled, too little would be trimmed.
      const double scale = double(m_asbd.framesPerPacket) / m_parserFramesPerPacket;
      info.primingFrames = static_cast<int32_t>(info.primingFrames * scale);
      info.remainderFrames = static_cast<int32_t>(info.remainderFrames * scale);
      info.numberValidFrames = static_cast<int64_t>(double(info.numberValidFrames) * scale);
    }
    queue->setPacketTableInfo(info);
  }
  if (m_audioFileStream) {
    std::vector<uint8_t> cookie;
    // Not all formats have a cookie; without one the queue is used as it is.
    if (m_audioFileStream->magicCookie(cookie) == 0 && !cookie.empty()) {
      queue->setMagicCookie(cookie.data(), static_cast<uint32_t>(cookie.size()));
    }
  }
}

// Hands the filled buffer to the queue, moves on to the next in the ring and, unless told
// otherwise, waits until that one is free. This wait holds the streamer thread, and with it the
// reading, to the pace of playback. Call it without m_lock when it may wait.
void AudioStreamer::enqueueBuffer(bool waitForNext) {
  {
    std::lock_guard lock(m_lock);
    if (isFinishing() || !m_stream || !m_audioQueue || m_bytesFilled == 0) return;
    const size_t index = m_fillBufferIndex;
    {
      std::lock_guard buffers(m_queueBuffersMutex);
      // Marked before the queue gets the buffer, since its thread may give it back at once and
      // would then find it unmarked.
      m_inuse[index] = true;
      ++m_buffersUsed;
    }
    // The buffer's former content leaves the sum before the new size is added.
    m_audioBufferSizeUsed -= m_bufferSize[index];
    m_bufferSize[index] = m_bytesFilled;
    m_audioBufferSizeUsed += m_bytesFilled;
    m_bytesReceived += m_bytesFilled;
    audio::AudioQueueBuffer* buffer = m_audioQueueBuffer[index];
    buffer->audioDataByteSize = m_bytesFilled;
    if (m_currentVolume >= 0) m_audioQueue->setParameter(audio::AudioQueue::Parameter::Volume, m_currentVolume);
    m_err = m_packetsFilled ? m_audioQueue->enqueueBuffer(buffer, m_packetsFilled, m_packetDescs.data())
                            : m_audioQueue->enqueueBuffer(buffer);
    if (m_err) {
      failWithErrorCode(AS_AUDIO_QUEUE_ENQUEUE_FAILED);
      return;
    }
    ++m_buffersEnqueued;
    startOrPrimeAfterEnqueue();
    m_fillBufferIndex = (index + 1) % kNumAQBufs;
    m_bytesFilled = 0;
    m_packetsFilled = 0;
    m_framesFilled = 0;
  }
  if (!waitForNext) return;
  std::unique_lock buffers(m_queueBuffersMutex);
  // Tests the stop and error conditions too, so that a stopped stream does not stay here. The
  // caller checks isFinishing() before it writes into the buffer.
  while (m_inuse[m_fillBufferIndex] && state() != ASStopping && state() != ASStopped &&
         m_errorCode.load() == AS_NO_ERROR) {
    // Tells handleBufferCompleteForQueue that a signal is wanted; without it buffers are returned
    // silently.
    m_waitingForBuffer = true;
    m_queueBufferReadyCondition.wait_for(buffers, std::chrono::duration<double>(kBufferWaitSlice));
    m_waitingForBuffer = false;
  }
}

// Under the lock: the queue that ran dry starts again now.
bool AudioStreamer::resumeAfterRebuffering() {
  audio::TimeStamp now;
  now.flags = audio::TimeStamp::kHostTimeValid;
  now.hostTime = audio::currentHostTime();
  m_err = m_audioQueue->start(&now);
  if (m_err) {
    failWithErrorCode(AS_AUDIO_QUEUE_START_FAILED);
    return false;
  }
  setState(ASPlaying);
  return true;
}

// Under the lock, after a buffer went into the queue.
void AudioStreamer::startOrPrimeAfterEnqueue() {
  int used;
  {
    std::lock_guard buffers(m_queueBuffersMutex);
    used = m_buffersUsed;
  }
  const bool primedNow =
      ((state() == ASWaitingForData || state() == ASRebuffering) && used >= static_cast<int>(kBuffersToPrime)) ||
      state() == ASEndOfData;
  if (!primedNow) return;
  if (state() == ASRebuffering) {
    if (m_pauseWanted) {
      // The queue stopped when it ran dry; it stays so until unpause.
      m_pauseWanted = false;
      setState(ASPaused);
      return;
    }
    resumeAfterRebuffering();
    return;
  }
  m_err = m_audioQueue->prime();
  if (m_err) {
    failWithErrorCode(AS_AUDIO_QUEUE_START_FAILED);
    return;
  }
  // The stream stays primed until playBufferWithTime or unpause() starts the queue; the
  // notification tells the controller that it can.
  setState(ASPrimed);
  post(ASBufferedNotification, false);
  if (m_pauseWanted) {
    // Paused while it waited for data: an autostart finds it paused.
    m_pauseWanted = false;
    setState(ASPaused);
  }
}

// ---------------------------------------------------------------------------
// The queue's thread

void AudioStreamer::handleBufferCompleteForQueue(audio::AudioQueueBuffer* buffer) {
  bool found = false;
  bool waiting;
  {
    std::lock_guard buffers(m_queueBuffersMutex);
    for (size_t i = 0; i < kNumAQBufs; ++i) {
      if (m_audioQueueBuffer[i] == buffer) {
        found = true;
        if (m_inuse[i]) {
          m_inuse[i] = false;
          --m_buffersUsed;
        }
        break;
      }
    }
    // Buffers come back in runs: the streamer thread is woken once, by the
    // first, rather than signalled again while it wakes.
    waiting = m_waitingForBuffer;
    m_waitingForBuffer = false;
  }
  if (waiting || !found) m_queueBufferReadyCondition.notify_all();
  if (!found) failWithErrorCode(AS_AUDIO_QUEUE_BUFFER_MISMATCH);
}

void AudioStreamer::handlePropertyChangeForQueue() {
  std::lock_guard lock(m_lock);
  // A queue that failed or was cleaned up is already retired, and its late reports are ignored.
  if (!m_audioQueue) return;
  bool running = false;
  m_audioQueue->isRunning(running);
  if (running && (state() == ASQueueStarting || state() == ASPrimed)) {
    setState(ASPlaying);
    // The whole stream fitted into the primed buffers and the data had ended before playback
    // began.
    if (m_endOfStream) finishPlayback();
  } else if (!running && state() == ASStopping) {
    setState(ASStopped);
  } else {
    logLine("AudioQueue changed state in unexpected way.");
  }
}

void AudioStreamer::handleInterruptionChangeToState(audio::AudioSession::InterruptionState change) {
  if (change == audio::AudioSession::InterruptionState::Begin) {
    pause();
  } else {
    // The session is made active again before the queue is started.
    audio::AudioSession::shared().setActive(true);
    unpause();
  }
}

// ---------------------------------------------------------------------------
// Failure

void AudioStreamer::retireQueue() {
  if (!m_audioQueue) return;
  m_retiredQueues.push_back(std::move(m_audioQueue));
  m_audioQueue.reset();
}

// Can be called on any of the threads, with or without m_lock. It records the error and wakes the
// streamer thread, which does the cleaning up.
void AudioStreamer::failWithErrorCode(int code) {
  {
    std::lock_guard lock(m_lock);
    // The first error is kept; later ones are mostly its consequences.
    if (m_errorCode.load() != AS_NO_ERROR) return;
    m_errorCode = code;
    if (m_err != 0) {
      const std::string c = audio::fourCCText(static_cast<audio::FourCharCode>(m_err));
      logLine(platform::formatText("%s err: %c%c%c%c %d\n", stringForErrorCode(code).c_str(), c[0], c[1], c[2],
                                   c[3], static_cast<int>(m_err)));
    } else {
      logLine(stringForErrorCode(code));
    }
    // In other states just the code is recorded. That is enough to end the thread, as
    // runLoopShouldExit and the wait in enqueueBuffer both test it.
    if (stateIsOneOf({ASWaitingForData, ASPlaying, ASRebuffering, ASPaused, ASPrimed})) {
      m_stopReason = ASStopError;
      setState(ASStopping);
      if (m_audioQueue) {
        // Safe on the queue's own thread: neither call waits for a callback.
        m_audioQueue->stop(true);
        m_audioQueue->dispose(true);
        retireQueue();
      }
    }
    if (m_runLoop) m_runLoop->stop();
  }
  m_queueBufferReadyCondition.notify_all();
}

}  // namespace yarvo
