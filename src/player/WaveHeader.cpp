/*
 * Walks the chunks of a RIFF file as a state machine that can pause at any byte. feed() either
 * gathers m_need bytes into m_pending and acts on them, or counts m_skip down without storing
 * anything. It ends at the "data" chunk header or at the first failure, and both are final.
 */
#include "player/WaveHeader.h"

#include <algorithm>
#include <cstring>

namespace yarvo {

namespace {

// The largest "fmt " body taken (the extensible form has 40 bytes).
constexpr uint32_t kMaxFormatBytes = 1024;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

}  // namespace

bool WaveHeader::startsWave(const uint8_t* data, size_t size) {
  // Bytes 4 to 7, the RIFF size, are not checked.
  return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}

void WaveHeader::fail(const std::string& why) {
  m_step = Step::Failed;
  m_failure = why;
}

void WaveHeader::readFormat() {
  const uint8_t* p = m_pending.data();
  const size_t n = m_pending.size();
  if (n < 16) {
    fail("its format chunk is too short");
    return;
  }
  Format f;
  f.formatTag = le16(p);
  f.channels = le16(p + 2);
  f.sampleRate = le32(p + 4);
  f.blockAlign = le16(p + 12);
  f.bitsPerSample = le16(p + 14);
  if (f.formatTag == kFormatExtensible) {
    // The sub-format's GUID begins with the plain format's tag.
    if (n < 40) {
      fail("its extensible format chunk is too short");
      return;
    }
    // The tag sits at offset 24 of the body, which the check for 40 bytes covers.
    f.formatTag = le16(p + 24);
  }
  m_format = f;
}

size_t WaveHeader::feed(const uint8_t* data, size_t size) {
  size_t used = 0;
  // Leaving the loop at Done makes the returned count point at the first sample.
  while (used < size && m_step != Step::Done && m_step != Step::Failed) {
    if (m_step == Step::SkipBody) {
      // The minimum is taken in 64 bits, since a padded chunk size can pass 32 bits: 0xFFFFFFFF
      // becomes 0x100000000.
      const size_t n = size_t(std::min<uint64_t>(m_skip, size - used));
      m_skip -= n;
      used += n;
      if (m_skip == 0) {
        m_step = Step::ChunkHeader;
        m_need = 8;
      }
      continue;
    }
    const size_t n = std::min(m_need - m_pending.size(), size - used);
    m_pending.insert(m_pending.end(), data + used, data + used + n);
    used += n;
    // The piece is incomplete; it stays in m_pending for the next call.
    if (m_pending.size() < m_need) break;
    const uint8_t* p = m_pending.data();
    switch (m_step) {
      case Step::Riff:
        if (!startsWave(p, m_pending.size())) {
          fail("it does not begin RIFF/WAVE");
          break;
        }
        m_step = Step::ChunkHeader;
        m_need = 8;
        break;
      case Step::ChunkHeader: {
        const uint32_t chunkSize = le32(p + 4);
        // Chunks are padded to an even size.
        const uint64_t body = uint64_t(chunkSize) + (chunkSize & 1);
        if (std::memcmp(p, "data", 4) == 0) {
          if (chunkSize != 0 && chunkSize != 0xFFFFFFFFu) m_dataBytes = chunkSize;
          m_step = Step::Done;
        } else if (std::memcmp(p, "fmt ", 4) == 0) {
          if (chunkSize > kMaxFormatBytes) {
            fail("its format chunk is too large");
            break;
          }
          m_step = chunkSize ? Step::FormatBody : Step::ChunkHeader;
          m_need = size_t(body);
          // fail() must come after the step is set, or ChunkHeader would overwrite Failed.
          if (!chunkSize) fail("its format chunk is empty");
        } else {
          // A chunk of 5 bytes skips 6; an empty one goes straight to the next chunk header.
          m_skip = body;
          m_step = body ? Step::SkipBody : Step::ChunkHeader;
          m_need = 8;
        }
        break;
      }
      case Step::FormatBody:
        readFormat();
        if (m_step != Step::Failed) {
          m_step = Step::ChunkHeader;
          m_need = 8;
        }
        break;
      default: break;
    }
    // Cleared only here, because p and readFormat() read from m_pending.
    m_pending.clear();
  }
  return used;
}

}  // namespace yarvo
