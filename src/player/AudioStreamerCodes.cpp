/*
 * Turns the streamer's numeric failure codes into fixed English text for the log through one
 * stateless switch, so it can be called from any thread.
 */
#include "player/AudioStreamerCodes.h"

namespace yarvo {

// Takes a plain int, so any value is accepted and the compiler can't point out an enumerator
// without a case: a code added to the enum also needs a line here, or it gets the general text.
std::string stringForErrorCode(int code) {
  switch (code) {
    case AS_NO_ERROR: return "No error.";
    case AS_NETWORK_CONNECTION_FAILED: return "Network connection failed";
    case AS_FILE_STREAM_GET_PROPERTY_FAILED: return "File stream get property failed.";
    case AS_FILE_STREAM_SEEK_FAILED: return "File stream seek failed.";
    case AS_FILE_STREAM_PARSE_BYTES_FAILED: return "Parse bytes failed.";
    case AS_FILE_STREAM_OPEN_FAILED: return "Open audio file stream failed.";
    case AS_FILE_STREAM_CLOSE_FAILED: return "Close audio file stream failed.";
    case AS_AUDIO_DATA_NOT_FOUND: return "No audio data found.";
    case AS_AUDIO_QUEUE_CREATION_FAILED: return "Audio queue creation failed.";
    case AS_AUDIO_QUEUE_BUFFER_ALLOCATION_FAILED: return "Audio buffer allocation failed.";
    case AS_AUDIO_QUEUE_ENQUEUE_FAILED: return "Queueing of audio buffer failed.";
    case AS_AUDIO_QUEUE_ADD_LISTENER_FAILED: return "Audio queue add listener failed.";
    case AS_AUDIO_QUEUE_REMOVE_LISTENER_FAILED: return "Audio queue remove listener failed.";
    case AS_AUDIO_QUEUE_START_FAILED: return "Audio queue start failed.";
    case AS_AUDIO_QUEUE_PAUSE_FAILED:
    case AS_AUDIO_QUEUE_DISPOSE_FAILED: return "Audio queue dispose failed.";
    case AS_AUDIO_QUEUE_BUFFER_MISMATCH: return "Audio queue buffers don't match.";
    case AS_AUDIO_QUEUE_STOP_FAILED: return "Audio queue stop failed.";
    case AS_AUDIO_QUEUE_FLUSH_FAILED: return "Audio queue flush failed.";
    case AS_GET_AUDIO_TIME_FAILED: return "Audio queue get current time failed.";
    // The constant's name is part of the literal, so renaming kAQDefaultBufSize leaves this text
    // unchanged.
    case AS_AUDIO_BUFFER_TOO_SMALL: return "Audio packets are larger than kAQDefaultBufSize.";
    case AS_FLAC_DECODING_FAILED: return "Flac stream failed decoding.";
    // AS_AUDIO_STREAMER_FAILED (19) has no case and ends here, as does a number outside the enum,
    // such as 23 or -1.
    default: return "Audio playback failed";
  }
}

}  // namespace yarvo
