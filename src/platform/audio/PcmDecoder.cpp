#include "platform/audio/PcmDecoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace yarvo::platform::audio {

namespace {

constexpr uint32_t kFormatFlagIsAlignedHigh = 1u << 4;

// One layout's loop: Bytes bytes a sample in the given order, left-justified
// into the 16-bit (up to two bytes) or 32-bit output word, which makes the
// value signed. Float samples take the 4-byte path: their bits are copied.
template <uint32_t Bytes, bool BigEndian>
void convertSamples(const uint8_t* in, size_t samples, uint8_t* out, uint32_t shift, uint32_t flip) {
  constexpr uint32_t kOutBytes = Bytes <= 2 ? 2 : 4;
  constexpr uint32_t kJustify = 8 * (kOutBytes - Bytes);
  for (size_t i = 0; i < samples; ++i, in += Bytes, out += kOutBytes) {
    // The container's bits, most significant first, as an unsigned number.
    uint32_t raw = 0;
    for (uint32_t b = 0; b < Bytes; ++b) raw = (raw << 8) | in[BigEndian ? b : Bytes - 1 - b];
    raw = ((raw << shift) ^ flip) << kJustify;
    if constexpr (kOutBytes == 2) {
      const auto v = uint16_t(raw);
      std::memcpy(out, &v, 2);
    } else {
      std::memcpy(out, &raw, 4);
    }
  }
}

template <uint32_t Bytes>
PcmDecoder::Converter converterFor(bool bigEndian) {
  return bigEndian ? &convertSamples<Bytes, true> : &convertSamples<Bytes, false>;
}

}  // namespace

Status PcmDecoder::validate(const StreamBasicDescription& f) {
  if (f.channelsPerFrame == 0 || f.channelsPerFrame > 8) return kQueueErrInvalidParameter;
  if (!(f.sampleRate >= 1000 && f.sampleRate <= 384000)) return kQueueErrInvalidParameter;
  if (f.framesPerPacket != 1 || f.bytesPerPacket != f.bytesPerFrame || f.bytesPerFrame == 0 ||
      f.bytesPerFrame % f.channelsPerFrame != 0)
    return kQueueErrInvalidParameter;
  const uint32_t container = f.bytesPerFrame / f.channelsPerFrame;
  if (container < 1 || container > 4) return kQueueErrUnsupportedFormat;
  if (f.bitsPerChannel == 0 || f.bitsPerChannel > container * 8) return kQueueErrInvalidParameter;
  if ((f.formatFlags & kFormatFlagIsFloat) && (container != 4 || f.bitsPerChannel != 32))
    return kQueueErrUnsupportedFormat;
  return kNoError;
}

PcmDecoder::PcmDecoder(const StreamBasicDescription& f) : m_format(f) {
  const uint32_t container = f.bytesPerFrame / f.channelsPerFrame;
  const bool bigEndian = (f.formatFlags & kFormatFlagIsBigEndian) != 0;
  const bool isFloat = (f.formatFlags & kFormatFlagIsFloat) != 0;
  // 8-bit linear PCM without the signed flag is unsigned (offset binary);
  // wider samples are signed.
  if (container == 1 && !(f.formatFlags & kFormatFlagIsSignedInteger)) m_flip = 0x80;
  if (f.bitsPerChannel < container * 8 && !(f.formatFlags & kFormatFlagIsAlignedHigh))
    m_shift = container * 8 - f.bitsPerChannel;
  m_out.sampleRate = int(f.sampleRate);
  m_out.channels = int(f.channelsPerFrame);
  m_out.sampleType = isFloat          ? AudioOutput::SampleType::Float32
                     : container <= 2 ? AudioOutput::SampleType::Int16
                                      : AudioOutput::SampleType::Int32;
  const bool sameWord = container == 2 || container == 4;
  const bool nativeOrder = bigEndian == (std::endian::native == std::endian::big);
  if (sameWord && nativeOrder && m_shift == 0 && m_flip == 0) return;  // the output format already
  switch (container) {
    case 1: m_converter = converterFor<1>(bigEndian); break;
    case 2: m_converter = converterFor<2>(bigEndian); break;
    case 3: m_converter = converterFor<3>(bigEndian); break;
    default: m_converter = converterFor<4>(bigEndian); break;
  }
}

bool PcmDecoder::passesThrough(size_t size) const {
  return !m_converter && m_partialSize == 0 && size % m_format.bytesPerFrame == 0;
}

void PcmDecoder::decode(const uint8_t* data, size_t size, SampleBuffer& out) {
  const size_t frameBytes = m_format.bytesPerFrame;
  if (m_partialSize > 0) {
    const size_t need = std::min(frameBytes - m_partialSize, size);
    std::memcpy(m_partial.data() + m_partialSize, data, need);
    m_partialSize += need;
    data += need;
    size -= need;
    if (m_partialSize < frameBytes) return;
    convert(m_partial.data(), 1, out);
    m_partialSize = 0;
  }
  const size_t frames = size / frameBytes;
  convert(data, frames, out);
  m_partialSize = size - frames * frameBytes;
  std::memcpy(m_partial.data(), data + frames * frameBytes, m_partialSize);
}

void PcmDecoder::convert(const uint8_t* in, size_t frames, SampleBuffer& out) const {
  if (frames == 0) return;
  const size_t samples = frames * m_format.channelsPerFrame;
  uint8_t* dst = out.grow(samples * size_t(m_out.bytesPerSample()));
  if (m_converter) m_converter(in, samples, dst, m_shift, m_flip);
  else std::memcpy(dst, in, frames * m_format.bytesPerFrame);
}

}  // namespace yarvo::platform::audio
