#include "platform/audio/FrameTrimmer.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/SampleBuffer.h"

namespace yarvo::platform::audio {

void FrameTrimmer::start(const PacketTableInfo& info, uint32_t decoderDelay) {
  m_active = true;
  m_position = 0;
  const uint64_t priming = uint64_t(std::max(info.primingFrames, 0));
  m_headEnd = decoderDelay + priming;
  m_tailBegin = m_tailEnd = 0;
  if (info.numberValidFrames > 0) {
    // The decoder's delay moves every frame on, but it makes no frames past
    // the stream's last: the padding it shows is the declared one less its
    // delay.
    m_tailBegin = m_headEnd + uint64_t(info.numberValidFrames);
    m_tailEnd = priming + uint64_t(info.numberValidFrames) + uint64_t(std::max(info.remainderFrames, 0));
  }
}

void FrameTrimmer::stop() { m_active = false; }

void FrameTrimmer::trim(SampleBuffer& out, size_t from, size_t frameBytes) {
  if (frameBytes == 0 || out.size() <= from) return;
  const uint64_t frames = (out.size() - from) / frameBytes;
  const uint64_t first = m_position;
  m_position += frames;
  if (!m_active) return;
  // The kept frames of [first, first + frames): those outside both dropped
  // ranges, moved down over the dropped ones.
  uint8_t* base = out.data() + from;
  uint64_t kept = 0;
  auto keep = [&](uint64_t begin, uint64_t end) {
    begin = std::max(begin, first);
    end = std::min(end, first + frames);
    if (begin >= end) return;
    std::memmove(base + kept * frameBytes, base + (begin - first) * frameBytes, size_t(end - begin) * frameBytes);
    kept += end - begin;
  };
  if (m_tailEnd > m_tailBegin) {
    keep(m_headEnd, m_tailBegin);
    keep(std::max(m_tailEnd, m_headEnd), UINT64_MAX);
  } else {
    keep(m_headEnd, UINT64_MAX);
  }
  out.truncate(from + size_t(kept) * frameBytes);
}

}  // namespace yarvo::platform::audio
