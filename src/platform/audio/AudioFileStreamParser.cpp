/*
 * Cuts a stream of MP3, ADTS or MPEG-4 audio, arriving in pieces of any size, into packets and
 * reports its properties as they become known. parse() appends the new bytes to m_pending and runs
 * the handler of m_step until one needs more data; handlers consume what they used and choose the
 * next step. MP3 and ADTS go from sniffing to a frame loop, MPEG-4 through box headers to index
 * and media data. Properties are announced at once, while packets collect until the call ends or a
 * replay batch fills. The first error sticks, and later calls return it.
 */
#include "platform/audio/AudioFileStreamParser.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/audio/AudioContainers.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"

namespace yarvo::platform::audio {

namespace {

// Bytes of junk we scan for a frame header before calling the stream garbage.
constexpr size_t kMaxResyncBytes = 64 * 1024;
// An index larger than this is not a header we stream behind.
constexpr uint64_t kMaxIndexBytes = 32ull * 1024 * 1024;

uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint64_t be64(const uint8_t* p) { return (uint64_t(be32(p)) << 32) | be32(p + 4); }

}  // namespace

// The parser's state. Bytes that did not yet make a whole unit (a frame, a
// box header, the index) wait in m_pending; m_pendingStart is the stream
// offset of m_pending[m_readPos].
class AudioFileStreamParserImpl {
 public:
  enum class Container { Unknown, MP3, ADTS, MPEG4 };

  AudioFileStreamParserImpl(AudioFileStreamParser& owner, AudioFileStreamParser::PropertyListener listener,
                            AudioFileStreamParser::PacketsProc packets, FourCharCode hint)
      : m_owner(owner), m_listener(std::move(listener)), m_packets(std::move(packets)), m_hint(hint) {}

  Status parse(const uint8_t* data, size_t size, uint32_t flags);
  Status close() {
    if (m_closed) return kParserErrClosed;
    m_closed = true;
    m_pending.clear();
    m_readPos = 0;
    return kNoError;
  }

  // Property values, as reported.
  bool m_closed = false;
  bool m_ready = false;
  std::optional<FourCharCode> m_fileFormat;
  std::optional<StreamBasicDescription> m_format;
  std::vector<FormatListItem> m_formatList;
  std::optional<std::vector<uint8_t>> m_cookie;
  // Set for MPEG-4 only, and there only when the media box declares its size.
  std::optional<uint64_t> m_byteCount;
  std::optional<uint64_t> m_packetCount;
  std::optional<int64_t> m_dataOffset;
  // Has to be set before announceFormat() runs, which announces it. For MP3 and ADTS it is
  // computed from the header that locked the stream, for MPEG-4 it is the largest sample in the
  // index.
  std::optional<uint32_t> m_upperBound;
  uint32_t m_maxPacketSeen = 0;
  std::optional<uint32_t> m_bitRate;
  std::optional<PacketTableInfo> m_packetTableInfo;
  Container m_container = Container::Unknown;

 private:
  size_t available() const { return m_pending.size() - m_readPos; }
  const uint8_t* head() const { return m_pending.data() + m_readPos; }
  // The caller has checked that n bytes are available. Only the two positions move; the bytes stay
  // in m_pending until compact(), so a pointer taken from head() before this call still points at
  // them.
  void consume(size_t n) {
    m_readPos += n;
    m_pendingStart += n;
  }
  // Erasing moves the unread bytes to the front, so it waits until that pays: with 100 of 150
  // bytes read, 50 are moved; with 60 of 150 read, nothing happens yet. Positions into m_pending
  // change here, which is why parse() does this before any step runs.
  void compact() {
    if (m_readPos == 0) return;
    if (m_readPos >= m_pending.size()) {
      m_pending.clear();
    } else if (m_readPos > 64 * 1024 || m_readPos * 2 > m_pending.size()) {
      m_pending.erase(m_pending.begin(), m_pending.begin() + ptrdiff_t(m_readPos));
    } else {
      return;
    }
    m_readPos = 0;
  }

  // Storing the status ends the loop in parse() and makes later calls return it. The reason is
  // logged for the first error only.
  Status fail(Status status, const std::string& why) {
    if (m_error == kNoError) platform::logLine("Audio stream parser: " + why);
    m_error = status;
    return status;
  }
  // Calls the listener synchronously, in the middle of a step, so the field behind the property
  // must be set first. The flags start at 0 for each call and are not read back.
  void announce(AudioFileStreamParser::Property property) {
    if (!m_listener) return;
    uint32_t flags = 0;
    m_listener(m_owner, property, flags);
  }

  // Each step handles what the pending bytes allow and answers whether it
  // made progress; errors go to m_error.
  bool stepSniff();
  bool stepId3();
  bool stepFrames();
  bool stepBoxHeader();
  bool stepSkip();
  bool stepIndex();
  bool stepHoldMediaData();
  bool stepReplayHeldMediaData();
  bool stepMediaData();

  void announceFormat(const StreamBasicDescription& format, std::vector<FormatListItem> list,
                      std::optional<std::vector<uint8_t>> cookie, int64_t dataOffset);
  void becomeReady();
  void addPacket(const uint8_t* data, uint32_t size, uint32_t frames);
  void flushPackets();

  // MP3 / ADTS frame handling.
  bool frameAt(const uint8_t* p, size_t n, containers::FrameHeader& out) const;
  bool matchesLocked(const containers::FrameHeader& h) const;
  void lockStream(const containers::FrameHeader& h);

  AudioFileStreamParser& m_owner;
  AudioFileStreamParser::PropertyListener m_listener;
  AudioFileStreamParser::PacketsProc m_packets;
  FourCharCode m_hint;

  enum class Step { Sniff, Id3, Frames, BoxHeader, Skip, Index, HoldMediaData, ReplayHeldMediaData, MediaData, Trailer };
  Step m_step = Step::Sniff;
  Status m_error = kNoError;

  std::vector<uint8_t> m_pending;
  size_t m_readPos = 0;
  // Advances only by consumed bytes, so it equals the file offset only if the stream is fed from
  // the file's first byte without gaps. MPEG-4 sample offsets are compared with it directly.
  uint64_t m_pendingStart = 0;

  // Frames.
  bool m_locked = false;
  bool m_synced = false;  // the next byte starts a frame (no confirmation needed)
  bool m_firstFrame = true;
  containers::FrameHeader m_lockHeader;
  size_t m_junk = 0;
  bool m_warnedBlocks = false;
  bool m_warnedSize = false;

  // MPEG-4.
  uint64_t m_skipLeft = 0;
  uint64_t m_indexSize = 0;
  bool m_haveIndex = false;
  containers::Mp4Track m_track;
  // Index into m_track.samples, shared by the replay and the media data steps. It only moves
  // forward, so a sample handed out by one is not repeated by the other.
  size_t m_nextSample = 0;
  uint64_t m_mdatEnd = 0;  // 0: to the end of the stream
  // Media data that came before its index: its stream offset and bytes.
  uint64_t m_heldStart = 0;
  uint64_t m_heldLeft = 0;  // bytes of it still to arrive
  std::vector<uint8_t> m_held;

  // Packets of the current parse call.
  std::vector<uint8_t> m_outData;
  std::vector<StreamPacketDescription> m_outDescs;
};

Status AudioFileStreamParserImpl::parse(const uint8_t* data, size_t size, uint32_t flags) {
  if (m_closed) return kParserErrClosed;
  if (m_error != kNoError) return m_error;
  if (size > 0 && !data) return kParserErrInvalidParameter;
  // The start of a cut-off frame may still be pending, and its declared length would reach into
  // the new bytes. Clearing m_synced makes stepFrames() demand a matching header behind it before
  // it counts as a frame.
  if ((flags & AudioFileStreamParser::kParseFlagDiscontinuity) &&
      (m_container == Container::MP3 || m_container == Container::ADTS) && m_step == Step::Frames) {
    // The bytes may not follow on: look for a confirmed frame header again.
    m_synced = false;
  }
  compact();
  m_pending.insert(m_pending.end(), data, data + size);
  bool progress = true;
  // A step returns true when another step should run at once, and false when it needs more bytes
  // or has failed. Bytes it could not use stay pending for the next call.
  while (progress && m_error == kNoError && !m_closed) {
    switch (m_step) {
      case Step::Sniff: progress = stepSniff(); break;
      case Step::Id3: progress = stepId3(); break;
      case Step::Frames: progress = stepFrames(); break;
      case Step::BoxHeader: progress = stepBoxHeader(); break;
      case Step::Skip: progress = stepSkip(); break;
      case Step::Index: progress = stepIndex(); break;
      case Step::HoldMediaData: progress = stepHoldMediaData(); break;
      case Step::ReplayHeldMediaData: progress = stepReplayHeldMediaData(); break;
      case Step::MediaData: progress = stepMediaData(); break;
      case Step::Trailer:
        // Discards whatever follows the audio, so that m_pending does not grow for the rest of the
        // stream.
        consume(available());
        progress = false;
        break;
    }
  }
  // Runs after an error too: packets completed before the damage are still delivered, and the
  // error is returned after them.
  flushPackets();
  // A callback may have closed the parser during this call; that counts as success, and only the
  // next call reports kParserErrClosed.
  return m_closed ? kNoError : m_error;
}

bool AudioFileStreamParserImpl::stepSniff() {
  const size_t n = available();
  const uint8_t* p = head();
  // Three bytes are enough to recognize an ID3 tag; the other checks need eight, since an MPEG-4
  // box has its type in bytes 4 to 7.
  if (n < 3) return false;
  if (p[0] == 'I' && p[1] == 'D' && p[2] == '3') {
    m_step = Step::Id3;
    return true;
  }
  if (n >= 8 && containers::isMp4BoxType(p + 4) && m_container == Container::Unknown) {
    m_container = Container::MPEG4;
    // The box type decides the container; the hint only chooses between the two MPEG-4 file types,
    // with M4A as the default.
    m_fileFormat = m_hint == kFileTypeMPEG4 ? kFileTypeMPEG4 : kFileTypeM4A;
    announce(AudioFileStreamParser::Property::FileFormat);
    m_step = Step::BoxHeader;
    return true;
  }
  if (n < 8) return false;
  // A frame sync decides between ADTS and MPEG audio; otherwise the hint.
  Container kind = Container::Unknown;
  containers::FrameHeader h;
  if (containers::parseAdtsHeader(p, n, h)) kind = Container::ADTS;
  else if (containers::parseMpegHeader(p, n, h)) kind = Container::MP3;
  else if (m_hint == kFileTypeADTS) kind = Container::ADTS;
  else if (m_hint == kFileTypeMP3) kind = Container::MP3;
  else if (m_hint == kFileTypeM4A || m_hint == kFileTypeMPEG4) {
    fail(kParserErrInvalidFile, "the stream does not begin with an MPEG-4 box");
    return false;
  } else {
    fail(kParserErrUnsupportedFileType, "the stream is of no type the parser knows");
    return false;
  }
  m_container = kind;
  m_fileFormat = kind == Container::ADTS ? kFileTypeADTS : kFileTypeMP3;
  announce(AudioFileStreamParser::Property::FileFormat);
  m_step = Step::Frames;
  // Parsing again tells a kind found by its header from one taken from the hint alone. In the
  // second case m_synced stays false, and stepFrames() scans for a confirmed frame.
  m_synced = kind == Container::MP3 ? containers::parseMpegHeader(p, n, h) : containers::parseAdtsHeader(p, n, h);
  return true;
}

bool AudioFileStreamParserImpl::stepId3() {
  if (available() < 10) return false;
  const uint8_t* p = head();
  uint32_t size = 0;
  // The size is stored in four bytes of seven bits each, so a set top bit is malformed. Bytes 00
  // 00 02 01 give 2 * 128 + 1 = 257.
  for (int i = 6; i < 10; ++i) {
    if (p[i] & 0x80) {
      fail(kParserErrInvalidFile, "the ID3 tag's size is malformed");
      return false;
    }
    size = (size << 7) | p[i];
  }
  const bool footer = (p[5] & 0x10) != 0;
  consume(10);
  // The declared size leaves out the 10-byte header, consumed above, and the optional 10-byte
  // footer, which is added here.
  m_skipLeft = uint64_t(size) + (footer ? 10 : 0);
  m_step = Step::Skip;
  return true;
}

// May take many calls for a large tag or box: each one drops what has arrived and leaves the rest
// in m_skipLeft. A length of zero passes straight on to the next step.
bool AudioFileStreamParserImpl::stepSkip() {
  const uint64_t n = std::min<uint64_t>(m_skipLeft, available());
  consume(size_t(n));
  m_skipLeft -= n;
  if (m_skipLeft > 0) return false;
  if (m_container == Container::MPEG4) {
    m_step = Step::BoxHeader;
  } else if (m_container == Container::Unknown) {
    // After a leading ID3 tag: sniff what follows it; its first byte is a
    // trusted frame start.
    m_step = Step::Sniff;
  } else {
    m_step = Step::Frames;
  }
  return true;
}

bool AudioFileStreamParserImpl::frameAt(const uint8_t* p, size_t n, containers::FrameHeader& out) const {
  if (m_container == Container::ADTS) return containers::parseAdtsHeader(p, n, out);
  return containers::parseMpegHeader(p, n, out);
}

// Before the lock any valid header will do. Afterwards a header of another stream kind is treated
// like junk and scanned past.
bool AudioFileStreamParserImpl::matchesLocked(const containers::FrameHeader& h) const {
  return !m_locked || containers::sameStream(h, m_lockHeader);
}

bool AudioFileStreamParserImpl::stepFrames() {
  for (;;) {
    const size_t n = available();
    const uint8_t* p = head();
    if (n >= 3 && p[0] == 'I' && p[1] == 'D' && p[2] == '3') {
      // A tag in the middle (a track change on a radio stream): skip it.
      if (n < 10) return false;
      m_step = Step::Id3;
      return true;
    }
    containers::FrameHeader h;
    // Ten bytes cover the longest header read here, the 9 bytes of ADTS with a checksum, and also
    // a whole ID3 header.
    if (n < 10) return false;
    if (!frameAt(p, n, h) || !matchesLocked(h)) {
      m_synced = false;
      consume(1);
      // Counts discarded bytes since the last accepted frame, across calls. The count is reset
      // below once a frame is whole, so scattered damage does not add up to a failure.
      if (++m_junk > kMaxResyncBytes) {
        fail(kParserErrInvalidFile, "no audio frame found in 64 KiB of the stream");
        return false;
      }
      continue;
    }
    if (!m_synced) {
      // Confirm a frame found by scanning by the header that follows it.
      if (n < h.frameBytes + 10) return false;
      containers::FrameHeader next;
      if (!frameAt(p + h.frameBytes, n - h.frameBytes, next) || !containers::sameStream(h, next)) {
        // Only one byte is dropped, not the whole supposed frame: if the header was a chance
        // match, its length means nothing and a real frame may start inside it.
        consume(1);
        if (++m_junk > kMaxResyncBytes) {
          fail(kParserErrInvalidFile, "no audio frame found in 64 KiB of the stream");
          return false;
        }
        continue;
      }
      m_synced = true;
    }
    if (n < h.frameBytes) return false;
    m_junk = 0;
    // Comes before the info frame is examined, so that the format is announced ahead of the packet
    // count and the packet table.
    if (!m_locked) lockStream(h);
    if (m_error != kNoError) return false;
    // Only the first accepted frame can be an info frame. It holds no audio, so it is consumed
    // without becoming a packet.
    const bool infoFrame = m_firstFrame && m_container == Container::MP3 && containers::isInfoFrame(h, p);
    m_firstFrame = false;
    if (infoFrame) {
      uint32_t frames = 0;
      if (containers::infoFrameCount(h, p, frames) && frames > 0) {
        m_packetCount = frames;
        announce(AudioFileStreamParser::Property::AudioDataPacketCount);
      }
      uint32_t delay = 0, padding = 0;
      if (containers::infoFrameGapless(h, p, delay, padding) && (delay > 0 || padding > 0)) {
        PacketTableInfo info;
        info.primingFrames = int32_t(delay);
        info.remainderFrames = int32_t(padding);
        // Without the frame count only the start is known.
        const int64_t decoded = int64_t(frames) * h.framesPerFrame;
        // With 1000 frames of 1152, a delay of 576 and a padding of 1000, this is 1152000 - 576 -
        // 1000 = 1150424. Without a frame count the difference is negative and becomes 0. The
        // 64-bit cast keeps the product from overflowing.
        info.numberValidFrames = std::max<int64_t>(decoded - delay - padding, 0);
        m_packetTableInfo = info;
        announce(AudioFileStreamParser::Property::PacketTableInfo);
      }
    } else if (m_container == Container::ADTS && h.rawBlocks > 1) {
      // Several raw blocks in one frame can't be split without decoding; no
      // encoder we meet writes them.
      if (!m_warnedBlocks) platform::logLine("Audio stream parser: skipping ADTS frames with several blocks");
      m_warnedBlocks = true;
    } else if (m_upperBound && h.frameBytes - h.headerBytes > *m_upperBound) {
      // Larger than any valid AAC frame: damage. Dropped, so that no packet
      // exceeds the bound the parser announced.
      if (!m_warnedSize) platform::logLine("Audio stream parser: skipping oversized frames");
      m_warnedSize = true;
    } else {
      becomeReady();
      addPacket(p + h.headerBytes, h.frameBytes - h.headerBytes, 0);
    }
    consume(h.frameBytes);
    // Whole frames follow each other: a header of this stream right here is
    // taken without confirmation.
    m_synced = true;
  }
}

// Runs once, on the first accepted frame. Its header becomes the reference for matchesLocked() and
// the source of the announced format.
void AudioFileStreamParserImpl::lockStream(const containers::FrameHeader& h) {
  m_locked = true;
  m_lockHeader = h;
  StreamBasicDescription format;
  format.sampleRate = h.sampleRate;
  format.channelsPerFrame = h.channels;
  format.framesPerPacket = h.framesPerFrame;
  std::vector<FormatListItem> list;
  std::optional<std::vector<uint8_t>> cookie;
  if (m_container == Container::ADTS) {
    format.formatID = kFormatMPEG4AAC;
    containers::AacConfig config;
    config.objectType = h.aacObjectType;
    config.sampleRate = h.sampleRate;
    config.sampleRateIndex = h.sampleRateIndex;
    config.channelConfig = h.channelConfig;
    config.channels = h.channels;
    // ADTS carries its configuration in each frame header, not in a separate record, so the cookie
    // is built from the header's fields.
    cookie = containers::makeAudioSpecificConfig(config);
    list = containers::aacFormatList(format, config);
    m_upperBound = containers::aacPacketUpperBound(h.channels);
  } else {
    format.formatID = kFormatMPEGLayer3;
    m_upperBound = containers::mpegPacketUpperBound(h);
    m_bitRate = h.bitRate;
  }
  // The frame is not consumed yet, so m_pendingStart is still the offset of its first header byte.
  announceFormat(format, std::move(list), std::move(cookie), int64_t(m_pendingStart));
  if (m_bitRate) announce(AudioFileStreamParser::Property::BitRate);
}

// Each value stored here is set just before its own announcement. While DataFormat is being
// announced, formatList() therefore still answers with the single format and magicCookie() with
// unsupported. Byte count, packet count, size bound and packet table must be set by the caller and
// are announced only if known.
void AudioFileStreamParserImpl::announceFormat(const StreamBasicDescription& format,
                                               std::vector<FormatListItem> list,
                                               std::optional<std::vector<uint8_t>> cookie, int64_t dataOffset) {
  m_format = format;
  announce(AudioFileStreamParser::Property::DataFormat);
  if (!list.empty()) {
    m_formatList = std::move(list);
    announce(AudioFileStreamParser::Property::FormatList);
  }
  if (cookie) {
    m_cookie = std::move(cookie);
    announce(AudioFileStreamParser::Property::MagicCookieData);
  }
  m_dataOffset = dataOffset;
  announce(AudioFileStreamParser::Property::DataOffset);
  if (m_byteCount) announce(AudioFileStreamParser::Property::AudioDataByteCount);
  if (m_packetCount) announce(AudioFileStreamParser::Property::AudioDataPacketCount);
  if (m_upperBound) announce(AudioFileStreamParser::Property::PacketSizeUpperBound);
  if (m_packetTableInfo) announce(AudioFileStreamParser::Property::PacketTableInfo);
}

// Called ahead of each packet but announces once, so the listener hears of readiness before the
// first packet is delivered.
void AudioFileStreamParserImpl::becomeReady() {
  if (m_ready) return;
  m_ready = true;
  announce(AudioFileStreamParser::Property::ReadyToProducePackets);
}

void AudioFileStreamParserImpl::addPacket(const uint8_t* data, uint32_t size, uint32_t frames) {
  StreamPacketDescription d;
  // Offsets count from the start of the current batch, not of the stream. Packets of 400 and 380
  // bytes get offsets 0 and 400.
  d.startOffset = int64_t(m_outData.size());
  d.dataByteSize = size;
  d.variableFramesInPacket = frames;
  m_outData.insert(m_outData.end(), data, data + size);
  m_outDescs.push_back(d);
  if (size > m_maxPacketSeen) m_maxPacketSeen = size;
}

void AudioFileStreamParserImpl::flushPackets() {
  if (m_outDescs.empty()) return;
  // Moved out first: the callback may parse again.
  std::vector<uint8_t> data;
  std::vector<StreamPacketDescription> descs;
  data.swap(m_outData);
  descs.swap(m_outDescs);
  if (m_packets && !m_closed)
    m_packets(uint32_t(data.size()), uint32_t(descs.size()), data.data(), descs.data());
  data.clear();
  descs.clear();
  // Hands the emptied buffers back so that their memory is reused, unless a nested parse has
  // meanwhile put packets into the members.
  if (m_outData.empty()) m_outData.swap(data);
  if (m_outDescs.empty()) m_outDescs.swap(descs);
}

bool AudioFileStreamParserImpl::stepBoxHeader() {
  if (m_mdatEnd != 0 && m_haveIndex && m_pendingStart >= m_mdatEnd) {
    m_step = Step::Trailer;
    return true;
  }
  if (available() < 8) return false;
  const uint8_t* p = head();
  // The size includes the header: a box of size 24 with an 8-byte header leaves 16 bytes to skip.
  // Size 1 means that a 64-bit size follows the type, size 0 that the box runs to the end of the
  // stream.
  uint64_t size = be32(p);
  size_t headerBytes = 8;
  if (!containers::isMp4BoxType(p + 4)) {
    fail(kParserErrInvalidFile, "malformed MPEG-4 box");
    return false;
  }
  if (size == 1) {
    // Nothing is consumed yet, so the next call reads the header again from its first byte.
    if (available() < 16) return false;
    size = be64(p + 8);
    headerBytes = 16;
  }
  const bool toEnd = size == 0;
  if (!toEnd && size < headerBytes) {
    fail(kParserErrInvalidFile, "malformed MPEG-4 box size");
    return false;
  }
  const uint32_t type = be32(p + 4);
  consume(headerBytes);
  if (type == fourCC("moov")) {
    // toEnd is tested first because its size is 0, and subtracting the header from that would wrap
    // around to a huge number.
    if (toEnd || size - headerBytes > kMaxIndexBytes) {
      fail(kParserErrInvalidFile, "the MPEG-4 index is too large");
      return false;
    }
    m_indexSize = size - headerBytes;
    m_step = Step::Index;
    return true;
  }
  if (type == fourCC("mdat")) {
    if (!m_haveIndex) {
      // Most encoders write the index last: the audio waits for it, as long
      // as it is not larger than a long track.
      const uint64_t bytes = toEnd ? 0 : size - headerBytes;
      if (toEnd || bytes > AudioFileStreamParser::kMaxHeldMediaBytes) {
        fail(kParserErrNotOptimized,
             toEnd ? std::string("the MPEG-4 audio runs to the end of the stream, before any index")
                   : platform::formatText("the MPEG-4 audio (%llu MB) comes before its index and is larger than "
                                          "the %llu MB held for one",
                                          static_cast<unsigned long long>(bytes >> 20),
                                          static_cast<unsigned long long>(AudioFileStreamParser::kMaxHeldMediaBytes >> 20)));
        return false;
      }
      m_heldStart = m_pendingStart;
      m_heldLeft = bytes;
      m_held.clear();
      m_held.reserve(size_t(bytes));
      m_step = Step::HoldMediaData;
      return true;
    }
    const uint64_t start = m_pendingStart;
    // m_pendingStart is already past the header, so start is the first media byte. An end of 0
    // stands for a box without a known end.
    m_mdatEnd = toEnd ? 0 : start + (size - headerBytes);
    // The data offset doubles as the sign that the format has been announced, so a later media box
    // does not announce it again.
    if (!m_dataOffset) {
      m_byteCount = toEnd ? std::optional<uint64_t>() : std::optional<uint64_t>(size - headerBytes);
      StreamBasicDescription format = m_track.format;
      announceFormat(format, m_track.formatList, m_track.cookie, int64_t(start));
    }
    m_step = Step::MediaData;
    return true;
  }
  if (toEnd) {
    m_step = Step::Trailer;
    return true;
  }
  m_skipLeft = size - headerBytes;
  m_step = Step::Skip;
  return true;
}

bool AudioFileStreamParserImpl::stepIndex() {
  // The index is parsed in one piece, so it collects in m_pending until complete; kMaxIndexBytes
  // limits how much that can be.
  if (available() < m_indexSize) return false;
  std::string why;
  if (!containers::parseMp4Index(head(), size_t(m_indexSize), m_track, why)) {
    fail(why == "unsupported" ? kParserErrUnsupportedDataFormat : kParserErrInvalidFile,
         "MPEG-4 index: " + (why.empty() ? std::string("no audio track") : why));
    return false;
  }
  consume(size_t(m_indexSize));
  m_haveIndex = true;
  m_upperBound = m_track.maxSampleSize;
  m_packetCount = m_track.samples.size();
  m_packetTableInfo = m_track.gapless;
  // With media data held, its offset is known and the format can be announced now. Otherwise the
  // announcement waits for the media box, whose start gives the data offset. A held box without
  // any bytes counts as none.
  if (!m_held.empty()) {
    m_byteCount = m_held.size();
    announceFormat(m_track.format, m_track.formatList, m_track.cookie, int64_t(m_heldStart));
    m_step = Step::ReplayHeldMediaData;
    return true;
  }
  m_step = Step::BoxHeader;
  return true;
}

bool AudioFileStreamParserImpl::stepHoldMediaData() {
  // Moves bytes out of m_pending as they arrive, so the held data is not also kept there.
  const size_t n = size_t(std::min<uint64_t>(m_heldLeft, available()));
  m_held.insert(m_held.end(), head(), head() + n);
  consume(n);
  m_heldLeft -= n;
  if (m_heldLeft > 0) return false;
  m_step = Step::BoxHeader;
  return true;
}

bool AudioFileStreamParserImpl::stepReplayHeldMediaData() {
  // The packets go out in batches, so that a long track is not copied whole
  // once more into one hand-over.
  constexpr size_t kBatch = 256;
  const uint64_t heldEnd = m_heldStart + m_held.size();
  size_t batch = 0;
  while (m_nextSample < m_track.samples.size()) {
    const auto& sample = m_track.samples[m_nextSample];
    // Samples are in file order, so the first one at or past the end finishes the replay. With
    // media data from 48 to 1048, a sample at 1048 stops here, while one at 1040 of 20 bytes ends
    // at 1060 and is passed over below.
    if (sample.offset >= heldEnd) break;
    ++m_nextSample;
    if (sample.offset < m_heldStart || sample.offset + sample.size > heldEnd) continue;  // outside the media data
    becomeReady();
    addPacket(m_held.data() + (sample.offset - m_heldStart), sample.size,
              sample.frames == m_track.format.framesPerPacket ? 0 : sample.frames);
    if (++batch == kBatch) {
      flushPackets();
      batch = 0;
      // The packet callback may have closed the parser, in which case no further samples are
      // handed out.
      if (m_closed) return false;
    }
  }
  // Swapping with an empty vector frees the memory at once; clear() would keep the capacity for
  // the parser's lifetime.
  std::vector<uint8_t>().swap(m_held);
  // Whatever follows the index is skipped box by box; a second media box
  // (rare) still plays.
  m_step = m_nextSample >= m_track.samples.size() ? Step::Trailer : Step::BoxHeader;
  return true;
}

// Walks the sample table along the stream. If a sample is at 120, the stream at 100 and 30 bytes
// are pending, 20 are dropped as a gap and 10 wait. The next call finds the stream at 120 and
// needs only the rest of the sample.
bool AudioFileStreamParserImpl::stepMediaData() {
  for (;;) {
    if (m_nextSample >= m_track.samples.size()) {
      m_step = Step::Trailer;
      return true;
    }
    if (m_mdatEnd != 0 && m_pendingStart >= m_mdatEnd) {
      m_step = Step::BoxHeader;
      return true;
    }
    const auto& sample = m_track.samples[m_nextSample];
    if (sample.offset < m_pendingStart) {
      // Behind us already (overlapping or outside the media data): skip it.
      ++m_nextSample;
      continue;
    }
    uint64_t limit = m_mdatEnd != 0 ? m_mdatEnd : UINT64_MAX;
    if (sample.offset >= limit) {
      // The sample lies beyond this box: skip to the box's end.
      const uint64_t gap = std::min<uint64_t>(limit - m_pendingStart, available());
      consume(size_t(gap));
      // Either the box has not fully arrived and the next call skips on, or the loop goes round
      // and the check at its top leaves the box.
      if (m_pendingStart < limit) return false;
      continue;
    }
    if (sample.offset > m_pendingStart) {
      const uint64_t gap = std::min<uint64_t>(sample.offset - m_pendingStart, available());
      consume(size_t(gap));
      if (m_pendingStart < sample.offset) return false;
    }
    if (available() < sample.size) return false;
    becomeReady();
    // A frame count of 0 means the format's usual number. With 1024 frames per packet, a last
    // sample of 500 is passed as 500 and the full ones as 0.
    addPacket(head(), sample.size, sample.frames == m_track.format.framesPerPacket ? 0 : sample.frames);
    consume(sample.size);
    ++m_nextSample;
  }
}

AudioFileStreamParser::AudioFileStreamParser(std::unique_ptr<AudioFileStreamParserImpl> impl)
    : m_impl(std::move(impl)) {}

// Defined where AudioFileStreamParserImpl is a complete type, which unique_ptr needs in order to
// delete it.
AudioFileStreamParser::~AudioFileStreamParser() = default;

Status AudioFileStreamParser::open(PropertyListener listener, PacketsProc packets, FourCharCode fileTypeHint,
                                   std::unique_ptr<AudioFileStreamParser>& out) {
  switch (fileTypeHint) {
    // 0 means no hint; the type is then recognized from the bytes alone.
    case 0:
    case kFileTypeMP3:
    case kFileTypeADTS:
    case kFileTypeM4A:
    case kFileTypeMPEG4: break;
    default: return kParserErrUnsupportedFileType;
  }
  // The implementation keeps a reference to its owner, so the owner is made first and gets its
  // implementation after. Moving the unique_ptr into out does not move the object, so the
  // reference stays valid.
  std::unique_ptr<AudioFileStreamParser> parser(new AudioFileStreamParser(nullptr));
  parser->m_impl =
      std::make_unique<AudioFileStreamParserImpl>(*parser, std::move(listener), std::move(packets), fileTypeHint);
  out = std::move(parser);
  return kNoError;
}

Status AudioFileStreamParser::parseBytes(const void* data, size_t size, uint32_t flags) {
  return m_impl->parse(static_cast<const uint8_t*>(data), size, flags);
}

Status AudioFileStreamParser::close() { return m_impl->close(); }

bool AudioFileStreamParser::readyToProducePackets() const { return m_impl->m_ready; }

namespace {
template <class T>
Status answer(const std::optional<T>& value, T& out) {
  if (!value) return kParserErrValueUnknown;
  out = *value;
  return kNoError;
}
}  // namespace

Status AudioFileStreamParser::fileFormat(FourCharCode& out) const { return answer(m_impl->m_fileFormat, out); }

Status AudioFileStreamParser::dataFormat(StreamBasicDescription& out) const { return answer(m_impl->m_format, out); }

Status AudioFileStreamParser::formatList(std::vector<FormatListItem>& out) const {
  if (!m_impl->m_format) return kParserErrValueUnknown;
  if (m_impl->m_formatList.empty()) {
    // A single format: the list is just it.
    out = {FormatListItem{*m_impl->m_format, 0}};
    return kNoError;
  }
  out = m_impl->m_formatList;
  return kNoError;
}

Status AudioFileStreamParser::magicCookie(std::vector<uint8_t>& out) const {
  if (!m_impl->m_format) return kParserErrValueUnknown;
  // Once the format is known, a missing cookie means the stream has none, as with MP3; before
  // that, the answer is only that it is not known yet.
  if (!m_impl->m_cookie) return kParserErrUnsupportedProperty;
  out = *m_impl->m_cookie;
  return kNoError;
}

Status AudioFileStreamParser::audioDataByteCount(uint64_t& out) const { return answer(m_impl->m_byteCount, out); }

Status AudioFileStreamParser::audioDataPacketCount(uint64_t& out) const {
  return answer(m_impl->m_packetCount, out);
}

Status AudioFileStreamParser::maximumPacketSize(uint32_t& out) const {
  if (!m_impl->m_format) return kParserErrValueUnknown;
  // For MPEG-4 the index gives the largest sample in advance. For MP3 and ADTS this is the largest
  // packet so far and can grow between calls; until the first packet, the upper bound stands in.
  out = std::max(m_impl->m_maxPacketSeen, m_impl->m_container == AudioFileStreamParserImpl::Container::MPEG4
                                              ? m_impl->m_upperBound.value_or(0)
                                              : 0u);
  if (out == 0) out = m_impl->m_upperBound.value_or(0);
  return kNoError;
}

Status AudioFileStreamParser::dataOffset(int64_t& out) const { return answer(m_impl->m_dataOffset, out); }

Status AudioFileStreamParser::packetSizeUpperBound(uint32_t& out) const {
  if (!m_impl->m_format) return kParserErrValueUnknown;
  return answer(m_impl->m_upperBound, out);
}

// Known for MP3 only, from the header that locked the stream.
Status AudioFileStreamParser::bitRate(uint32_t& out) const { return answer(m_impl->m_bitRate, out); }

Status AudioFileStreamParser::packetTableInfo(PacketTableInfo& out) const {
  return answer(m_impl->m_packetTableInfo, out);
}

}  // namespace yarvo::platform::audio
