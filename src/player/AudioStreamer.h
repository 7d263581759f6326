#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioQueue.h"
#include "platform/audio/AudioSession.h"
#include "platform/audio/AudioTypes.h"
#include "player/AudioStreamerCodes.h"
#include "player/StreamReaderClient.h"

namespace yarvo {

namespace platform::audio {
class AudioFileStreamParser;
class ReadStream;
class StreamRunLoop;
}  // namespace platform::audio

class StreamReader;

// Posted on the main thread after every state change, with the streamer as
// object and user info {"streamer": id, "stream": serial, "state": state,
// "stopReason": reason} telling which streamer and stream changed to what.
inline constexpr char ASStatusChangedNotification[] = "ASStatusChangedNotification";
// Posted on the main thread when the queue is primed, with the streamer as
// object and user info {"streamer": id, "stream": serial}.
inline constexpr char ASBufferedNotification[] = "Buffered";

// Plays one HTTP audio stream at a time: a thread of its own per stream
// connects to the host and port the server named, writes the request, skips
// the response headers and hands the body to the stream's reader, whose
// packets fill 24 buffers of an audio queue. With 23 buffers filled the queue
// is primed ("Buffered") and waits to be started.
//
// Threads: the controller calls everything but the StreamReaderClient part on
// the main thread; readers and parser callbacks run on the streamer thread;
// buffer hand-back and is-running changes on the queue's thread. The object
// is shared: its thread keeps it alive until the stream's clean-up, so
// dropping the last outside reference never waits for a stalled stream.
class AudioStreamer final : public StreamReaderClient, public std::enable_shared_from_this<AudioStreamer> {
 public:
  static std::shared_ptr<AudioStreamer> create();
  // Stops first; the thread is gone by then (it held a reference).
  ~AudioStreamer();

  AudioStreamer(const AudioStreamer&) = delete;
  AudioStreamer& operator=(const AudioStreamer&) = delete;

  // --- the controller's calls (main thread) ---
  // Where the next stream comes from; taken when it starts.
  void setHost(const std::string& host);
  void setPort(int port);
  void setRequest(const std::string& request);
  // Chooses the next stream's reader and type hint from a "strm" frame body
  // (opcode included). The reader of a running stream is left alone.
  void createFileReader(const std::string& frameBody);

  // Starts the streamer thread; only when idle. The thread takes the reader
  // that createFileReader staged; without one it ends at once, as a stream
  // that could not be opened.
  void start();
  // Stops the stream and waits until the streamer is idle again. Blocked
  // reads and buffer waits are woken; the wait is bounded (logged when it
  // runs out, the thread then finishes on its own).
  void stop();
  // A pause before anything plays (waiting for data, rebuffering, primed)
  // holds the stream once its buffers are in; unpause starts it.
  void pause();
  void unpause();
  // Idle: starts the thread; primed: starts the queue at once. A non-zero
  // host time only marks the start time as valid.
  void playBufferWithTime(uint64_t hostTime);
  // 0 to 100 (fractions allowed); a negative volume means none is applied.
  void setVolume(double volume);
  // Desktop sessions have no background tasks; logs only.
  void killTask();

  // --- queries (any thread) ---
  AudioStreamerState state() const { return m_state.load(); }
  // Idle, the reason the last stream stopped for (none before the first).
  AudioStreamerStopReason stopReason() const { return m_stopReason.load(); }
  int errorCode() const { return m_errorCode.load(); }
  bool isPlaying() const { return state() == ASPlaying; }
  bool isPaused() const { return state() == ASPaused; }
  bool isIdle() const { return state() == ASIdle; }
  // Stopping or stopped because of a failure.
  bool isError() const;
  // The data has ended and the queue plays out what it holds (progress goes
  // on until it has).
  bool isPlayingOut() const;
  // Seconds played of the current stream.
  double progress();
  // Bytes of all 24 buffers (2048 each while none is sized yet).
  uint32_t audioBufferSize() const;
  // The bytes last loaded into each of the 24 buffers, summed.
  uint32_t audioBufferFillSize() const;
  uint64_t bytesReceived() const;
  // Unique in the process; told in every notification.
  uint64_t streamerId() const { return m_id; }
  // Counts the streams started; told in every notification.
  uint64_t streamSerial() const { return m_streamSerial.load(); }
  // The type hint the next stream's parser gets.
  platform::audio::FourCharCode fileTypeHint() const;
  // How long stop() waits for the thread (tests shorten it).
  void setStopTimeout(double seconds) { m_stopTimeout = seconds; }

  // --- the reader's calls (streamer thread) ---
  bool isFinishing() override;
  void setAudioDescription(const platform::audio::StreamBasicDescription& description) override;
  void writeToAudioFileStream(const uint8_t* data, size_t length) override;
  void handleAudioPackets(const void* data, uint32_t numberBytes, uint32_t numberPackets,
                          const platform::audio::StreamPacketDescription* descriptions) override;
  void failWithErrorCode(int code) override;
  void failAfterPlayingOut(int code) override;

  class Input;

 private:
  AudioStreamer();

  struct Next {
    std::string host;
    int port = 0;
    std::string request;
    std::shared_ptr<StreamReader> reader;
    platform::audio::FourCharCode hint = 0;
  };

  void startThread();
  void startInternal();
  bool openReadStream(const Next& next);
  bool runLoopShouldExit() const;
  void cleanUp();
  void handleReadFromStream(uint32_t eventType);
  void handleEndOfStream();
  void endOfData();
  bool finishingNow() const;
  void finishPlayback();
  void handlePropertyChangeForFileStream(uint32_t propertyId);
  void handleBufferCompleteForQueue(platform::audio::AudioQueueBuffer* buffer);
  void handlePropertyChangeForQueue();
  void handleInterruptionChangeToState(platform::audio::AudioSession::InterruptionState state);
  void createQueue(uint32_t packets, uint32_t bytes);
  void enqueueBuffer(bool waitForNext = true);
  void startOrPrimeAfterEnqueue();
  bool resumeAfterRebuffering();
  void retireQueue();
  void setState(AudioStreamerState state);
  void post(const char* name, bool withState);
  bool stateIsOneOf(std::initializer_list<AudioStreamerState> states) const;

  const uint64_t m_id;
  double m_stopTimeout = 5.0;

  // The object's lock: state, stop reason, failure, the queue, the stream and
  // the buffer bookkeeping. Recursive: failures and state changes happen
  // inside other guarded steps.
  mutable std::recursive_mutex m_lock;
  std::atomic<AudioStreamerState> m_state{ASIdle};
  std::atomic<AudioStreamerStopReason> m_stopReason{ASStopNone};
  std::atomic<int> m_errorCode{AS_NO_ERROR};
  platform::audio::Status m_err = 0;
  std::atomic<uint64_t> m_streamSerial{0};
  bool m_threadRunning = false;

  Next m_next;                            // staged by the controller
  std::shared_ptr<StreamReader> m_reader;  // the running stream's, streamer thread only
  platform::audio::FourCharCode m_fileTypeHint = 0;

  std::unique_ptr<platform::audio::ReadStream> m_stream;
  std::unique_ptr<Input> m_input;
  platform::audio::StreamRunLoop* m_runLoop = nullptr;
  bool m_headersParsed = false;
  std::unique_ptr<platform::audio::AudioFileStreamParser> m_audioFileStream;
  bool m_discontinuous = false;
  // At the end of the data the queue still had to be started or resumed;
  // it plays out and stops once it runs.
  bool m_endOfStream = false;
  // A pause that came before anything played: taken once the buffers are in.
  bool m_pauseWanted = false;
  // The reader has handed over its last audio (failAfterPlayingOut): the
  // stream's further bytes are left unread.
  bool m_inputEnded = false;
  // The failure that ends the stream once it has played out.
  int m_failureAfterPlayOut = AS_NO_ERROR;
  // The stream's packet table info, from the parser (streamer thread).
  std::optional<platform::audio::PacketTableInfo> m_packetTableInfo;
  uint32_t m_parserFramesPerPacket = 0;

  platform::audio::StreamBasicDescription m_asbd;
  std::shared_ptr<platform::audio::AudioQueue> m_audioQueue;
  // Queues forgotten after a failure: their buffers stay valid for the
  // streamer thread until the clean-up releases them.
  std::vector<std::shared_ptr<platform::audio::AudioQueue>> m_retiredQueues;
  std::array<platform::audio::AudioQueueBuffer*, kNumAQBufs> m_audioQueueBuffer{};
  std::array<platform::audio::StreamPacketDescription, kAQMaxPacketDescs> m_packetDescs{};
  size_t m_fillBufferIndex = 0;
  uint32_t m_packetBufferSize = 0;
  uint32_t m_bytesFilled = 0;
  uint32_t m_packetsFilled = 0;
  // Variable-size packets: the frames a buffer takes before it is enqueued
  // (0: until it is full), and the frames in the one being filled.
  uint64_t m_bufferFrames = 0;
  uint64_t m_framesFilled = 0;
  std::array<uint32_t, kNumAQBufs> m_bufferSize{};
  uint32_t m_audioBufferSizeUsed = 0;
  uint64_t m_bytesReceived = 0;
  uint64_t m_buffersEnqueued = 0;  // this stream's

  // Guard inuse and buffersUsed between the streamer thread and the queue's.
  std::mutex m_queueBuffersMutex;
  std::condition_variable m_queueBufferReadyCondition;
  std::array<bool, kNumAQBufs> m_inuse{};
  int m_buffersUsed = 0;
  bool m_waitingForBuffer = false;  // the streamer thread waits for a buffer, not yet signalled

  // Signalled when the clean-up has made the streamer idle.
  std::mutex m_idleMutex;
  std::condition_variable m_idleCondition;

  double m_sampleRate = 0;
  double m_packetDuration = 0;
  double m_seekTime = 0;
  double m_lastProgress = 0;
  float m_currentVolume = -1;
};

}  // namespace yarvo
