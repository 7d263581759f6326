/*
 * Turns compressed FLAC input into PCM through libFLAC's callbacks. A read or drain call stores
 * its input and client in the Decoder, then steps libFLAC; inside each step libFLAC pulls bytes
 * through readFromCFStream and delivers decoded blocks to writeFrame, which interleaves them and
 * passes them to the client. The first block fixes the format for the rest of the stream. When the
 * stream ends or fails, the libFLAC decoder is deleted, and the null m_flac tells later calls that
 * nothing is left to decode.
 */
#include "player/FlacReader.h"

#include <FLAC/stream_decoder.h>

#include <algorithm>
#include <vector>

#include "platform/audio/AudioTypes.h"
#include "platform/foundation/Log.h"
#include "player/AudioStreamerCodes.h"
#include "player/ReaderInput.h"
#include "player/StreamReaderClient.h"

namespace yarvo {

namespace audio = platform::audio;

// libFLAC holds this object's address as callback data and the object owns the libFLAC handle, so
// it must be neither moved nor copied while the handle lives.
class FlacReader::Decoder {
 public:
  Decoder();
  ~Decoder() { deleteDecoder(); }

  void read(ReaderInput& stream, StreamReaderClient& client);
  void drain(ReaderInput& stream, StreamReaderClient& client);

  FLAC__StreamDecoderReadStatus readFromCFStream(FLAC__byte* buffer, size_t* size);
  FLAC__StreamDecoderWriteStatus writeFrame(const FLAC__Frame* frame, const FLAC__int32* const channels[]);
  void decoderError();

 private:
  // Ended and Failed both mean that decodeOne has already deleted the decoder; only Continue
  // leaves m_flac usable.
  enum class Step { Continue, Ended, Failed };
  Step decodeOne();
  void deleteDecoder();

  FLAC__StreamDecoder* m_flac = nullptr;
  bool m_started = false;
  // The decoder's read callback ran during the current read call.
  bool m_frameRead = false;
  // Borrowed from the caller for the callbacks; read and drain set both pointers before they step
  // the decoder.
  ReaderInput* m_readStream = nullptr;
  StreamReaderClient* m_st = nullptr;
  uint32_t m_channels = 0;
  uint32_t m_bitsPerSample = 0;
  // Counted per channel, as the stream info's total is: one second at 44100 Hz adds 44100 for mono
  // and stereo alike.
  uint64_t m_decodedSamples = 0;
  // Reused for each block, so the bytes handed to the client hold that block only until the next
  // writeFrame.
  std::vector<uint8_t> m_pcm;
};

namespace {

// libFLAC takes plain C functions; these three get the Decoder back from the client data and
// forward to it.
FLAC__StreamDecoderReadStatus read_cb(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes,
                                      void* clientData) {
  return static_cast<FlacReader::Decoder*>(clientData)->readFromCFStream(buffer, bytes);
}

FLAC__StreamDecoderWriteStatus write_cb(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                        const FLAC__int32* const buffer[], void* clientData) {
  return static_cast<FlacReader::Decoder*>(clientData)->writeFrame(frame, buffer);
}

void error_cb(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* clientData) {
  static_cast<FlacReader::Decoder*>(clientData)->decoderError();
}

}  // namespace

FlacReader::FlacReader() : m_decoder(std::make_unique<Decoder>()) {}
// Defined here because unique_ptr needs the complete Decoder type to delete it.
FlacReader::~FlacReader() = default;

// The size limit is ignored, since libFLAC decides how many bytes it asks for.
void FlacReader::readFromStream(ReaderInput& stream, size_t, StreamReaderClient& client) {
  m_decoder->read(stream, client);
}

void FlacReader::drainAtEndOfStream(ReaderInput& stream, StreamReaderClient& client) {
  m_decoder->drain(stream, client);
}

FlacReader::Decoder::Decoder() {
  m_flac = FLAC__stream_decoder_new();
  // The null seek, tell, length and end-of-file callbacks make libFLAC treat the input as
  // unseekable, to be decoded in one forward pass.
  if (!m_flac ||
      FLAC__stream_decoder_init_stream(m_flac, read_cb, nullptr, nullptr, nullptr, nullptr, write_cb,
                                       nullptr, error_cb, this) != FLAC__STREAM_DECODER_INIT_STATUS_OK) {
    platform::logLine("Couldn't start flac stream");
    // Without a decoder the stream's bytes are dropped and it ends as one
    // without audio.
    if (m_flac) FLAC__stream_decoder_delete(m_flac);
    m_flac = nullptr;
  }
}

void FlacReader::Decoder::deleteDecoder() {
  if (!m_flac) return;
  FLAC__stream_decoder_finish(m_flac);
  FLAC__stream_decoder_delete(m_flac);
  m_flac = nullptr;
}

FlacReader::Decoder::Step FlacReader::Decoder::decodeOne() {
  // One step handles one metadata block or one audio frame, and the read, write and error
  // callbacks run inside it.
  const bool processed = FLAC__stream_decoder_process_single(m_flac);
  const FLAC__StreamDecoderState state = FLAC__stream_decoder_get_state(m_flac);
  // The end of the FLAC stream: the input ended, or every sample that the
  // stream info announced has been decoded (a tag may follow; it is dropped).
  const uint64_t total = processed ? FLAC__stream_decoder_get_total_samples(m_flac) : 0;
  // A total of 0 means the length is unknown, so only the decoder state can end the stream. With a
  // total of 10000, blocks of 4096, 4096 and 1808 samples reach the end without waiting for more
  // input.
  if (state == FLAC__STREAM_DECODER_END_OF_STREAM || (total > 0 && m_decodedSamples >= total)) {
    deleteDecoder();
    return Step::Ended;
  }
  // A decoder that failed, aborted (the stream closed under it) or fell into
  // an error state would answer the same again: leave instead of spinning.
  if (!processed || state >= FLAC__STREAM_DECODER_OGG_ERROR) {
    deleteDecoder();
    if (!m_st->isFinishing()) m_st->failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
    return Step::Failed;
  }
  return Step::Continue;
}

void FlacReader::Decoder::read(ReaderInput& stream, StreamReaderClient& client) {
  m_readStream = &stream;
  m_st = &client;
  m_frameRead = false;
  if (client.isFinishing() || !stream.hasBytesAvailable()) return;
  // A step may be served from bytes libFLAC already buffers. Stepping goes on until the read
  // callback has run, so that a call made because bytes are available takes some of them.
  while (!m_frameRead && m_flac) {
    if (client.isFinishing()) return;
    if (decodeOne() == Step::Failed) return;
  }
  if (!m_flac) {
    // Past the end of the FLAC stream: what else comes is dropped.
    m_frameRead = true;
    uint8_t discard[kStreamerReadSize];
    // Availability is asked again because the step that ended the stream may have taken all there
    // was.
    if (stream.hasBytesAvailable()) stream.read(discard, sizeof discard);
  }
}

void FlacReader::Decoder::drain(ReaderInput& stream, StreamReaderClient& client) {
  m_readStream = &stream;
  m_st = &client;
  // Works off what libFLAC still buffers, without asking whether input is available; a read of 0
  // bytes then ends the stream.
  while (m_flac && !client.isFinishing()) {
    if (decodeOne() != Step::Continue) return;
  }
}

FLAC__StreamDecoderReadStatus FlacReader::Decoder::readFromCFStream(FLAC__byte* buffer, size_t* size) {
  m_frameRead = true;
  // A request for 0 bytes must not reach the input: its result of 0 would be taken for the end of
  // the stream below.
  if (*size == 0 || !m_readStream) return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
  const ssize_t n = m_readStream->read(buffer, *size);
  if (n < 0) {
    *size = 0;
    return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
  }
  *size = static_cast<size_t>(n);
  return n == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

FLAC__StreamDecoderWriteStatus FlacReader::Decoder::writeFrame(const FLAC__Frame* frame,
                                                              const FLAC__int32* const channels[]) {
  const uint32_t blockSize = frame->header.blocksize;
  const uint32_t channelCount = frame->header.channels;
  const uint32_t bits = frame->header.bits_per_sample;
  if ((bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
      (m_started && (channelCount != m_channels || bits != m_bitsPerSample))) {
    // A sample size the queue cannot take, or a format change the queue made
    // for the first frame cannot follow.
    m_st->failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
    // The abort makes the running process_single call fail, and decodeOne then deletes the
    // decoder.
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  const uint32_t bytesPerSample = bits / 8;
  const uint32_t frameBytes = channelCount * bytesPerSample;
  if (!m_started) {
    audio::StreamBasicDescription d;
    d.sampleRate = frame->header.sample_rate;
    d.formatID = audio::kFormatLinearPCM;
    d.formatFlags = audio::kFormatFlagIsSignedInteger | audio::kFormatFlagIsPacked;
    d.bytesPerPacket = frameBytes;
    d.bytesPerFrame = frameBytes;
    d.framesPerPacket = 1;
    d.channelsPerFrame = channelCount;
    d.bitsPerChannel = bits;
    // The client learns the format before it gets the first packets.
    m_st->setAudioDescription(d);
    m_started = true;
    m_channels = channelCount;
    m_bitsPerSample = bits;
  }
  m_decodedSamples += blockSize;
  // A stereo block of 4096 samples at 16 bits has 4-byte frames and so needs 16384 bytes.
  m_pcm.resize(static_cast<size_t>(blockSize) * frameBytes);
  uint8_t* out = m_pcm.data();
  if (bytesPerSample == 2 && channelCount == 2) {
    // The common case, without the per-sample switch.
    const FLAC__int32* left = channels[0];
    const FLAC__int32* right = channels[1];
    for (uint32_t i = 0; i < blockSize; ++i) {
      // The unsigned cast keeps the two's complement bits: -2 becomes 0xFFFE and is stored as FE
      // FF.
      const auto l = static_cast<uint16_t>(left[i]);
      const auto r = static_cast<uint16_t>(right[i]);
      out[0] = static_cast<uint8_t>(l);
      out[1] = static_cast<uint8_t>(l >> 8);
      out[2] = static_cast<uint8_t>(r);
      out[3] = static_cast<uint8_t>(r >> 8);
      out += 4;
    }
  } else {
    for (uint32_t i = 0; i < blockSize; ++i) {
      for (uint32_t c = 0; c < channelCount; ++c) {
        const auto v = static_cast<uint32_t>(channels[c][i]);
        // Enters at the sample's highest byte and falls through to the lowest. A 24-bit -2 starts
        // at case 3 and is stored as FE FF FF.
        switch (bytesPerSample) {
          case 4: out[3] = static_cast<uint8_t>(v >> 24); [[fallthrough]];
          case 3: out[2] = static_cast<uint8_t>(v >> 16); [[fallthrough]];
          case 2: out[1] = static_cast<uint8_t>(v >> 8); [[fallthrough]];
          default: out[0] = static_cast<uint8_t>(v);
        }
        out += bytesPerSample;
      }
    }
  }
  // Each PCM frame is a packet of constant size, so the packet count is the block size and no
  // packet descriptions are passed.
  m_st->handleAudioPackets(m_pcm.data(), static_cast<uint32_t>(m_pcm.size()), blockSize, nullptr);
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

// libFLAC can find its way back after a damaged frame, but here the first error it reports already
// fails the client.
void FlacReader::Decoder::decoderError() {
  if (m_st && !m_st->isFinishing()) m_st->failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
}

}  // namespace yarvo
