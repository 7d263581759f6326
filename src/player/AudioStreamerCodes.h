#pragma once

#include <cstddef>
#include <string>

namespace yarvo {

// The audio streamer's states, stop reasons and failure codes, shared by the
// streamer, its readers and the player-protocol client.

enum AudioStreamerState {
  ASIdle = 0,            // no stream, no thread
  ASStarting = 1,        // thread requested
  ASWaitingForData = 2,  // connection opened, buffers being filled
  ASEndOfData = 3,       // the stream ended before the queue was primed
  ASQueueStarting = 4,   // accepted like ASPrimed by the queue-running handler; never entered
  ASPlaying = 5,
  ASRebuffering = 6,  // queue paused because every buffer was played
  ASStopping = 7,
  ASStopped = 8,
  ASPaused = 9,
  ASPrimed = 10,  // queue primed, waiting to be started
};

enum AudioStreamerStopReason {
  ASStopNone = 0,
  ASStopEndOfStream = 1,
  ASStopRequested = 2,
  ASStopError = 3,
  ASStopForSeek = 4,  // never set here: it belongs to seeking in files
};

enum AudioStreamerErrorCode {
  AS_NO_ERROR = 0,
  AS_NETWORK_CONNECTION_FAILED = 1,
  AS_FILE_STREAM_GET_PROPERTY_FAILED = 2,
  AS_FILE_STREAM_SEEK_FAILED = 3,
  AS_FILE_STREAM_PARSE_BYTES_FAILED = 4,
  AS_FILE_STREAM_OPEN_FAILED = 5,
  AS_FILE_STREAM_CLOSE_FAILED = 6,
  AS_AUDIO_DATA_NOT_FOUND = 7,
  AS_AUDIO_QUEUE_CREATION_FAILED = 8,
  AS_AUDIO_QUEUE_BUFFER_ALLOCATION_FAILED = 9,
  AS_AUDIO_QUEUE_ENQUEUE_FAILED = 10,
  AS_AUDIO_QUEUE_ADD_LISTENER_FAILED = 11,
  AS_AUDIO_QUEUE_REMOVE_LISTENER_FAILED = 12,
  AS_AUDIO_QUEUE_START_FAILED = 13,
  AS_AUDIO_QUEUE_PAUSE_FAILED = 14,
  AS_AUDIO_QUEUE_BUFFER_MISMATCH = 15,
  AS_AUDIO_QUEUE_DISPOSE_FAILED = 16,
  AS_AUDIO_QUEUE_STOP_FAILED = 17,
  AS_AUDIO_QUEUE_FLUSH_FAILED = 18,
  AS_AUDIO_STREAMER_FAILED = 19,
  AS_GET_AUDIO_TIME_FAILED = 20,
  AS_AUDIO_BUFFER_TOO_SMALL = 21,
  AS_FLAC_DECODING_FAILED = 22,
};

// Sizes of the streamer's machinery.
constexpr size_t kNumAQBufs = 24;          // queue buffers
constexpr size_t kAQMaxPacketDescs = 512;  // packet descriptions a buffer holds
constexpr size_t kAQDefaultBufSize = 2048;  // buffer size when nothing says otherwise
constexpr size_t kStreamerReadSize = 2048;  // bytes a reader takes from the socket at a time
constexpr size_t kBuffersToPrime = 23;      // filled buffers that prime the queue
// The audio one queue buffer holds, whatever the format: buffers are sized
// by duration, so that the 24 of them hold about the same time of any
// stream, and a buffer goes into the queue once it holds that much.
constexpr double kBufferSeconds = 0.1;

// The log message of a failure code.
std::string stringForErrorCode(int code);

}  // namespace yarvo
