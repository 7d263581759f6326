/*
 * Turns a stream of raw or WAVE-wrapped linear PCM into whole frames for the client.
 * readFromStream takes at most one chunk per call and passes it to consume, which sniffs the first
 * bytes, feeds a header to its parser if one comes, and then treats the rest as samples. start
 * must succeed before handOver runs, since it guarantees the non-zero frame size that handOver
 * divides by. Once the phase is Failed, later reads return at once.
 */
#include "player/PCMReader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/audio/AudioTypes.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "player/AudioStreamerCodes.h"
#include "player/ReaderInput.h"
#include "player/StreamReaderClient.h"

namespace yarvo {

namespace audio = platform::audio;

namespace {

std::optional<int> sampleSizeForCode(char code) {
  switch (code) {
    case '0': return 8;
    case '1': return 16;
    case '2': return 20;
    case '3': return 32;
    default: return std::nullopt;
  }
}

std::optional<int> channelsForCode(char code) {
  switch (code) {
    case '1': return 1;
    case '2': return 2;
    default: return std::nullopt;
  }
}

// Another code leaves the order open. bigEndian() then answers true, unless start() settles it as
// little-endian from a header.
std::optional<bool> bigEndianForCode(char code) {
  switch (code) {
    case '0': return true;
    case '1': return false;
    default: return std::nullopt;
  }
}

// 20-bit samples travel in three bytes each, like 24-bit ones.
uint32_t bytesPerSample(int bits) { return static_cast<uint32_t>((bits + 7) / 8); }

// The most channels the output takes.
constexpr int kMaxChannels = 8;

}  // namespace

// The codes past '9' are the characters that follow it in ASCII, ':' to '>'.
std::optional<int> PCMReader::sampleRateForCode(char code) {
  switch (code) {
    case '0': return 11025;
    case '1': return 22050;
    case '2': return 32000;
    case '3': return 44100;
    case '4': return 48000;
    case '5': return 8000;
    case '6': return 12000;
    case '7': return 16000;
    case '8': return 24000;
    case '9': return 96000;
    case ':': return 88200;
    case ';': return 176400;
    case '<': return 192000;
    case '=': return 352800;
    case '>': return 384000;
    default: return std::nullopt;
  }
}

PCMReader::PCMReader(char sampleSizeCode, char sampleRateCode, char channelsCode, char endianCode)
    : m_bigEndian(bigEndianForCode(endianCode)),
      m_sampleSize(sampleSizeForCode(sampleSizeCode)),
      m_sampleRate(sampleRateForCode(sampleRateCode)),
      m_channels(channelsForCode(channelsCode)) {}

uint32_t PCMReader::bytesPerFrame() const {
  // Stereo at 20 bits gives 2 * 3 = 6 bytes.
  return m_sampleSize ? static_cast<uint32_t>(channels()) * bytesPerSample(*m_sampleSize) : 0;
}

void PCMReader::fail(const std::string& why, StreamReaderClient& client) {
  // The phase changes even when the client is finishing and gets no error code.
  m_phase = Phase::Failed;
  platform::logLine("PCM stream: " + why);
  if (!client.isFinishing()) client.failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
}

// Settles the format (the codes, and the header's "fmt " for what they leave
// open) and hands it to the streamer.
bool PCMReader::start(StreamReaderClient& client) {
  if (m_fromHeader && m_header.format()) {
    const WaveHeader::Format& f = *m_header.format();
    if (f.formatTag != WaveHeader::kFormatPCM) {
      fail(platform::formatText("WAVE format %u is not integer PCM", unsigned(f.formatTag)), client);
      return false;
    }
    // The size comes from the room a sample takes up: a block of 6 bytes with 2 channels gives 6 *
    // 8 / 2 = 24 bits. The test for zero channels avoids a division by zero.
    const int container = f.channels ? f.blockAlign * 8 / f.channels : 0;
    // The server's code wins over the header; a difference is only logged.
    auto take = [](std::optional<int>& field, int header, const char* what) {
      if (!field) {
        field = header;
      } else if (*field != header) {
        platform::logLine(platform::formatText("PCM stream: the server's %s (%d) is used, not the header's (%d)", what,
                                               *field, header));
      }
    };
    take(m_sampleSize, container, "sample size");
    take(m_sampleRate, int(f.sampleRate), "sample rate");
    take(m_channels, f.channels, "channel count");
    if (!m_bigEndian) m_bigEndian = false;  // WAVE is little-endian
    // Set only on the header path, so 8-bit samples without a header are passed on as signed.
    m_unsigned = *m_sampleSize == 8;
  }
  // No code yields 24; that size can only come from a header.
  if (!m_sampleSize || (*m_sampleSize != 8 && *m_sampleSize != 16 && *m_sampleSize != 20 && *m_sampleSize != 24 &&
                        *m_sampleSize != 32)) {
    fail("unknown sample size", client);
    return false;
  }
  if (!m_sampleRate || *m_sampleRate <= 0) {
    fail("unknown sample rate", client);
    return false;
  }
  // At most 8 channels of 4 bytes make a frame of 32 bytes, so a cut-off frame fits in the 64
  // bytes of m_carry.
  if (channels() < 1 || channels() > kMaxChannels) {
    fail(platform::formatText("%d channels", channels()), client);
    return false;
  }
  const uint32_t frameBytes = bytesPerFrame();
  audio::StreamBasicDescription d;
  d.sampleRate = *m_sampleRate;
  d.formatID = audio::kFormatLinearPCM;
  d.formatFlags =
      audio::kFormatFlagIsSignedInteger | audio::kFormatFlagIsPacked | (bigEndian() ? audio::kFormatFlagIsBigEndian : 0);
  d.bytesPerPacket = frameBytes;
  d.bytesPerFrame = frameBytes;
  d.framesPerPacket = 1;
  d.channelsPerFrame = static_cast<uint32_t>(channels());
  // 20-bit samples are announced as 24 bits, the width of their three bytes.
  d.bitsPerChannel = bytesPerSample(*m_sampleSize) * 8;
  client.setAudioDescription(d);
  m_phase = Phase::Samples;
  return true;
}

void PCMReader::handOver(const uint8_t* data, size_t size, StreamReaderClient& client) {
  // Without a declared data size, everything up to the end of the stream counts as samples.
  if (m_samplesLeft) {
    // What follows the data chunk (a tag) is no audio.
    size = size_t(std::min<uint64_t>(size, *m_samplesLeft));
    *m_samplesLeft -= size;
  }
  if (size + m_carryLength == 0) return;
  const uint32_t frameBytes = bytesPerFrame();
  std::vector<uint8_t>& bytes = m_frames;
  bytes.resize(m_carryLength + size);
  std::memcpy(bytes.data(), m_carry.data(), m_carryLength);
  if (size > 0) std::memcpy(bytes.data() + m_carryLength, data, size);
  // With 4-byte frames, 3 carried bytes and 10 new ones make 13: three frames go out and one byte
  // is carried.
  const size_t frames = bytes.size() / frameBytes;
  const size_t whole = frames * frameBytes;
  m_carryLength = bytes.size() - whole;
  std::memcpy(m_carry.data(), bytes.data() + whole, m_carryLength);
  if (frames == 0) return;
  if (m_unsigned) {
    // Flipping the top bit moves unsigned samples to signed: 0x80 (silence) becomes 0, and 0x00
    // becomes -128. The carried bytes were saved before this and stay unflipped, so each is
    // flipped once, when its frame is complete.
    for (size_t i = 0; i < whole; ++i) bytes[i] ^= 0x80;
  }
  client.handleAudioPackets(bytes.data(), static_cast<uint32_t>(whole), static_cast<uint32_t>(frames), nullptr);
}

void PCMReader::consume(const uint8_t* data, size_t size, StreamReaderClient& client) {
  if (m_phase == Phase::Sniff) {
    const size_t n = std::min(size, m_head.size() - m_headLength);
    std::memcpy(m_head.data() + m_headLength, data, n);
    m_headLength += n;
    data += n;
    size -= n;
    // Only the bytes received so far are compared, so "RI" still counts as a possible header,
    // while a first byte other than 'R' starts the samples at once.
    const bool riff = std::memcmp(m_head.data(), "RIFF", std::min<size_t>(m_headLength, 4)) == 0;
    if (riff && m_headLength < m_head.size()) return;  // it may still become a header
    if (riff && WaveHeader::startsWave(m_head.data(), m_headLength)) {
      m_phase = Phase::Header;
      // The parser needs the sniffed bytes first, as data has already moved past them.
      m_header.feed(m_head.data(), m_headLength);
    } else {
      if (!start(client)) return;
      // The first bytes are samples: they go with the rest of this read.
      std::memcpy(m_carry.data(), m_head.data(), m_headLength);
      // handOver below joins these with the rest of the read, and plays them even if nothing else
      // is left of it.
      m_carryLength = m_headLength;
    }
  }
  // A read that ends with the sniffed bytes leaves nothing to feed yet.
  if (m_phase == Phase::Header && size > 0) {
    // One read can hold the header's end and the first samples; what feed did not use falls
    // through to handOver.
    const size_t used = m_header.feed(data, size);
    data += used;
    size -= used;
    if (m_header.failed()) {
      fail("its WAVE header is damaged: " + m_header.failure(), client);
      return;
    }
    if (!m_header.done()) return;
    m_fromHeader = true;
    m_samplesLeft = m_header.dataBytes();
    if (!start(client)) return;
  }
  if (m_phase == Phase::Samples) handOver(data, size, client);
}

void PCMReader::readFromStream(ReaderInput& stream, size_t bufSize, StreamReaderClient& client) {
  if (m_phase == Phase::Failed || client.isFinishing() || !stream.hasBytesAvailable()) return;
  uint8_t bytes[kStreamerReadSize];
  const ssize_t length = stream.read(bytes, std::min(bufSize, sizeof bytes));
  if (length == 0) return;
  if (length < 0) {
    if (!client.isFinishing()) client.failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
    return;
  }
  consume(bytes, static_cast<size_t>(length), client);
}

// Bytes still held in the sniff phase match the start of "RIFF" but are fewer than 12. As 16-bit
// stereo, 10 of them give two frames, and the last 2 bytes are not played. start() leaves the
// sniff phase, so a second call does nothing.
void PCMReader::drainAtEndOfStream(ReaderInput&, StreamReaderClient& client) {
  // A stream shorter than a header's first bytes is samples all the same.
  if (m_phase != Phase::Sniff || m_headLength == 0 || client.isFinishing()) return;
  if (!start(client)) return;
  std::memcpy(m_carry.data(), m_head.data(), m_headLength);
  m_carryLength = m_headLength;
  // No new data is passed: the held bytes go out through the carry alone.
  handOver(nullptr, 0, client);
}

}  // namespace yarvo
