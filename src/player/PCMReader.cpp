#include "player/PCMReader.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioTypes.h"
#include "player/AudioStreamerCodes.h"
#include "player/ReaderInput.h"
#include "player/StreamReaderClient.h"

namespace yarvo {

namespace audio = platform::audio;

namespace {

int sampleSizeForCode(char code) {
  switch (code) {
    case '0': return 8;
    case '1': return 16;
    case '2': return 20;
    case '3': return 32;
    default: return 0;
  }
}

int sampleRateForCode(char code) {
  switch (code) {
    case '0': return 11000;
    case '1': return 22000;
    case '2': return 32000;
    case '3': return 44100;
    case '4': return 48000;
    case '5': return 8000;
    case '6': return 12000;
    case '7': return 16000;
    case '8': return 24000;
    case '9': return 96000;
    default: return 44100;
  }
}

// 20-bit samples travel in three bytes each, like 24-bit ones.
uint32_t bytesPerSample(int bits) { return static_cast<uint32_t>((bits + 7) / 8); }

}  // namespace

PCMReader::PCMReader(char sampleSizeCode, char sampleRateCode, char channelsCode, char endianCode)
    : m_bigEndian(endianCode != '1'),
      m_sampleSize(sampleSizeForCode(sampleSizeCode)),
      m_sampleRate(sampleRateForCode(sampleRateCode)),
      m_channels(channelsCode == '1' ? 1 : 2) {}

uint32_t PCMReader::bytesPerFrame() const {
  return static_cast<uint32_t>(m_channels) * bytesPerSample(m_sampleSize);
}

void PCMReader::readFromStream(ReaderInput& stream, size_t bufSize, StreamReaderClient& client) {
  if (client.isFinishing() || !stream.hasBytesAvailable()) return;
  const uint32_t frameBytes = bytesPerFrame();
  if (frameBytes == 0) {
    client.failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
    return;
  }
  if (!m_started) {
    audio::StreamBasicDescription d;
    d.sampleRate = m_sampleRate;
    d.formatID = audio::kFormatLinearPCM;
    d.formatFlags = audio::kFormatFlagIsSignedInteger | audio::kFormatFlagIsPacked |
                    (m_bigEndian ? audio::kFormatFlagIsBigEndian : 0);
    d.bytesPerPacket = frameBytes;
    d.bytesPerFrame = frameBytes;
    d.framesPerPacket = 1;
    d.channelsPerFrame = static_cast<uint32_t>(m_channels);
    d.bitsPerChannel = bytesPerSample(m_sampleSize) * 8;
    client.setAudioDescription(d);
    m_started = true;
  }
  uint8_t bytes[kStreamerReadSize + sizeof m_carry];
  std::memcpy(bytes, m_carry.data(), m_carryLength);
  const ssize_t length = stream.read(bytes + m_carryLength, std::min(bufSize, kStreamerReadSize));
  if (length == 0) return;
  if (length < 0) {
    if (!client.isFinishing()) client.failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
    return;
  }
  const size_t total = m_carryLength + static_cast<size_t>(length);
  const size_t frames = total / frameBytes;
  const size_t whole = frames * frameBytes;
  m_carryLength = total - whole;
  std::memcpy(m_carry.data(), bytes + whole, m_carryLength);
  if (frames > 0) {
    client.handleAudioPackets(bytes, static_cast<uint32_t>(whole), static_cast<uint32_t>(frames), nullptr);
  }
}

}  // namespace yarvo
