/*
 * Takes apart the headers of compressed audio: MPEG Layer III and ADTS frames, AAC and ALAC
 * configurations, and the index of an MP4 file. The frame parsers fill a FrameHeader, from which
 * the info-frame readers find their offsets. For MP4, parseMp4Index walks the boxes to the first
 * usable sound track, has parseSampleEntry set format and cookie, has buildSamples list the
 * samples, and then works out the gapless trims. That order matters, since the later steps read
 * the format's rate and frames per packet. Failure comes back as false or an empty optional, and
 * no state is kept between calls.
 */
#include "platform/audio/AudioContainers.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace yarvo::platform::audio::containers {

namespace {

// The big-endian readers do no bounds check; the caller must have made sure that 2, 4 or 8 bytes
// are there.
uint16_t be16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
uint32_t be32(const uint8_t* p) {
  // Each byte is widened first, because shifting a promoted int by 24 could run into its sign bit.
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint64_t be64(const uint8_t* p) { return (uint64_t(be32(p)) << 32) | be32(p + 4); }

constexpr uint32_t kMpeg1Rates[3] = {44100, 48000, 32000};
// Indexed by the header's four bitrate bits. The zeros at 0 and 15 are placeholders, as
// parseMpegHeader refuses both indexes.
constexpr uint32_t kLayer3Mpeg1Kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr uint32_t kLayer3Mpeg2Kbps[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr uint32_t kAacRates[13] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                    22050, 16000, 12000, 11025, 8000,  7350};

// Reads bits most significant first; reading past the end yields zeros and
// marks the reader bad.
class BitReader {
 public:
  BitReader(const uint8_t* p, size_t n) : m_p(p), m_n(n) {}
  // Returns up to 32 bits. The bad mark stays set once the data has run out, so a caller can read
  // a whole structure and test bad() once at the end.
  uint32_t get(int bits) {
    uint32_t v = 0;
    for (int i = 0; i < bits; ++i) {
      v <<= 1;
      if (m_pos >= m_n * 8) {
        m_bad = true;
        continue;
      }
      v |= (m_p[m_pos / 8] >> (7 - m_pos % 8)) & 1;
      ++m_pos;
    }
    return v;
  }
  bool bad() const { return m_bad; }

 private:
  const uint8_t* m_p;
  size_t m_n;
  size_t m_pos = 0;
  bool m_bad = false;
};

// Appends bits most significant first. m_bit counts the bits used in the last byte, and 0 means
// that the next bit opens a new zeroed byte, so an unfinished last byte is padded with zeros.
class BitWriter {
 public:
  void put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (m_bit == 0) m_bytes.push_back(0);
      if ((value >> i) & 1) m_bytes.back() |= uint8_t(0x80 >> m_bit);
      m_bit = (m_bit + 1) % 8;
    }
  }
  std::vector<uint8_t> bytes() const { return m_bytes; }

 private:
  std::vector<uint8_t> m_bytes;
  int m_bit = 0;
};

uint32_t readObjectType(BitReader& r) {
  uint32_t type = r.get(5);
  // 31 is an escape: six more bits follow and count from 32, so 31 followed by 4 means type 36.
  if (type == 31) type = 32 + r.get(6);
  return type;
}

uint32_t readSampleRate(BitReader& r, uint32_t& index) {
  index = r.get(4);
  // Index 15 announces an explicit 24-bit rate. The reserved indexes 13 and 14 come back as rate
  // 0, which parseAudioSpecificConfig refuses for the core rate.
  if (index == 15) return r.get(24);
  return aacSampleRateForIndex(index);
}

// Configurations 1 to 6 equal their channel count and 7 means eight channels. 0 is the answer for
// the others, and callers put in their own default.
uint32_t channelsForConfig(uint32_t config) {
  if (config >= 1 && config <= 6) return config;
  if (config == 7) return 8;
  return 0;
}

}  // namespace

// Reads a Layer III header from four bytes and leaves out untouched unless every check passes. The
// strict checks matter because the 11 sync bits alone also turn up by chance in other data.
bool parseMpegHeader(const uint8_t* p, size_t n, FrameHeader& out) {
  if (n < 4) return false;
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
  const uint32_t versionBits = (p[1] >> 3) & 3;
  const uint32_t layerBits = (p[1] >> 1) & 3;
  if (versionBits == 1 || layerBits != 1) return false;  // reserved version; Layer III only
  const uint32_t bitrateIndex = p[2] >> 4;
  const uint32_t rateIndex = (p[2] >> 2) & 3;
  if (bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
  if ((p[3] & 3) == 2) return false;  // reserved emphasis
  FrameHeader h;
  h.mpegVersion = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
  // MPEG-2 halves the MPEG-1 rate and 2.5, held as 25, quarters it: 44100 becomes 22050 or 11025.
  h.sampleRate = kMpeg1Rates[rateIndex] / (h.mpegVersion == 1 ? 1 : h.mpegVersion == 2 ? 2 : 4);
  h.sampleRateIndex = rateIndex;
  h.bitRate = (h.mpegVersion == 1 ? kLayer3Mpeg1Kbps : kLayer3Mpeg2Kbps)[bitrateIndex] * 1000;
  const uint32_t padding = (p[2] >> 1) & 1;
  h.framesPerFrame = h.mpegVersion == 1 ? 1152 : 576;
  // Whole-number division is intended, as the padding bit supplies the odd byte. At 128 kbit/s and
  // 44100 Hz, 144 * 128000 / 44100 gives 417, or 418 with padding. The sample rate cannot be 0
  // here because rate index 3 was refused.
  h.frameBytes = (h.mpegVersion == 1 ? 144 : 72) * h.bitRate / h.sampleRate + padding;
  h.channels = (p[3] >> 6) == 3 ? 1 : 2;
  h.crc = (p[1] & 1) == 0;
  h.headerBytes = 0;  // the decoder takes the whole frame
  if (h.frameBytes < 24) return false;
  out = h;
  return true;
}

bool parseAdtsHeader(const uint8_t* p, size_t n, FrameHeader& out) {
  if (n < 7) return false;
  // Twelve sync bits must be set and the two layer bits clear. The mask leaves out the MPEG
  // version bit and the CRC bit, so both values of each pass.
  if (p[0] != 0xFF || (p[1] & 0xF6) != 0xF0) return false;
  FrameHeader h;
  h.adts = true;
  h.crc = (p[1] & 1) == 0;
  // A clear protection bit means that a two-byte CRC follows the seven fixed bytes.
  h.headerBytes = h.crc ? 9 : 7;
  h.aacObjectType = (p[2] >> 6) + 1;
  h.sampleRateIndex = (p[2] >> 2) & 0xF;
  if (h.sampleRateIndex >= 13) return false;
  h.sampleRate = kAacRates[h.sampleRateIndex];
  h.channelConfig = ((p[2] & 1) << 2) | (p[3] >> 6);
  h.channels = channelsForConfig(h.channelConfig);
  if (h.channels == 0) h.channels = 2;  // configured in-band; the decoder finds out
  // A 13-bit length spread over three bytes, and it counts the header too. That is why a value no
  // greater than headerBytes is refused further down: it would leave no audio.
  h.frameBytes = ((uint32_t(p[3]) & 3) << 11) | (uint32_t(p[4]) << 3) | (uint32_t(p[5]) >> 5);
  h.rawBlocks = (p[6] & 3) + 1;
  h.framesPerFrame = 1024;
  if (h.frameBytes <= h.headerBytes) return false;
  out = h;
  return true;
}

// Tells whether two headers can belong to one stream. Bit rate and frame length are left out
// because they may change from frame to frame, as may the channel mode of MPEG frames.
bool sameStream(const FrameHeader& a, const FrameHeader& b) {
  if (a.adts != b.adts) return false;
  if (a.adts)
    return a.aacObjectType == b.aacObjectType && a.sampleRateIndex == b.sampleRateIndex &&
           a.channelConfig == b.channelConfig;
  return a.mpegVersion == b.mpegVersion && a.sampleRate == b.sampleRate;
}

namespace {
// The size of the Layer III side information, which lies between header and audio data. The Xing
// or Info mark comes directly after it: in MPEG-1 stereo without CRC at 4 + 32 = 36.
size_t sideInfoBytes(const FrameHeader& h) {
  if (h.mpegVersion == 1) return h.channels == 1 ? 17 : 32;
  return h.channels == 1 ? 9 : 17;
}
}  // namespace

// p must hold the whole frame, since the checks go by h.frameBytes and not by a buffer length. The
// VBRI mark sits at byte 36 whatever the channel count or version.
bool isInfoFrame(const FrameHeader& h, const uint8_t* p) {
  const size_t at = 4 + (h.crc ? 2 : 0) + sideInfoBytes(h);
  if (at + 8 <= h.frameBytes && (std::memcmp(p + at, "Xing", 4) == 0 || std::memcmp(p + at, "Info", 4) == 0))
    return true;
  return 36 + 4 <= h.frameBytes && std::memcmp(p + 36, "VBRI", 4) == 0;
}

bool infoFrameCount(const FrameHeader& h, const uint8_t* p, uint32_t& frames) {
  const size_t at = 4 + (h.crc ? 2 : 0) + sideInfoBytes(h);
  if (at + 12 <= h.frameBytes && (std::memcmp(p + at, "Xing", 4) == 0 || std::memcmp(p + at, "Info", 4) == 0)) {
    // Bit 0 of the flags says whether a frame count is present; without it the four bytes after
    // the flags belong to another field.
    if ((be32(p + at + 4) & 1) == 0) return false;
    frames = be32(p + at + 8);
    return true;
  }
  if (36 + 18 <= h.frameBytes && std::memcmp(p + 36, "VBRI", 4) == 0) {
    frames = be32(p + 36 + 14);
    return true;
  }
  return false;
}

bool infoFrameGapless(const FrameHeader& h, const uint8_t* p, uint32_t& delay, uint32_t& padding) {
  const size_t at = 4 + (h.crc ? 2 : 0) + sideInfoBytes(h);
  if (at + 8 > h.frameBytes || (std::memcmp(p + at, "Xing", 4) != 0 && std::memcmp(p + at, "Info", 4) != 0))
    return false;
  const uint32_t flags = be32(p + at + 4);
  // The LAME tag follows the fields the flags announce: frames, bytes, the
  // seek table, the quality.
  const size_t tag = at + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
  if (tag + 24 > h.frameBytes) return false;
  const uint8_t* encoder = p + tag;
  if (std::memcmp(encoder, "LAME", 4) != 0 && std::memcmp(encoder, "Lavf", 4) != 0 &&
      std::memcmp(encoder, "Lavc", 4) != 0)
    return false;
  const uint8_t* v = p + tag + 21;
  // Two 12-bit numbers share three bytes. For 24 04 56 in hex the delay is 0x240 = 576 and the
  // padding 0x456 = 1110.
  delay = (uint32_t(v[0]) << 4) | (v[1] >> 4);
  padding = (uint32_t(v[1] & 0x0F) << 8) | v[2];
  return true;
}

// The largest frame at the highest bitrate of the version, with one byte for padding. For MPEG-1
// at 44100 Hz that is 144 * 320000 / 44100 = 1044, plus 1. h.sampleRate must not be 0.
uint32_t mpegPacketUpperBound(const FrameHeader& h) {
  const uint32_t maxRate = (h.mpegVersion == 1 ? 320 : 160) * 1000;
  return (h.mpegVersion == 1 ? 144 : 72) * maxRate / h.sampleRate + 1;
}

// 6144 bits per channel and frame is the AAC decoder's input buffer limit.
uint32_t aacPacketUpperBound(uint32_t channels) { return 768 * std::max<uint32_t>(channels, 1); }

uint32_t aacSampleRateForIndex(uint32_t index) { return index < 13 ? kAacRates[index] : 0; }

// Two bytes are enough for the common case: 12 10 in hex splits into 00010, 0100 and 0010, which
// is object type 2, rate index 4 (44100 Hz) and two channels.
std::optional<AacConfig> parseAudioSpecificConfig(const uint8_t* p, size_t n) {
  if (!p || n < 2) return std::nullopt;
  BitReader r(p, n);
  AacConfig c;
  c.objectType = readObjectType(r);
  c.sampleRate = readSampleRate(r, c.sampleRateIndex);
  c.channelConfig = r.get(4);
  // Types 5 and 29 signal SBR openly, 29 with parametric stereo. The rate read before is then the
  // core's; the output rate and the core's real object type follow and must be read in this order.
  if (c.objectType == 5 || c.objectType == 29) {
    c.sbr = true;
    c.ps = c.objectType == 29;
    uint32_t extIndex = 0;
    c.extensionSampleRate = readSampleRate(r, extIndex);
    c.objectType = readObjectType(r);
  }
  // The bad mark is tested only here, after the last read, so it covers each field above.
  if (r.bad() || c.sampleRate == 0 || c.objectType == 0) return std::nullopt;
  c.channels = channelsForConfig(c.channelConfig);
  if (c.extensionSampleRate == 0 && c.sbr) c.extensionSampleRate = c.sampleRate * 2;
  return c;
}

std::vector<uint8_t> makeAudioSpecificConfig(const AacConfig& config) {
  BitWriter w;
  // 31 in this five-bit field would announce an extended type, so the value is held to 30.
  w.put(std::min<uint32_t>(config.objectType, 30), 5);
  uint32_t index = config.sampleRateIndex;
  // The stored index counts only if it agrees with the rate. Otherwise the table is searched, and
  // a rate that is not in it is written out in 24 bits behind index 15. That makes five bytes in
  // place of two.
  if (index >= 13 || aacSampleRateForIndex(index) != config.sampleRate) {
    index = 15;
    for (uint32_t i = 0; i < 13; ++i)
      if (kAacRates[i] == config.sampleRate) index = i;
  }
  w.put(index, 4);
  if (index == 15) w.put(config.sampleRate, 24);
  w.put(config.channelConfig, 4);
  w.put(0, 3);  // 1024-sample frames, no core coder, no extension
  return w.bytes();
}

// Lists the formats the stream may decode to, richest first and the plain core last. The list is
// empty when SBR is neither signalled nor likely. A mono core at 22050 Hz gives HE v2 in stereo at
// 44100, HE in mono at 44100, then the core.
std::vector<FormatListItem> aacFormatList(const StreamBasicDescription& core, const AacConfig& config) {
  std::vector<FormatListItem> list;
  // Implicitly signalled SBR is possible whenever the core runs at half a
  // normal output rate; the decoder finds out which it is.
  const bool sbrPossible = config.sbr || core.sampleRate <= 24000;
  if (!sbrPossible) return list;
  StreamBasicDescription he = core;
  he.formatID = kFormatMPEG4AAC_HE;
  he.sampleRate = config.extensionSampleRate ? config.extensionSampleRate : core.sampleRate * 2;
  // Rate and frames per packet double together, so a packet keeps its playing time: 1024 frames at
  // 22050 Hz last as long as 2048 at 44100.
  he.framesPerPacket = core.framesPerPacket * 2;
  if (config.ps || (!config.sbr && core.channelsPerFrame == 1)) {
    StreamBasicDescription v2 = he;
    v2.formatID = kFormatMPEG4AAC_HE_V2;
    v2.channelsPerFrame = 2;
    list.push_back({v2, 0});
  }
  list.push_back({he, 0});
  list.push_back({core, 0});
  return list;
}

// Accepts the bare 24-byte configuration or one wrapped in an 'alac' atom, whose 12 leading bytes
// are size, type and version with flags.
std::optional<AlacConfig> parseAlacConfig(const uint8_t* p, size_t n) {
  if (!p) return std::nullopt;
  if (n >= 36 && std::memcmp(p + 4, "alac", 4) == 0) {
    p += 12;
    n -= 12;
  }
  if (n < 24) return std::nullopt;
  AlacConfig c;
  c.frameLength = be32(p);
  c.bitDepth = p[5];
  c.channels = p[9];
  c.maxFrameBytes = be32(p + 12);
  c.avgBitRate = be32(p + 16);
  c.sampleRate = be32(p + 20);
  // Limits what the file can ask for, as these numbers go on into the track's format. Any value
  // outside them fails the whole configuration.
  if (c.frameLength == 0 || c.frameLength > 65536 || c.channels == 0 || c.channels > 8 || c.sampleRate == 0 ||
      c.sampleRate > 384000)
    return std::nullopt;
  if (c.bitDepth != 16 && c.bitDepth != 20 && c.bitDepth != 24 && c.bitDepth != 32) return std::nullopt;
  return c;
}

// Brings both cookie forms to the 36-byte atom. An atom is copied as it is; a bare configuration
// gets the 12-byte header, and one shorter than 24 bytes is filled up with zeros.
std::vector<uint8_t> alacAtom(const uint8_t* p, size_t n) {
  if (n >= 36 && std::memcmp(p + 4, "alac", 4) == 0) return std::vector<uint8_t>(p, p + 36);
  std::vector<uint8_t> atom = {0, 0, 0, 36, 'a', 'l', 'a', 'c', 0, 0, 0, 0};
  atom.insert(atom.end(), p, p + std::min<size_t>(n, 24));
  atom.resize(36, 0);
  return atom;
}

// Compares four bytes without a length, so the caller must have them ready.
bool isMp4BoxType(const uint8_t* p) {
  static const char* const kTypes[] = {"ftyp", "moov", "mdat", "free", "skip", "wide", "uuid", "pdin", "styp"};
  for (const char* t : kTypes)
    if (std::memcmp(p, t, 4) == 0) return true;
  return false;
}

namespace {

// A box inside a parent's body.
struct Box {
  uint32_t type = 0;
  const uint8_t* body = nullptr;
  size_t size = 0;
};

// Iterates the child boxes of a body; stops at the first malformed one.
class Boxes {
 public:
  // Keeps a pointer into the caller's data and copies nothing; each Box handed out points there
  // too and is good only as long as that data is.
  Boxes(const uint8_t* p, size_t n) : m_p(p), m_n(n) {}
  bool next(Box& out) {
    if (m_pos + 8 > m_n) return false;
    const uint8_t* b = m_p + m_pos;
    uint64_t size = be32(b);
    size_t header = 8;
    // Size 1 means that the real size follows as 64 bits, and size 0 means that the box runs to
    // the end of its parent.
    if (size == 1) {
      if (m_pos + 16 > m_n) return false;
      size = be64(b + 8);
      header = 16;
    } else if (size == 0) {
      size = m_n - m_pos;
    }
    // Compared as 64 bits before any narrowing to size_t. The lower limit also makes m_pos grow by
    // at least 8 for each box, so a loop over next() comes to an end.
    if (size < header || size > m_n - m_pos) return false;
    out.type = be32(b + 4);
    out.body = b + header;
    out.size = size_t(size) - header;
    m_pos += size_t(size);
    return true;
  }

 private:
  const uint8_t* m_p;
  size_t m_n;
  size_t m_pos = 0;
};

// Finds the first direct child of that type; deeper boxes are not searched. A malformed box ends
// the walk, so a match behind it is not found, and out is then left as it was.
bool findChild(const uint8_t* p, size_t n, const char (&type)[5], Box& out) {
  Boxes boxes(p, n);
  Box b;
  while (boxes.next(b)) {
    if (b.type == fourCC(type)) {
      out = b;
      return true;
    }
  }
  return false;
}

// Reads an MPEG-4 descriptor header; answers the body's size.
bool readDescriptor(const uint8_t*& p, const uint8_t* end, uint8_t& tag, size_t& size) {
  if (p >= end) return false;
  tag = *p++;
  size = 0;
  for (int i = 0; i < 4; ++i) {
    if (p >= end) return false;
    const uint8_t b = *p++;
    size = (size << 7) | (b & 0x7F);
    if (!(b & 0x80)) break;
  }
  return size <= size_t(end - p);
}

// The AudioSpecificConfig inside an 'esds' body.
bool parseEsds(const uint8_t* p, size_t n, std::vector<uint8_t>& asc, std::string& why) {
  if (n < 4) return false;
  // Skips the version and flags of the full box.
  const uint8_t* q = p + 4;
  const uint8_t* end = p + n;
  uint8_t tag = 0;
  size_t size = 0;
  if (!readDescriptor(q, end, tag, size) || tag != 3 || size < 3) return false;
  // From here on the limit is the end of the outer descriptor, not of the box.
  end = q + size;
  const uint8_t flags = q[2];
  q += 3;
  // The flags announce optional fields that must be stepped over to reach the nested descriptors:
  // two bytes, then a string with its length in front, then two bytes again.
  if (flags & 0x80) q += 2;
  if (flags & 0x40) {
    if (q >= end) return false;
    q += 1 + *q;
  }
  if (flags & 0x20) q += 2;
  if (q > end) return false;
  while (q < end) {
    if (!readDescriptor(q, end, tag, size)) return false;
    const uint8_t* body = q;
    q += size;
    // Other descriptors are passed over. The first one with tag 4 decides the result, because each
    // path below returns.
    if (tag != 4) continue;
    if (size < 13) return false;
    const uint8_t oti = body[0];
    if (oti != 0x40 && oti != 0x66 && oti != 0x67 && oti != 0x68) {
      // Set only for a codec that is not taken; the other failures leave why empty and
      // parseSampleEntry then calls the configuration malformed.
      why = "unsupported";
      return false;
    }
    // Thirteen fixed bytes come before the nested descriptors, and the one with tag 5 holds the
    // wanted bytes.
    const uint8_t* d = body + 13;
    const uint8_t* dEnd = body + size;
    while (d < dEnd) {
      uint8_t t = 0;
      size_t s = 0;
      if (!readDescriptor(d, dEnd, t, s)) return false;
      if (t == 5) {
        asc.assign(d, d + s);
        return true;
      }
      d += s;
    }
    return false;
  }
  return false;
}

uint32_t alacFlagsForDepth(uint32_t depth) {
  switch (depth) {
    case 16: return kALACFlag16BitSource;
    case 20: return kALACFlag20BitSource;
    case 24: return kALACFlag24BitSource;
    default: return kALACFlag32BitSource;
  }
}

// The sample description: format, format list and cookie.
bool parseSampleEntry(const Box& entry, Mp4Track& track, std::string& why) {
  const uint8_t* p = entry.body;
  size_t n = entry.size;
  if (n < 28) return false;
  const uint16_t version = be16(p + 8);
  const uint32_t entryChannels = be16(p + 16);
  // 28 bytes of fixed fields come before the child boxes. QuickTime's version 1 adds 16 and
  // version 2 adds 36, and a wrong sum would make the search for children start in the middle of a
  // field.
  size_t fields = 28;
  if (version == 1) fields += 16;
  else if (version == 2) fields += 36;
  if (n < fields) return false;
  const uint8_t* children = p + fields;
  const size_t childBytes = n - fields;
  StreamBasicDescription& f = track.format;
  if (entry.type == fourCC("mp4a")) {
    Box esds;
    if (!findChild(children, childBytes, "esds", esds)) {
      // QuickTime files may keep the 'esds' one level down, inside a 'wave' box.
      Box wave;
      if (!findChild(children, childBytes, "wave", wave) || !findChild(wave.body, wave.size, "esds", esds)) {
        why = "no codec configuration";
        return false;
      }
    }
    std::vector<uint8_t> asc;
    if (!parseEsds(esds.body, esds.size, asc, why)) {
      if (why.empty()) why = "malformed codec configuration";
      return false;
    }
    auto config = parseAudioSpecificConfig(asc.data(), asc.size());
    if (!config) {
      why = "malformed AAC configuration";
      return false;
    }
    // Channel configuration 0 gives no count, so the sample entry's own number is used, and stereo
    // if that is 0 too. This has to come before aacFormatList, which looks at the channel count.
    if (config->channels == 0) config->channels = entryChannels ? entryChannels : 2;
    f.formatID = kFormatMPEG4AAC;
    f.sampleRate = config->sampleRate;
    f.channelsPerFrame = config->channels;
    f.framesPerPacket = 1024;
    track.formatList = aacFormatList(f, *config);
    track.cookie = asc;
    return true;
  }
  if (entry.type == fourCC("alac")) {
    Box alac;
    std::optional<AlacConfig> config;
    // The child has the same type as the entry itself. Its body starts with four bytes of version
    // and flags, hence 28 bytes for a 24-byte configuration.
    if (findChild(children, childBytes, "alac", alac) && alac.size >= 28)
      config = parseAlacConfig(alac.body + 4, alac.size - 4);
    if (!config) {
      why = "malformed ALAC configuration";
      return false;
    }
    f.formatID = kFormatALAC;
    f.sampleRate = config->sampleRate;
    f.formatFlags = alacFlagsForDepth(config->bitDepth);
    f.channelsPerFrame = config->channels;
    f.framesPerPacket = config->frameLength;
    track.cookie = alacAtom(alac.body + 4, 24);
    // Only a first value: buildSamples raises it if a listed sample is larger.
    if (config->maxFrameBytes) track.maxSampleSize = config->maxFrameBytes;
    return true;
  }
  why = "unsupported";
  return false;
}

// Samples of constant size need no table, so the file's length does not bound their count. This
// limit does, before memory is reserved for them.
constexpr size_t kMaxSamples = 16 * 1024 * 1024;

// The one edit of a track that shows its media (empty edits, the delays
// before it, aside): where the shown media starts, in the media's time scale,
// and how long it runs, in the movie's.
struct Edit {
  int64_t mediaTime = 0;
  uint64_t duration = 0;
};

std::optional<Edit> parseEditList(const Box& elst) {
  if (elst.size < 8) return std::nullopt;
  const uint8_t version = elst.body[0];
  const uint32_t count = be32(elst.body + 4);
  const size_t entryBytes = version == 1 ? 20 : 12;
  // Dividing the space, in place of multiplying the count, keeps a huge count from overflowing. An
  // entry is 8 + 8 + 4 bytes in version 1 and 4 + 4 + 4 in version 0.
  if ((elst.size - 8) / entryBytes < count) return std::nullopt;
  std::optional<Edit> shown;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = elst.body + 8 + entryBytes * i;
    Edit edit;
    if (version == 1) {
      edit.duration = be64(e);
      edit.mediaTime = int64_t(be64(e + 8));
    } else {
      edit.duration = be32(e);
      // Goes through int32_t to keep the sign: FFFFFFFF in hex must become -1, the mark of an
      // empty edit, and not a huge start time.
      edit.mediaTime = int32_t(be32(e + 4));
    }
    if (edit.mediaTime < 0) continue;  // an empty edit
    if (shown) return std::nullopt;    // several pieces of the media: no simple trim
    shown = edit;
  }
  return shown;
}

// The frames the decoder makes of the track: AAC decodes every packet to its
// full frame length whatever the time table says of the last one; ALAC
// packets carry their own frame counts.
uint64_t decodedFrames(const Mp4Track& track) {
  if (track.format.formatID == kFormatALAC) {
    uint64_t frames = 0;
    for (const auto& s : track.samples) frames += s.frames;
    return frames;
  }
  return uint64_t(track.samples.size()) * track.format.framesPerPacket;
}

// Priming P and V valid frames of the decoded D frames: the rest, D - P - V,
// is padding.
std::optional<PacketTableInfo> gaplessInfo(int64_t priming, int64_t valid, uint64_t decoded) {
  // Refuses priming that would swallow all decoded frames, which also keeps the subtraction below
  // above zero. With priming 2112, valid 100000 and decoded 102400 the remainder is 288.
  if (priming < 0 || valid <= 0 || uint64_t(priming) >= decoded) return std::nullopt;
  valid = std::min<int64_t>(valid, int64_t(decoded) - priming);
  PacketTableInfo info;
  info.primingFrames = int32_t(std::min<int64_t>(priming, INT32_MAX));
  info.numberValidFrames = valid;
  info.remainderFrames = int32_t(std::min<int64_t>(int64_t(decoded) - priming - valid, INT32_MAX));
  return info;
}

// The track's trims from its edit: the edit's length is in the movie's time
// scale, often milliseconds; where it ends within one such tick of the end of
// the time table (tableFrames, in frames), the table's exact end is taken.
std::optional<PacketTableInfo> gaplessFromEdit(const Edit& edit, uint32_t mediaScale, uint32_t movieScale,
                                               const Mp4Track& track, uint64_t tableFrames) {
  const double rate = track.format.sampleRate;
  if (rate <= 0 || movieScale == 0) return std::nullopt;
  const double toFrames = mediaScale ? rate / mediaScale : 1.0;
  const int64_t priming = int64_t(double(edit.mediaTime) * toFrames + 0.5);
  const int64_t tableEnd = int64_t(tableFrames);
  // An edit duration of 0 is taken as running to the end of the time table.
  int64_t valid = edit.duration == 0 ? tableEnd - priming : int64_t(double(edit.duration) * rate / movieScale + 0.5);
  // One movie tick in frames, rounded up: 45 at 44100 Hz and scale 1000. An edit of 2268 ms gives
  // 100019 frames. With priming 2112 and a table end of 102112 it overshoots by 19, so valid
  // becomes the exact 100000.
  const int64_t tick = int64_t(rate / movieScale) + 1;
  if (std::llabs(priming + valid - tableEnd) <= tick) valid = tableEnd - priming;
  return gaplessInfo(priming, valid, decodedFrames(track));
}

// The text of the iTunSMPB tag in a 'udta' body (udta/meta/ilst/----).
std::optional<std::string> iTunSMPBText(const uint8_t* p, size_t n) {
  Box meta, ilst;
  if (!findChild(p, n, "meta", meta)) return std::nullopt;
  // 'meta' is a full box (four bytes of version and flags) in iTunes files,
  // a plain one in QuickTime's.
  const size_t skip = meta.size >= 12 && std::memcmp(meta.body + 4, "hdlr", 4) == 0 ? 0 : 4;
  if (meta.size < skip || !findChild(meta.body + skip, meta.size - skip, "ilst", ilst)) return std::nullopt;
  Boxes items(ilst.body, ilst.size);
  Box item;
  while (items.next(item)) {
    if (item.type != fourCC("----")) continue;
    Box name, data;
    // The name's text starts after four bytes of version and flags, the data's after eight bytes
    // of type and locale.
    if (!findChild(item.body, item.size, "name", name) || name.size < 4 ||
        std::string(reinterpret_cast<const char*>(name.body + 4), name.size - 4) != "iTunSMPB")
      continue;
    if (!findChild(item.body, item.size, "data", data) || data.size < 8) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(data.body + 8), data.size - 8);
  }
  return std::nullopt;
}

bool buildSamples(const Box& stbl, uint32_t timescale, Mp4Track& track, std::string& why) {
  Box stsz, stsc, stco, stts;
  // Both offset tables land in stco; co64 records that only the 64-bit one was found, and so
  // decides the entry width in the reads below.
  const bool co64 = !findChild(stbl.body, stbl.size, "stco", stco) && findChild(stbl.body, stbl.size, "co64", stco);
  if (!findChild(stbl.body, stbl.size, "stsz", stsz) || !findChild(stbl.body, stbl.size, "stsc", stsc) ||
      stco.body == nullptr) {
    why = "incomplete sample table";
    return false;
  }
  // Sample sizes.
  if (stsz.size < 12) return false;
  const uint32_t constantSize = be32(stsz.body + 4);
  const uint32_t sampleCount = be32(stsz.body + 8);
  // Checked once here so that the size lookup in the loop below can index the table without a test
  // of its own.
  if (sampleCount > kMaxSamples || (constantSize == 0 && (stsz.size - 12) / 4 < sampleCount)) {
    why = "sample table too large or short";
    return false;
  }
  // Chunks.
  if (stco.size < 8) return false;
  const uint32_t chunkCount = be32(stco.body + 4);
  if ((stco.size - 8) / (co64 ? 8 : 4) < chunkCount) {
    why = "chunk table short";
    return false;
  }
  if (stsc.size < 8) return false;
  const uint32_t stscCount = be32(stsc.body + 4);
  if ((stsc.size - 8) / 12 < stscCount || stscCount == 0) {
    why = "chunk map short";
    return false;
  }
  // Durations (frames per sample), in the track's time scale.
  std::vector<uint32_t> frames;
  if (findChild(stbl.body, stbl.size, "stts", stts) && stts.size >= 8) {
    const uint32_t entries = be32(stts.body + 4);
    if ((stts.size - 8) / 8 >= entries) {
      for (uint32_t i = 0; i < entries && frames.size() < sampleCount; ++i) {
        const uint32_t count = be32(stts.body + 8 + 8 * i);
        uint64_t delta = be32(stts.body + 12 + 8 * i);
        if (timescale && track.format.sampleRate && timescale != uint32_t(track.format.sampleRate))
          delta = delta * uint64_t(track.format.sampleRate) / timescale;
        for (uint32_t k = 0; k < count && frames.size() < sampleCount; ++k) frames.push_back(uint32_t(delta));
      }
    }
  }
  track.samples.clear();
  track.samples.reserve(sampleCount);
  uint32_t sample = 0;
  for (uint32_t e = 0; e < stscCount && sample < sampleCount; ++e) {
    const uint8_t* entry = stsc.body + 8 + 12 * e;
    const uint32_t firstChunk = be32(entry);
    const uint32_t perChunk = be32(entry + 4);
    // An entry holds until the chunk before the next entry's first. Entries (1, 3) and (5, 2) with
    // six chunks put three samples in each of chunks 1 to 4 and two in 5 and 6. A next first chunk
    // of 0 wraps to the largest value and is refused below.
    const uint32_t lastChunk = e + 1 < stscCount ? be32(entry + 12) - 1 : chunkCount;
    if (firstChunk == 0 || lastChunk > chunkCount) {
      why = "chunk map out of range";
      return false;
    }
    for (uint32_t chunk = firstChunk; chunk <= lastChunk && sample < sampleCount; ++chunk) {
      // Chunk numbers start at 1, and the check for 0 above keeps this subtraction from wrapping.
      uint64_t offset = co64 ? be64(stco.body + 8 + 8 * size_t(chunk - 1)) : be32(stco.body + 8 + 4 * size_t(chunk - 1));
      for (uint32_t k = 0; k < perChunk && sample < sampleCount; ++k, ++sample) {
        const uint32_t size = constantSize ? constantSize : be32(stsz.body + 12 + 4 * size_t(sample));
        Mp4Sample s;
        s.offset = offset;
        s.size = size;
        // Samples that the time table does not cover get the format's usual packet length.
        s.frames = sample < frames.size() ? frames[sample] : track.format.framesPerPacket;
        track.samples.push_back(s);
        offset += size;
      }
    }
  }
  // Puts the list in file order. Being stable, the sort keeps samples with equal offsets, as after
  // one of size 0, in table order.
  std::stable_sort(track.samples.begin(), track.samples.end(),
                   [](const Mp4Sample& a, const Mp4Sample& b) { return a.offset < b.offset; });
  uint32_t maxSize = 0;
  for (const auto& s : track.samples) maxSize = std::max(maxSize, s.size);
  if (track.samples.empty() || maxSize == 0) {
    why = "no samples";
    return false;
  }
  track.maxSampleSize = std::max(track.maxSampleSize, maxSize);
  return true;
}

}  // namespace

// Reads hexadecimal fields with spaces between them and uses the second to fourth: priming,
// padding and valid length. "0 840 120 186A0" gives 2112, 288 and 100000.
std::optional<PacketTableInfo> parseITunSMPB(const std::string& text) {
  std::vector<uint64_t> fields;
  size_t at = 0;
  while (at < text.size() && fields.size() < 4) {
    while (at < text.size() && text[at] == ' ') ++at;
    size_t end = at;
    while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end]))) ++end;
    // Sixteen digits are the most that fit 64 bits, so std::stoull cannot throw for range, and the
    // test for an empty field keeps it from throwing on no digits.
    if (end == at || end - at > 16) return std::nullopt;
    fields.push_back(std::stoull(text.substr(at, end - at), nullptr, 16));
    at = end;
  }
  if (fields.size() < 4 || fields[1] > INT32_MAX || fields[2] > INT32_MAX || fields[3] == 0 ||
      fields[3] > uint64_t(INT64_MAX))
    return std::nullopt;
  PacketTableInfo info;
  info.primingFrames = int32_t(fields[1]);
  info.remainderFrames = int32_t(fields[2]);
  info.numberValidFrames = int64_t(fields[3]);
  return info;
}

// p and n are the body that directly holds the 'mvhd', 'udta' and 'trak' boxes. The first sound
// track that parses fully wins, and out is written only then. On failure why gets the first
// track's reason, which is empty if no sound track was found.
bool parseMp4Index(const uint8_t* p, size_t n, Mp4Track& out, std::string& why) {
  uint32_t movieScale = 0;
  Box mvhd, udta;
  if (findChild(p, n, "mvhd", mvhd) && mvhd.size >= 24)
    movieScale = mvhd.body[0] == 1 ? (mvhd.size >= 28 ? be32(mvhd.body + 20) : 0) : be32(mvhd.body + 12);
  std::optional<PacketTableInfo> tagged;
  if (findChild(p, n, "udta", udta)) {
    if (auto text = iTunSMPBText(udta.body, udta.size)) tagged = parseITunSMPB(*text);
  }
  Boxes traks(p, n);
  Box trak;
  std::string firstWhy;
  while (traks.next(trak)) {
    if (trak.type != fourCC("trak")) continue;
    Box mdia, hdlr, mdhd, minf, stbl, stsd;
    if (!findChild(trak.body, trak.size, "mdia", mdia)) continue;
    if (!findChild(mdia.body, mdia.size, "hdlr", hdlr) || hdlr.size < 12) continue;
    // Tracks without a sound handler are passed over without leaving a reason in firstWhy.
    if (be32(hdlr.body + 8) != fourCC("soun")) continue;
    uint32_t timescale = 0;
    if (findChild(mdia.body, mdia.size, "mdhd", mdhd) && mdhd.size >= 24) {
      timescale = mdhd.body[0] == 1 ? (mdhd.size >= 24 ? be32(mdhd.body + 20) : 0) : be32(mdhd.body + 12);
    }
    if (!findChild(mdia.body, mdia.size, "minf", minf) || !findChild(minf.body, minf.size, "stbl", stbl) ||
        !findChild(stbl.body, stbl.size, "stsd", stsd) || stsd.size < 8) {
      if (firstWhy.empty()) firstWhy = "incomplete audio track";
      continue;
    }
    Boxes entries(stsd.body + 8, stsd.size - 8);
    Box entry;
    if (!entries.next(entry)) {
      if (firstWhy.empty()) firstWhy = "no sample description";
      continue;
    }
    // Built in a local object, so a track that fails halfway leaves nothing behind for the next
    // one.
    Mp4Track track;
    std::string trackWhy;
    // parseSampleEntry has to come first, because buildSamples scales durations by the rate it
    // sets.
    if (!parseSampleEntry(entry, track, trackWhy) || !buildSamples(stbl, timescale, track, trackWhy)) {
      if (firstWhy.empty()) firstWhy = trackWhy.empty() ? "malformed audio track" : trackWhy;
      continue;
    }
    Box edts, elst;
    std::optional<Edit> edit;
    if (findChild(trak.body, trak.size, "edts", edts) && findChild(edts.body, edts.size, "elst", elst))
      edit = parseEditList(elst);
    if (edit) {
      uint64_t tableFrames = 0;
      for (const auto& s : track.samples) tableFrames += s.frames;
      track.gapless = gaplessFromEdit(*edit, timescale, movieScale, track, tableFrames);
    }
    // An edit that trims nothing leaves the tag its say.
    const bool editTrims = track.gapless && (track.gapless->primingFrames > 0 || track.gapless->remainderFrames > 0);
    if (!editTrims && tagged) {
      // The tag's own padding is not used; the remainder is worked out again from the frames this
      // track decodes to, so that the three numbers add up.
      track.gapless = gaplessInfo(tagged->primingFrames, tagged->numberValidFrames, decodedFrames(track));
    }
    out = std::move(track);
    return true;
  }
  why = firstWhy;
  return false;
}

}  // namespace yarvo::platform::audio::containers
