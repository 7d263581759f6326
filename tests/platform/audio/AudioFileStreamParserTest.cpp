/*
 * Feeds fixture files and hand-built streams to AudioFileStreamParser in pieces of chosen sizes
 * and checks the packets, properties and errors that come out. ParseRun does the whole parse in
 * its constructor, so a test builds one and then reads what it recorded or asks its parser for
 * more. The parameterized tests run the same checks over each container in a table; the others
 * look at one format, one kind of damage or one rule. Many expected numbers follow from the stream
 * itself, such as its size less the headers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "platform/audio/AudioFileStreamParser.h"

using namespace yarvo::platform::audio;
using Property = AudioFileStreamParser::Property;

namespace {

// Holds a copy of the packet's bytes, since the callback gets only a pointer into the parser's
// data. Equality covers bytes and frame count, so two runs can be compared as whole vectors.
struct Packet {
  std::vector<uint8_t> data;
  uint32_t frames = 0;
  bool operator==(const Packet&) const = default;
};

// Feeds a stream to a parser in pieces and keeps what it reported.
struct ParseRun {
  std::vector<Property> properties;
  std::vector<Packet> packets;
  size_t callbacks = 0;
  bool packetBeforeReady = false;
  Status status = kNoError;
  std::unique_ptr<AudioFileStreamParser> parser;

  // Parses everything at once and stops at the first error, which stays in status. The callbacks
  // hold this object's address, so it must stay where it was built while the parser is in use. A
  // piece of 0 would never advance through a stream that has bytes.
  ParseRun(const std::vector<uint8_t>& bytes, FourCharCode hint, size_t piece, bool discontinuityAfterReady = false) {
    // The fatal ASSERT macros return from the function, which a constructor does not allow, so a
    // failed open is only an EXPECT here.
    EXPECT_EQ(kNoError, AudioFileStreamParser::open(
                            [this](AudioFileStreamParser&, Property p, uint32_t&) { properties.push_back(p); },
                            [this](uint32_t numberBytes, uint32_t numberPackets, const void* data,
                                   const StreamPacketDescription* descs) {
                              ++callbacks;
                              // The parser pointer is filled in by open(), before any bytes are
                              // parsed, so the callback can already use it.
                              if (!parser->readyToProducePackets()) packetBeforeReady = true;
                              const auto* base = static_cast<const uint8_t*>(data);
                              for (uint32_t i = 0; i < numberPackets; ++i) {
                                // Widened to 64 bits so that a huge offset cannot wrap around and
                                // pass the check.
                                EXPECT_LE(uint64_t(descs[i].startOffset) + descs[i].dataByteSize, numberBytes);
                                Packet p;
                                p.data.assign(base + descs[i].startOffset,
                                              base + descs[i].startOffset + descs[i].dataByteSize);
                                p.frames = descs[i].variableFramesInPacket;
                                packets.push_back(std::move(p));
                              }
                            },
                            hint, parser));
    bool discontinuous = false;
    for (size_t at = 0; at < bytes.size() && status == kNoError; at += piece) {
      // The last piece may be shorter: 1000 bytes in pieces of 333 go in as 333, 333, 333 and 1.
      const size_t n = std::min(piece, bytes.size() - at);
      uint32_t flags = 0;
      // As the streamer does: the first parse after "ready" carries the
      // discontinuity flag until packets arrive.
      if (discontinuityAfterReady && discontinuous && packets.empty()) flags = AudioFileStreamParser::kParseFlagDiscontinuity;
      status = parser->parseBytes(bytes.data() + at, n, flags);
      // Noted after the call, so the parse that reaches "ready" is not flagged itself; the next
      // one is, if no packet has come yet.
      if (parser->readyToProducePackets()) discontinuous = true;
    }
  }

  size_t packetBytes() const {
    size_t n = 0;
    for (const auto& p : packets) n += p.data.size();
    return n;
  }
  bool announced(Property p) const { return std::find(properties.begin(), properties.end(), p) != properties.end(); }
  // Gives the place of the first announcement, or the size of the list if there was none. When the
  // later property of a comparison was announced, a missing earlier one therefore fails the "less
  // than" check.
  size_t indexOf(Property p) const {
    return size_t(std::find(properties.begin(), properties.end(), p) - properties.begin());
  }
};

// What one fixture must report. The hint is what open() is told, fileFormat is what the parser
// must answer, and cookie says whether a magic cookie exists at all.
struct ContainerCase {
  const char* file;
  FourCharCode hint;
  FourCharCode formatID;
  double sampleRate;
  uint32_t channels;
  uint32_t framesPerPacket;
  FourCharCode fileFormat;
  bool cookie;
};

// Frames per packet follow from the codec: 1152 for MP3 at 44100 Hz, 576 at 22050 Hz, 1024 for AAC
// and 4096 for ALAC. The two "moov-last" files carry their index after the audio.
const ContainerCase kContainers[] = {
    {"tone-128k.mp3", kFileTypeMP3, kFormatMPEGLayer3, 44100, 2, 1152, kFileTypeMP3, false},
    {"tone-mono-22050-id3.mp3", kFileTypeMP3, kFormatMPEGLayer3, 22050, 1, 576, kFileTypeMP3, false},
    {"tone-aac.aac", kFileTypeADTS, kFormatMPEG4AAC, 44100, 2, 1024, kFileTypeADTS, true},
    {"tone-aac.m4a", kFileTypeM4A, kFormatMPEG4AAC, 44100, 2, 1024, kFileTypeM4A, true},
    {"tone-alac.m4a", kFileTypeM4A, kFormatALAC, 44100, 2, 4096, kFileTypeM4A, true},
    {"tone-alac24.m4a", kFileTypeM4A, kFormatALAC, 44100, 2, 4096, kFileTypeM4A, true},
    {"tone-alac-moov-last.m4a", kFileTypeM4A, kFormatALAC, 44100, 2, 4096, kFileTypeM4A, true},
    {"tone-aac-moov-last.m4a", kFileTypeM4A, kFormatMPEG4AAC, 44100, 1, 1024, kFileTypeM4A, true},
};

class ParserContainers : public testing::TestWithParam<ContainerCase> {};

}  // namespace

// The parse in a single piece is the reference. Pieces of 1 and 7 bytes split the headers across
// calls, and the run with 2048 also sends the discontinuity flag, which must not drop or change a
// packet.
TEST_P(ParserContainers, SamePacketsWhateverThePieceSize) {
  const auto& c = GetParam();
  const auto bytes = yarvo::test::audioFixture(c.file);
  ASSERT_FALSE(bytes.empty()) << c.file;
  ParseRun whole(bytes, c.hint, bytes.size());
  ASSERT_EQ(kNoError, whole.status);
  // Without a minimum, two runs that yielded nothing would compare as equal.
  ASSERT_GE(whole.packets.size(), 6u);
  for (size_t piece : {size_t(1), size_t(7), size_t(333), size_t(2048)}) {
    ParseRun run(bytes, c.hint, piece, /*discontinuityAfterReady=*/piece == 2048);
    ASSERT_EQ(kNoError, run.status) << c.file << " piece " << piece;
    EXPECT_EQ(whole.packets.size(), run.packets.size()) << c.file << " piece " << piece;
    EXPECT_TRUE(whole.packets == run.packets) << c.file << " piece " << piece;
    EXPECT_FALSE(run.packetBeforeReady);
  }
}

TEST_P(ParserContainers, ReportsFormatAndPropertiesBeforePackets) {
  const auto& c = GetParam();
  const auto bytes = yarvo::test::audioFixture(c.file);
  ParseRun run(bytes, c.hint, 500);
  ASSERT_EQ(kNoError, run.status);
  StreamBasicDescription f;
  ASSERT_EQ(kNoError, run.parser->dataFormat(f));
  EXPECT_EQ(c.formatID, f.formatID);
  EXPECT_EQ(c.sampleRate, f.sampleRate);
  EXPECT_EQ(c.channels, f.channelsPerFrame);
  EXPECT_EQ(c.framesPerPacket, f.framesPerPacket);
  // Zero means that packets vary in size, so each one's size has to come from its description.
  EXPECT_EQ(0u, f.bytesPerPacket);
  FourCharCode fileFormat = 0;
  ASSERT_EQ(kNoError, run.parser->fileFormat(fileFormat));
  EXPECT_EQ(c.fileFormat, fileFormat);

  ASSERT_TRUE(run.announced(Property::DataFormat));
  ASSERT_TRUE(run.announced(Property::ReadyToProducePackets));
  EXPECT_LT(run.indexOf(Property::DataFormat), run.indexOf(Property::ReadyToProducePackets));
  EXPECT_LT(run.indexOf(Property::DataOffset), run.indexOf(Property::ReadyToProducePackets));

  std::vector<uint8_t> cookie;
  // A container without a cookie must answer with the error and must not announce the property
  // either.
  EXPECT_EQ(c.cookie ? kNoError : kParserErrUnsupportedProperty, run.parser->magicCookie(cookie));
  EXPECT_EQ(c.cookie, run.announced(Property::MagicCookieData));

  // The upper bound may be larger than needed but must hold for each packet. The maximum size must
  // not exceed it.
  uint32_t bound = 0, maxSize = 0;
  ASSERT_EQ(kNoError, run.parser->packetSizeUpperBound(bound));
  ASSERT_EQ(kNoError, run.parser->maximumPacketSize(maxSize));
  for (const auto& p : run.packets) EXPECT_LE(p.data.size(), bound);
  EXPECT_LE(maxSize, bound);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ParserContainers, testing::ValuesIn(kContainers),
                         [](const testing::TestParamInfo<ContainerCase>& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "tone-128k.mp3" becomes "tone_128k_mp3". Two files that differ only
                           // in punctuation would collide.
                           std::string name = info.param.file;
                           for (auto& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

namespace {

// An ID3v2 size has 7 useful bits in each of its four bytes, highest first: 0, 0, 2, 1 is 2 * 128
// + 1 = 257.
uint32_t syncsafe(const uint8_t* p) { return (p[0] << 21) | (p[1] << 14) | (p[2] << 7) | p[3]; }

}  // namespace

TEST(AudioFileStreamParser, Mp3PacketsAreEveryFrameAfterTheTagAndInfoFrame) {
  const auto bytes = yarvo::test::audioFixture("tone-mono-22050-id3.mp3");
  ASSERT_EQ(0, std::memcmp(bytes.data(), "ID3", 3));
  // The size field sits at byte 6 of the 10-byte tag header and does not count that header.
  const size_t tag = 10 + syncsafe(bytes.data() + 6);
  ParseRun run(bytes, kFileTypeMP3, 64);
  ASSERT_EQ(kNoError, run.status);
  // Frames follow each other to the end of the file; the first is the
  // encoder's "Info" frame, which carries no audio and is not handed out.
  ASSERT_FALSE(run.packets.empty());
  int64_t offset = -1;
  ASSERT_EQ(kNoError, run.parser->dataOffset(offset));
  // The offset is where the tag ends, so it points at the Info frame even though that frame is not
  // handed out.
  EXPECT_EQ(int64_t(tag), offset);
  uint64_t declared = 0;
  ASSERT_EQ(kNoError, run.parser->audioDataPacketCount(declared));
  EXPECT_EQ(declared, run.packets.size());
  // What is left after the tag and the packets can only be the Info frame. Its exact size is up to
  // the encoder, so only a plausible range is checked.
  const size_t infoFrame = bytes.size() - tag - run.packetBytes();
  EXPECT_GT(infoFrame, 20u);
  EXPECT_LT(infoFrame, 400u);
  // MP3 packets keep their frame header, so the first byte is the start of the sync word.
  EXPECT_EQ(0xFF, run.packets.front().data[0]);
  // 3 s of 576-sample frames at 22050 Hz, give or take the encoder's delay.
  EXPECT_NEAR(double(run.packets.size()) * 576 / 22050, 3.0, 0.1);
}

TEST(AudioFileStreamParser, AdtsPacketsAreFramesWithoutHeaders) {
  const auto bytes = yarvo::test::audioFixture("tone-aac.aac");
  ParseRun run(bytes, kFileTypeADTS, 100);
  ASSERT_EQ(kNoError, run.status);
  // Each ADTS header without a checksum takes 7 bytes. Those and the packets must add up to the
  // whole file, with nothing lost between frames.
  EXPECT_EQ(bytes.size(), run.packetBytes() + 7 * run.packets.size());
  std::vector<uint8_t> cookie;
  // The cookie packs 5, 4 and 4 bits and then three zeros: 00010 0100 0010 000 is 0x12 0x10.
  ASSERT_EQ(kNoError, run.parser->magicCookie(cookie));
  // AAC LC (2), 44100 Hz (index 4), stereo (2).
  EXPECT_EQ((std::vector<uint8_t>{0x12, 0x10}), cookie);
  std::vector<FormatListItem> list;
  ASSERT_EQ(kNoError, run.parser->formatList(list));
  // At 44100 Hz only the plain format is offered; the low-rate test at the end gets three.
  ASSERT_EQ(1u, list.size());
  EXPECT_EQ(kFormatMPEG4AAC, list[0].format.formatID);
}

TEST(AudioFileStreamParser, Mpeg4PacketsFillTheMediaData) {
  for (const char* file : {"tone-aac.m4a", "tone-alac.m4a"}) {
    const auto bytes = yarvo::test::audioFixture(file);
    ParseRun run(bytes, kFileTypeM4A, 1000);
    ASSERT_EQ(kNoError, run.status) << file;
    uint64_t byteCount = 0, packetCount = 0;
    ASSERT_EQ(kNoError, run.parser->audioDataByteCount(byteCount));
    ASSERT_EQ(kNoError, run.parser->audioDataPacketCount(packetCount));
    int64_t offset = 0;
    ASSERT_EQ(kNoError, run.parser->dataOffset(offset));
    // The media box ends the file, so its start and its length must add up to the file size. The
    // packets then have to fill it completely, and the first one has to begin at its start.
    EXPECT_EQ(bytes.size(), uint64_t(offset) + byteCount) << file;  // mdat is last
    EXPECT_EQ(byteCount, run.packetBytes()) << file;
    EXPECT_EQ(packetCount, run.packets.size()) << file;
    EXPECT_EQ(0, std::memcmp(bytes.data() + offset, run.packets.front().data.data(), run.packets.front().data.size()));
  }
}

TEST(AudioFileStreamParser, AlacCookieIsTheConfigurationAtom) {
  const auto bytes = yarvo::test::audioFixture("tone-alac24.m4a");
  ParseRun run(bytes, kFileTypeM4A, 4096);
  std::vector<uint8_t> cookie;
  ASSERT_EQ(kNoError, run.parser->magicCookie(cookie));
  // A size (4 bytes), the type "alac" (4), version and flags (4), then the 24-byte configuration.
  ASSERT_EQ(36u, cookie.size());
  EXPECT_EQ(0, std::memcmp(cookie.data() + 4, "alac", 4));
  // The configuration starts at byte 12; its frame length takes 4 bytes and its version 1, which
  // puts the bit depth at 5.
  EXPECT_EQ(24, cookie[12 + 5]);  // bit depth
  StreamBasicDescription f;
  ASSERT_EQ(kNoError, run.parser->dataFormat(f));
  // The source's bit depth is told by the format flags. The check after this one expects 1570
  // frames in the last packet, which is 22050 less five packets of 4096.
  EXPECT_EQ(kALACFlag24BitSource, f.formatFlags);
  // The last packet is shorter than a whole ALAC frame and says so.
  EXPECT_EQ(22050u % 4096, run.packets.back().frames);
}

// The content decides, and a wrong hint must cost neither an error nor packets. A hint of 0 names
// no type.
TEST(AudioFileStreamParser, SniffsTheContainerWhateverTheHint) {
  struct Case {
    const char* file;
    FourCharCode hint;
    FourCharCode expected;
  } cases[] = {
      {"tone-alac.m4a", kFileTypeMP3, kFileTypeM4A},
      {"tone-aac.aac", kFileTypeM4A, kFileTypeADTS},
      {"tone-128k.mp3", kFileTypeADTS, kFileTypeMP3},
      {"tone-mono-22050-id3.mp3", 0, kFileTypeMP3},
  };
  for (const auto& c : cases) {
    ParseRun run(yarvo::test::audioFixture(c.file), c.hint, 777);
    EXPECT_EQ(kNoError, run.status) << c.file;
    FourCharCode format = 0;
    EXPECT_EQ(kNoError, run.parser->fileFormat(format));
    EXPECT_EQ(c.expected, format) << c.file;
    EXPECT_GE(run.packets.size(), 6u) << c.file;
  }
}

TEST(AudioFileStreamParser, SkipsJunkAndTagsBetweenFrames) {
  const auto bytes = yarvo::test::audioFixture("tone-128k.mp3");
  ParseRun clean(bytes, kFileTypeMP3, bytes.size());
  // Cut the stream after some frames and put junk, an ID3v1 tag and a new
  // ID3v2 tag (a track change on a radio stream) in between.
  size_t cut = 0;
  // The cut must fall exactly between two frames: the sizes of the first 20 packets plus whatever
  // stands before the first packet, which is worked out next as the file size less all packets.
  for (size_t i = 0; i < 20; ++i) cut += clean.packets[i].data.size();
  const size_t infoFrame = bytes.size() - clean.packetBytes();
  cut += infoFrame;
  std::vector<uint8_t> junk(300);
  // A fixed seed gives the same junk on each run.
  std::mt19937 rng(7);
  for (auto& b : junk) b = uint8_t(rng() & 0x7F);  // no sync bytes
  std::vector<uint8_t> tag1(128, 0);
  std::memcpy(tag1.data(), "TAG", 3);
  // The last byte of the tag's size says 20, so the header and body make 30 bytes, which is the
  // length it is resized to.
  std::vector<uint8_t> tag2 = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
  tag2.resize(30, 0xFF);  // a tag body full of would-be sync bytes
  std::vector<uint8_t> stream(bytes.begin(), bytes.begin() + ptrdiff_t(cut));
  for (const auto* part : {&junk, &tag1, &tag2}) stream.insert(stream.end(), part->begin(), part->end());
  stream.insert(stream.end(), bytes.begin() + ptrdiff_t(cut), bytes.end());
  // Pieces of 97 bytes spread the junk and both tags over several calls, so skipping has to carry
  // on from one call to the next.
  ParseRun run(stream, kFileTypeMP3, 97);
  ASSERT_EQ(kNoError, run.status);
  EXPECT_TRUE(run.packets == clean.packets);
}

namespace {

// The start of an MPEG-4 stream whose media box, of the given size (0: to
// the end of the stream), comes before any index, followed by 64 KiB of it.
std::vector<uint8_t> mediaBeforeIndex(uint64_t mediaBytes) {
  // A 16-byte ftyp box: size, type, brand and a zero version.
  std::vector<uint8_t> out = {0, 0, 0, 16, 'f', 't', 'y', 'p', 'M', '4', 'A', ' ', 0, 0, 0, 0};
  // A box size of 1 says that the real size follows the type as 64 bits. Only the first 8 bytes of
  // the array are used.
  const uint8_t large[16] = {0, 0, 0, 1, 'm', 'd', 'a', 't'};
  out.insert(out.end(), large, large + 8);
  // The stored size counts the 16 bytes of the box's own header. It is written with the highest
  // byte first.
  const uint64_t size = mediaBytes ? mediaBytes + 16 : 0;
  for (int i = 7; i >= 0; --i) out.push_back(uint8_t(size >> (8 * i)));
  // Only 64 KiB follow whatever size was declared, so a test can announce a huge box without
  // allocating it.
  out.resize(out.size() + 64 * 1024, 0x55);
  return out;
}

}  // namespace

// Encoders write the index after the audio by default: the audio is held
// until the index comes, and the packets are the ones of the same file with
// its index first.
TEST(AudioFileStreamParser, AudioBeforeItsIndexYieldsThePacketsOfTheIndexFirstFile) {
  const auto last = yarvo::test::audioFixture("tone-alac-moov-last.m4a");
  const auto first = yarvo::test::audioFixture("tone-alac.m4a");
  ASSERT_FALSE(last.empty());
  ParseRun lastRun(last, kFileTypeM4A, 333);
  ParseRun firstRun(first, kFileTypeM4A, 333);
  ASSERT_EQ(kNoError, lastRun.status);
  ASSERT_EQ(kNoError, firstRun.status);
  // 22050 frames at 4096 to a packet make 6 packets. Fixing the number keeps two empty runs from
  // passing as equal.
  ASSERT_EQ(firstRun.packets.size(), 6u);
  EXPECT_TRUE(lastRun.packets == firstRun.packets);
  int64_t offset = 0;
  ASSERT_EQ(kNoError, lastRun.parser->dataOffset(offset));
  EXPECT_EQ(offset, 44) << "the media data's start, behind ftyp, free and the mdat header";
}

TEST(AudioFileStreamParser, GaplessInformationOfTheContainerIsReported) {
  struct Case {
    const char* file;
    FourCharCode hint;
    // Valid frames, priming and remainder add up to the frames of the packets. For the lame file
    // that is 44100 + 576 + 1404 = 46080, or 40 * 1152; for the 3 s AAC file the remainder comes
    // to 820.
    PacketTableInfo info;
  } cases[] = {
      // lame: 40 frames of 1152 after the Info frame, 576 of them priming,
      // 1404 padding, around the 44100 of the source.
      {"tone-lame.mp3", kFileTypeMP3, {44100, 576, 1404}},
      // ffmpeg's own tag: 116 frames, 576 priming, 756 padding.
      {"tone-128k.mp3", kFileTypeMP3, {132300, 576, 756}},
      // The edit list: 1024 frames of priming, 3 s shown; 131 packets of 1024.
      {"tone-aac.m4a", kFileTypeM4A, {132300, 1024, 131 * 1024 - 1024 - 132300}},
      {"tone-aac-moov-last.m4a", kFileTypeM4A, {13230, 1024, 14 * 1024 - 1024 - 13230}},
      // The same told by an iTunSMPB tag, without an edit list.
      {"tone-aac-itunsmpb.m4a", kFileTypeM4A, {13230, 1024, 14 * 1024 - 1024 - 13230}},
      // ALAC's edit shows all of it: nothing to trim.
      {"tone-alac.m4a", kFileTypeM4A, {22050, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ParseRun run(yarvo::test::audioFixture(c.file), c.hint, 1000);
    ASSERT_EQ(kNoError, run.status);
    PacketTableInfo info;
    ASSERT_EQ(kNoError, run.parser->packetTableInfo(info));
    EXPECT_EQ(info, c.info) << info.numberValidFrames << " " << info.primingFrames << " " << info.remainderFrames;
    ASSERT_TRUE(run.announced(Property::PacketTableInfo));
    // Announced before "ready", the trimming is known before the first packet arrives.
    EXPECT_LT(run.indexOf(Property::PacketTableInfo), run.indexOf(Property::ReadyToProducePackets));
  }
  ParseRun adts(yarvo::test::audioFixture("tone-aac.aac"), kFileTypeADTS, 1000);
  PacketTableInfo none;
  // The ADTS answer is "value unknown" and not a table of zeros, which would claim that there is
  // nothing to trim.
  EXPECT_EQ(kParserErrValueUnknown, adts.parser->packetTableInfo(none)) << "ADTS says nothing of it";
}

TEST(AudioFileStreamParser, RejectsStreamsItCannotPlay) {
  std::vector<uint8_t> garbage(80 * 1024);
  std::mt19937 rng(1);
  for (auto& b : garbage) b = uint8_t(rng());
  // Garbage with a type hint is an invalid file of that type, while without a hint it is an
  // unsupported type. The media box one byte over the limit is refused for its declared size,
  // since the stream itself holds little more than 64 KiB.
  struct Case {
    std::vector<uint8_t> bytes;
    FourCharCode hint;
    Status expected;
  } cases[] = {
      {garbage, kFileTypeMP3, kParserErrInvalidFile},
      {garbage, kFileTypeADTS, kParserErrInvalidFile},
      {garbage, 0, kParserErrUnsupportedFileType},
      {garbage, kFileTypeM4A, kParserErrInvalidFile},
      {mediaBeforeIndex(AudioFileStreamParser::kMaxHeldMediaBytes + 1), kFileTypeM4A, kParserErrNotOptimized},
      {mediaBeforeIndex(0), kFileTypeM4A, kParserErrNotOptimized},  // to the end: no index can follow
  };
  for (const auto& c : cases) {
    ParseRun run(c.bytes, c.hint, 1024);
    EXPECT_EQ(c.expected, run.status);
    EXPECT_TRUE(run.packets.empty());
    // The error sticks.
    EXPECT_EQ(c.expected, run.parser->parseBytes(c.bytes.data(), 16));
  }
  std::unique_ptr<AudioFileStreamParser> parser;
  // A type the parser does not handle is refused at open(), before any bytes, and the caller's
  // pointer stays null.
  EXPECT_EQ(kParserErrUnsupportedFileType, AudioFileStreamParser::open({}, {}, kFileTypeWAVE, parser));
  EXPECT_EQ(nullptr, parser);
}

TEST(AudioFileStreamParser, DamagedStreamsNeverCrash) {
  // Random damage to the headers and indexes of every container: the parser
  // answers errors or packets within the stream, never reads outside it.
  std::mt19937 rng(42);
  for (const auto& c : kContainers) {
    const auto original = yarvo::test::audioFixture(c.file);
    for (int round = 0; round < 60; ++round) {
      auto bytes = original;
      // Odd rounds damage only the first 2000 bytes, even rounds any part of the file.
      const size_t span = std::min<size_t>(bytes.size(), round % 2 ? 2000 : bytes.size());
      for (int k = 0; k < 1 + round % 8; ++k) bytes[rng() % span] = uint8_t(rng());
      // Every fifth round also cuts the file short, possibly to nothing, in which case ParseRun
      // makes no parse call.
      if (round % 5 == 0) bytes.resize(rng() % bytes.size());
      ParseRun run(bytes, c.hint, 1 + rng() % 3000);
      // The status is not checked, as damage may or may not lead to an error. ParseRun has already
      // checked each packet against the data it came with.
      EXPECT_LE(run.packetBytes(), bytes.size());
    }
  }
}

TEST(AudioFileStreamParser, CloseEndsParsing) {
  const auto bytes = yarvo::test::audioFixture("tone-aac.aac");
  ParseRun run(bytes, kFileTypeADTS, 1000);
  // Only the first close succeeds. After it, both parsing and closing again answer with the closed
  // error.
  EXPECT_EQ(kNoError, run.parser->close());
  EXPECT_EQ(kParserErrClosed, run.parser->parseBytes(bytes.data(), 100));
  EXPECT_EQ(kParserErrClosed, run.parser->close());
}

TEST(AudioFileStreamParser, LowRateAacOffersHighEfficiencyFormats) {
  // One ADTS frame header: AAC LC, 22050 Hz (index 7), mono, then a frame.
  std::vector<uint8_t> stream;
  for (int i = 0; i < 4; ++i) {
    // The length field counts the header too. Here it is 27, which the header spreads over three
    // bytes as 0, 3 and 3 in the top bits of the next (0x7F with the filler bits).
    const uint32_t length = 7 + 20;
    // The profile field holds the object type less one, so AAC LC (2) is written as 1. The channel
    // count is split: its high bit ends this byte and its low two bits start the next.
    const uint8_t header[7] = {0xFF, 0xF1, uint8_t((1 << 6) | (7 << 2) | 0), uint8_t((1 << 6) | (length >> 11)),
                               uint8_t((length >> 3) & 0xFF), uint8_t(((length & 7) << 5) | 0x1F), 0xFC};
    stream.insert(stream.end(), header, header + 7);
    stream.resize(stream.size() + 20, uint8_t(i));
  }
  ParseRun run(stream, kFileTypeADTS, stream.size());
  ASSERT_EQ(kNoError, run.status);
  EXPECT_EQ(4u, run.packets.size());
  std::vector<FormatListItem> list;
  ASSERT_EQ(kNoError, run.parser->formatList(list));
  // At 22050 Hz the stream may carry high-efficiency extensions that its header does not show. The
  // richest reading comes first: stereo from the mono core, then the doubled rate of 44100 Hz with
  // 2048 frames to a packet, and last the plain core.
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ(kFormatMPEG4AAC_HE_V2, list[0].format.formatID);
  EXPECT_EQ(2u, list[0].format.channelsPerFrame);
  EXPECT_EQ(kFormatMPEG4AAC_HE, list[1].format.formatID);
  EXPECT_EQ(44100.0, list[1].format.sampleRate);
  EXPECT_EQ(2048u, list[1].format.framesPerPacket);
  EXPECT_EQ(kFormatMPEG4AAC, list[2].format.formatID);
  EXPECT_EQ(22050.0, list[2].format.sampleRate);
}
