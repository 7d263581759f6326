/*
 * Rebuilds each sample as an integer from its container bytes and writes it in the machine's own
 * byte order, moved up to the top of the output word. The constructor works out the per-sample
 * settings that convert() uses, and divides by channelsPerFrame unchecked, so validate() has to
 * accept the format first. decode() takes input cut at any byte: an unfinished frame waits in
 * m_partial for the next call, or is dropped by drain() and reset().
 */
#include "platform/audio/PcmDecoder.h"

#include <cstring>

namespace yarvo::platform::audio {

namespace {
constexpr uint32_t kFormatFlagIsAlignedHigh = 1u << 4;
}

Status PcmDecoder::validate(const StreamBasicDescription& f) {
  if (f.channelsPerFrame == 0 || f.channelsPerFrame > 8) return kQueueErrInvalidParameter;
  // Put as a negated range so that a NaN rate, which fails both comparisons, is refused as well.
  if (!(f.sampleRate >= 1000 && f.sampleRate <= 384000)) return kQueueErrInvalidParameter;
  if (f.framesPerPacket != 1 || f.bytesPerPacket != f.bytesPerFrame || f.bytesPerFrame == 0 ||
      f.bytesPerFrame % f.channelsPerFrame != 0)
    return kQueueErrInvalidParameter;
  // Bytes per sample, padding included: stereo with 8-byte frames has 4-byte containers, which may
  // hold 24-bit samples.
  const uint32_t container = f.bytesPerFrame / f.channelsPerFrame;
  if (container < 1 || container > 4) return kQueueErrUnsupportedFormat;
  if (f.bitsPerChannel == 0 || f.bitsPerChannel > container * 8) return kQueueErrInvalidParameter;
  if ((f.formatFlags & kFormatFlagIsFloat) && (container != 4 || f.bitsPerChannel != 32))
    return kQueueErrUnsupportedFormat;
  return kNoError;
}

PcmDecoder::PcmDecoder(const StreamBasicDescription& f) : m_format(f) {
  m_containerBytes = f.bytesPerFrame / f.channelsPerFrame;
  m_bigEndian = (f.formatFlags & kFormatFlagIsBigEndian) != 0;
  m_float = (f.formatFlags & kFormatFlagIsFloat) != 0;
  // 8-bit linear PCM without the signed flag is unsigned (offset binary);
  // wider samples are signed.
  m_signed = m_containerBytes > 1 || (f.formatFlags & kFormatFlagIsSignedInteger) != 0;
  const uint32_t bits = m_containerBytes * 8;
  // A 24-bit sample low in a 4-byte container needs 32 - 24 = 8 bits of shift; an aligned-high one
  // already sits at the top.
  if (f.bitsPerChannel < bits && !(f.formatFlags & kFormatFlagIsAlignedHigh))
    m_lowAlignShift = int(bits - f.bitsPerChannel);
  m_out.sampleRate = int(f.sampleRate);
  m_out.channels = int(f.channelsPerFrame);
  m_out.sampleType = m_float                ? AudioOutput::SampleType::Float32
                     : m_containerBytes <= 2 ? AudioOutput::SampleType::Int16
                                             : AudioOutput::SampleType::Int32;
}

void PcmDecoder::decode(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  const size_t frameBytes = m_format.bytesPerFrame;
  // Complete the held frame first, or samples would come out of order. With 4-byte frames, 3 bytes
  // held and 5 new, one byte completes the old frame and four make the next.
  if (!m_partial.empty()) {
    const size_t need = std::min(frameBytes - m_partial.size(), size);
    m_partial.insert(m_partial.end(), data, data + need);
    data += need;
    size -= need;
    if (m_partial.size() < frameBytes) return;
    convert(m_partial.data(), 1, out);
    m_partial.clear();
  }
  const size_t frames = size / frameBytes;
  convert(data, frames, out);
  m_partial.assign(data + frames * frameBytes, data + size);
}

void PcmDecoder::convert(const uint8_t* in, size_t frames, std::vector<uint8_t>& out) const {
  const size_t samples = frames * m_format.channelsPerFrame;
  const size_t outBytes = size_t(m_out.bytesPerSample());
  const size_t at = out.size();
  out.resize(at + samples * outBytes);
  uint8_t* dst = out.data() + at;
  const uint32_t cb = m_containerBytes;
  for (size_t i = 0; i < samples; ++i, in += cb, dst += outBytes) {
    // The container's bits, most significant first, as an unsigned number.
    uint32_t raw = 0;
    // Little-endian bytes 34 12 are taken from the last to the first and give 0x1234.
    for (uint32_t b = 0; b < cb; ++b) raw = (raw << 8) | (m_bigEndian ? in[b] : in[cb - 1 - b]);
    if (m_float) {
      // These are the bits of a 32-bit float already; only the byte order needed settling.
      std::memcpy(dst, &raw, 4);
      continue;
    }
    // Sign bits that fill the container above the sample fall off the top here or in the casts
    // below.
    if (m_lowAlignShift) raw <<= m_lowAlignShift;
    // Offset binary has its midpoint at 0x80; flipping the top bit makes that 0 and turns 0x00
    // into 0x80, the lowest signed value.
    if (cb == 1 && !m_signed) raw ^= 0x80;
    // Left-justify into the output word, which makes the value signed.
    if (outBytes == 2) {
      // One-byte samples move up by 8 and two-byte ones by 0, so a signed 0x80 becomes -32768.
      const auto v = int16_t(uint16_t(raw << (16 - 8 * cb)));
      std::memcpy(dst, &v, 2);
    } else {
      // A 3-byte 0x800000 moves up by 8 to 0x80000000, the lowest int32_t.
      const auto v = int32_t(raw << (32 - 8 * cb));
      std::memcpy(dst, &v, 4);
    }
  }
}

}  // namespace yarvo::platform::audio
