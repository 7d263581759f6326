/*
 * Moves at most one chunk per call from the input to the client unchanged; an empty read ends the
 * call quietly and a failed one becomes an error code.
 */
#include "player/DefaultReader.h"

#include <algorithm>
#include <cstdint>

#include "player/AudioStreamerCodes.h"
#include "player/ReaderInput.h"
#include "player/StreamReaderClient.h"

namespace yarvo {

void DefaultReader::readFromStream(ReaderInput& stream, size_t bufSize, StreamReaderClient& client) {
  if (client.isFinishing() || !stream.hasBytesAvailable()) return;
  uint8_t bytes[kStreamerReadSize];
  const ssize_t length = stream.read(bytes, std::min(bufSize, sizeof bytes));
  if (length == 0) return;
  if (length < 0) {
    // A read that fails while the client is already finishing is not reported.
    if (!client.isFinishing()) client.failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
    return;
  }
  client.writeToAudioFileStream(bytes, static_cast<size_t>(length));
}

}  // namespace yarvo
