/*
 * Runs the stream readers for PCM, FLAC, Ogg Vorbis and parser-fed formats over bodies held in
 * memory and checks the format descriptions, audio bytes and error codes they hand over. A test
 * builds a reader, a ChunkedInput that limits the size of each read, and a CollectingClient that
 * keeps what arrives; runReader() then reads until the input is empty or the client has failed,
 * and drains the reader. Lossless output is compared byte for byte, while Vorbis output is judged
 * by fitting the known tones. The chunk sizes matter, since headers and sample frames must survive
 * being split between reads.
 */
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstring>
#include <optional>

#include "player/AudioStreamer.h"
#include "player/AudioStreamerCodes.h"
#include "player/DefaultReader.h"
#include "player/FlacReader.h"
#include "player/OGGReader.h"
#include "player/PCMReader.h"
#include "support/TestHome.h"
#include "ReaderHarness.h"
#include "ToneAnalysis.h"

namespace yarvo {
namespace {

namespace audio = platform::audio;
using test::ChunkedInput;
using test::CollectingClient;
using test::fixturePath;
using test::readFileBytes;

// A file that cannot be opened gives an empty string, not an error, so a missing fixture shows up
// as a failed expectation in the test that uses it.
std::string fixture(const std::string& name) { return readFileBytes(fixturePath("audio/" + name)); }

// Channels stay interleaved, so the tone fits must be told the channel count and which channel to
// look at.
std::vector<double> asDoubles(const std::string& pcm16) {
  const auto s = test::samples16(pcm16);
  return std::vector<double>(s.begin(), s.end());
}

// The linear PCM description a reader hands over.
void expectPcmDescription(const audio::StreamBasicDescription& d, double rate, uint32_t channels, uint32_t bits,
                          uint32_t flags) {
  EXPECT_EQ(d.formatID, audio::kFormatLinearPCM);
  EXPECT_EQ(d.sampleRate, rate);
  EXPECT_EQ(d.channelsPerFrame, channels);
  EXPECT_EQ(d.bitsPerChannel, bits);
  // Samples are packed without padding: 2 channels of 24 bits make 6 bytes per frame.
  EXPECT_EQ(d.bytesPerFrame, channels * bits / 8);
  EXPECT_EQ(d.bytesPerPacket, d.bytesPerFrame);
  EXPECT_EQ(d.framesPerPacket, 1u);
  EXPECT_EQ(d.formatFlags, flags);
}

// Reads the body to its end and expects a failure with code 7 and no audio.
void expectFailsWithoutAudio(StreamReader& reader, const std::string& body) {
  ChunkedInput input(body, 2048);
  CollectingClient client;
  test::runReader(reader, input, client);
  // The failure may come while reading or from the drain, as runReader() does both. A code
  // reported through failAfterPlayingOut() is kept in another field and would not pass here.
  EXPECT_EQ(client.failure, AS_AUDIO_DATA_NOT_FOUND);
  EXPECT_TRUE(client.pcm.empty());
}

// The container code matters only for format 'a': '1' and '2' give ADTS, '0' and '5' give M4A. For
// 'l' and 'm' the format alone decides, and the unknown 'x' ends up as MP3.
TEST(AudioStreamer, FormatByteChoosesTheParserTypeHint) {
  struct Case {
    char format;
    char containerCode;  // payload offset 3
    audio::FourCharCode hint;
  } cases[] = {
      {'a', '1', audio::kFileTypeADTS}, {'a', '2', audio::kFileTypeADTS}, {'a', '5', audio::kFileTypeM4A},
      {'a', '0', audio::kFileTypeM4A},  {'l', '?', audio::kFileTypeM4A},  {'m', '?', audio::kFileTypeMP3},
      {'x', '?', audio::kFileTypeMP3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((std::string{c.format, c.containerCode}));
    auto streamer = AudioStreamer::create();
    // The string starts with the four-letter command, so payload offset 3 is index 7 here: "strm",
    // then "s1", the format and the container code.
    streamer->createFileReader(std::string("strms1") + c.format + c.containerCode + "???");
    EXPECT_EQ(streamer->fileTypeHint(), c.hint);
  }
}

TEST(PCMReader, CodesDescribeTheFormatAndFullReadsHandOverWholeFrames) {
  struct Case {
    char size, rate, channels, endian;
    double sampleRate;
    uint32_t channelCount, bits, bytesPerFrame, flags;
    // 2048 divided by the frame size, rounded down: with 6-byte frames 341 fit, which is 2046
    // bytes, and the last 2 are not handed over in this read.
    uint32_t framesPerFullRead;
  } cases[] = {
      {'1', '3', '2', '1', 44100, 2, 16, 4, 12, 512},
      {'0', '5', '1', '0', 8000, 1, 8, 1, 14, 2048},
      {'3', '9', '2', '0', 96000, 2, 32, 8, 14, 256},
      {'2', '4', '2', '1', 48000, 2, 24, 6, 12, 341},
      {'1', '3', 'x', 'x', 44100, 2, 16, 4, 14, 512},  // channels and byte order left open
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((std::string{c.size, c.rate, c.channels, c.endian}));
    PCMReader reader(c.size, c.rate, c.channels, c.endian);
    // The input would answer up to 4096 bytes, so the 2048 passed to readFromStream() is what
    // limits the read. The filler must not begin with "RIFF", or it could be taken for a WAVE
    // header.
    ChunkedInput input(std::string(2048, '\x11'), 4096);
    CollectingClient client;
    reader.readFromStream(input, 2048, client);
    ASSERT_EQ(client.descriptions.size(), 1u);
    const auto& d = client.descriptions[0];
    EXPECT_EQ(d.formatID, audio::kFormatLinearPCM);
    EXPECT_EQ(d.sampleRate, c.sampleRate);
    EXPECT_EQ(d.channelsPerFrame, c.channelCount);
    EXPECT_EQ(d.bitsPerChannel, c.bits);
    EXPECT_EQ(d.bytesPerFrame, c.bytesPerFrame);
    EXPECT_EQ(d.bytesPerPacket, c.bytesPerFrame);
    EXPECT_EQ(d.framesPerPacket, 1u);
    EXPECT_EQ(d.formatFlags, c.flags);
    ASSERT_EQ(client.deliveries.size(), 1u);
    EXPECT_EQ(client.deliveries[0].packets, c.framesPerFullRead);
    EXPECT_EQ(client.deliveries[0].bytes, c.framesPerFullRead * c.bytesPerFrame);
  }
}

// A read of 1001 bytes holds 166 frames of 6 bytes and 5 bytes of the next. If those were dropped
// or handed over early, all later samples would be shifted.
TEST(PCMReader, PartialFramesAreCarriedToTheNextRead) {
  std::string body;
  // The pattern repeats after 256 bytes, which is no multiple of the 6-byte frame, so lost or
  // moved bytes change the comparison.
  for (int i = 0; i < 3000; ++i) body.push_back(static_cast<char>(i * 7));
  PCMReader reader('2', '3', '2', '1');  // 6-byte frames
  ChunkedInput input(body, 1001);
  CollectingClient client;
  test::runReader(reader, input, client);
  for (const auto& d : client.deliveries) EXPECT_EQ(d.bytes % 6, 0u);
  // The body is a whole number of frames, so nothing may be missing at the end.
  EXPECT_EQ(client.pcm, body.substr(0, 3000 / 6 * 6));
}

TEST(PCMReader, UnknownSampleSizeFailsWithoutHandingOverAudio) {
  PCMReader reader('7', '3', '2', '1');
  expectFailsWithoutAudio(reader, std::string(4096, '\0'));
}

TEST(PCMReader, RateCodesAreTheRatesServersMean) {
  // The codes run on through the character table after '9', from ':' to '>'.
  const std::pair<char, double> codes[] = {
      {'0', 11025}, {'1', 22050},  {'2', 32000},  {'3', 44100},  {'4', 48000},  {'5', 8000},   {'6', 12000}, {'7', 16000},
      {'8', 24000}, {'9', 96000}, {':', 88200}, {';', 176400}, {'<', 192000}, {'=', 352800}, {'>', 384000},
  };
  for (const auto& [code, rate] : codes) {
    SCOPED_TRACE(std::string(1, code));
    PCMReader reader('1', code, '2', '1');
    ChunkedInput input(std::string(2048, '\x11'), 4096);
    CollectingClient client;
    reader.readFromStream(input, 2048, client);
    ASSERT_EQ(client.descriptions.size(), 1u);
    EXPECT_EQ(client.descriptions[0].sampleRate, rate);
  }
}

TEST(PCMReader, UnknownRateCodeFailsRatherThanPlayAtTheWrongSpeed) {
  // '?' is the character right after the last known code, '>', and also the mark for a value left
  // open. The body of zeros has no WAVE header that could supply the rate.
  for (char code : {'?', 'x', '\0'}) {
    // Traced as a number, because the zero character would not be visible in the message.
    SCOPED_TRACE(int(code));
    PCMReader reader('1', code, '2', '1');
    expectFailsWithoutAudio(reader, std::string(4096, '\0'));
  }
}

// A WAVE file: "RIFF", its size, "WAVE", the chunks.
std::string le(uint32_t v, int bytes) {
  // Low byte first, as WAVE stores its numbers: le(44100, 4) gives 44 AC 00 00.
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  return out;
}
std::string chunk(const std::string& id, const std::string& body) {
  // A body of odd length is followed by a padding byte that the size does not count: 301 bytes are
  // stored as 302 with a size of 301. A reader that forgets this looks for the next chunk one byte
  // too early.
  return id + le(static_cast<uint32_t>(body.size()), 4) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}
std::string formatChunk(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  // The bytes of one frame over all channels; multiplied by the rate it gives the bytes per second
  // field.
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  return chunk("fmt ", le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) + le(align, 2) + le(bits, 2));
}
// The RIFF size covers the "WAVE" word and the chunks, but not the first 8 bytes.
std::string wave(const std::string& chunks) { return "RIFF" + le(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks; }

// A server or proxy that leaves the file's header on: the samples start at
// the "data" chunk, in the format the header gives for the codes left open.
TEST(PCMReader, AWaveHeaderIsSkippedAndFillsWhatTheCodesLeaveOpen) {
  const std::string file = fixture("tone24-extensible.wav");
  // Stops the test before the substr(68) below, which throws on an empty string.
  ASSERT_EQ(file.substr(0, 4), "RIFF");
  const std::string samples = file.substr(68);
  for (const char* codes : {"????", "2321"}) {
    // Pieces of 1 and 7 bytes split the header in the middle of its fields, so it has to be put
    // together over several reads.
    for (size_t piece : {size_t(1), size_t(7), size_t(2048)}) {
      SCOPED_TRACE(std::string(codes) + " in pieces of " + std::to_string(piece));
      PCMReader reader(codes[0], codes[1], codes[2], codes[3]);
      ChunkedInput input(file, piece);
      CollectingClient client;
      test::runReader(reader, input, client);
      EXPECT_EQ(client.failure, 0);
      ASSERT_EQ(client.descriptions.size(), 1u);
      expectPcmDescription(client.descriptions[0], 44100, 2, 24, 12);  // little-endian, as WAVE is
      EXPECT_TRUE(client.pcm == samples) << "bit-exact after the header";
    }
  }
}

TEST(PCMReader, WaveChunksAroundTheSamplesAreNoAudio) {
  // 8-bit WAVE samples are unsigned: 0x80 is silence.
  const std::string samples = {char(0x80), char(0x81), char(0x7F), char(0x00), char(0xFF)};
  // Both the 301-byte LIST chunk and the 5-byte data chunk have odd lengths. The first padding
  // byte must be skipped to find the format, and the second must not come out as a sixth sample.
  const std::string file = wave(chunk("LIST", std::string(301, 'i')) + formatChunk(1, 1, 8000, 8) +
                                chunk("data", samples) + chunk("id3 ", std::string(40, 't')));
  PCMReader reader('?', '?', '?', '?');
  ChunkedInput input(file, 5);
  CollectingClient client;
  test::runReader(reader, input, client);
  EXPECT_EQ(client.failure, 0);
  ASSERT_EQ(client.descriptions.size(), 1u);
  EXPECT_EQ(client.descriptions[0].sampleRate, 8000);
  EXPECT_EQ(client.descriptions[0].bitsPerChannel, 8u);
  // Each sample is lowered by 0x80 to make it signed: 0x80 becomes 0, 0x7F becomes -1 (FF), 0x00
  // becomes -128 (80) and 0xFF becomes 127 (7F).
  EXPECT_EQ(client.pcm, (std::string{0, 1, char(0xFF), char(0x80), 0x7F})) << "signed, the tag after the data left out";
}

TEST(PCMReader, AWaveHeaderThatCannotBePlayedFails) {
  // Format tag 3 means floating-point samples; played as integers they would be noise.
  const std::string floatSamples = wave(formatChunk(3, 2, 44100, 32) + chunk("data", std::string(800, '\0')));
  // This format chunk is far longer than a usual one, and its zeros give no channels, no rate and
  // no sample size.
  const std::string damaged = wave(chunk("fmt ", std::string(2000, '\0')) + chunk("data", std::string(800, '\0')));
  const std::string noFormat = wave(chunk("data", std::string(800, '\0')));  // and no rate code to tell
  for (const auto* body : {&floatSamples, &damaged, &noFormat}) {
    PCMReader reader('?', '?', '?', '?');
    expectFailsWithoutAudio(reader, *body);
  }
}

// The 8 bytes could still turn into a WAVE header, which needs 12 to be recognised by "RIFF", size
// and "WAVE". Only the end of the stream settles it, so the drain must give out whatever was held
// back. With 4-byte frames this is two frames.
TEST(PCMReader, AStreamShorterThanAHeaderStartIsSamples) {
  PCMReader reader('1', '3', '2', '1');
  ChunkedInput input(std::string("RIFFabcd", 8), 3);
  CollectingClient client;
  test::runReader(reader, input, client);
  EXPECT_EQ(client.failure, 0);
  EXPECT_EQ(client.pcm, "RIFFabcd");
}

TEST(DefaultReader, HandsRawBytesToTheParserAtMost2048AtATime) {
  const std::string body = fixture("tone-128k.mp3");
  DefaultReader reader;
  EXPECT_TRUE(reader.needsFileReader());
  // The input offers far more than 2048 bytes per read, so the limit seen below is the reader's
  // own.
  ChunkedInput input(body, 100000);
  CollectingClient client;
  reader.readFromStream(input, 2048, client);
  EXPECT_EQ(client.parserBytes.size(), 2048u);
  // Continues at the position the first read reached and adds to the same client, so the
  // comparison also shows that nothing is lost or repeated between calls.
  test::runReader(reader, input, client);
  EXPECT_EQ(client.parserBytes, body);
}

TEST(FlacReader, DecodesBitExactInAnyChunkingAndDrainsTheTail) {
  const std::string reference = fixture("tone.s16le");
  for (size_t chunk : {size_t(2048), size_t(97), size_t(70000)}) {
    SCOPED_TRACE(chunk);
    FlacReader reader;
    ChunkedInput input(fixture("tone.flac"), chunk);
    CollectingClient client;
    // Without the drain, so that the audio handed over before and after the end of stream can be
    // told apart.
    test::runReader(reader, input, client, false);
    const size_t beforeDrain = client.pcm.size();
    reader.drainAtEndOfStream(input, client);
    EXPECT_EQ(client.failure, 0);
    ASSERT_EQ(client.descriptions.size(), 1u);
    EXPECT_EQ(client.descriptions[0].sampleRate, 44100);
    EXPECT_EQ(client.descriptions[0].channelsPerFrame, 2u);
    EXPECT_EQ(client.descriptions[0].bitsPerChannel, 16u);
    EXPECT_EQ(client.descriptions[0].formatFlags, 12u);
    // Packets are counted as frames here: 22050 is half a second at 44100 Hz, or 88200 bytes of
    // 16-bit stereo.
    EXPECT_EQ(client.packets, 22050u);
    EXPECT_TRUE(client.pcm == reference) << "decoded PCM differs from the source";
    if (chunk == 2048) {
      EXPECT_LT(beforeDrain, reference.size()) << "the tail comes only from the drain";
    }
  }
}

TEST(FlacReader, EverySampleSizeComesOutInItsOwnBytesLowFirst) {
  struct Case {
    const char* fixture;
    uint32_t bits;
    // The fixture's samples against the 16-bit reference: shifted left by
    // shift bits (a negative shift keeps the high byte).
    int shift;
  } cases[] = {
      {"tone8.flac", 8, -8},
      {"tone24.flac", 24, 8},
      {"tone32.flac", 32, 16},
  };
  const auto reference = test::samples16(fixture("tone.s16le"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    FlacReader reader;
    ChunkedInput input(fixture(c.fixture), 2048);
    CollectingClient client;
    test::runReader(reader, input, client);
    EXPECT_EQ(client.failure, 0);
    const uint32_t bytes = c.bits / 8;
    ASSERT_EQ(client.descriptions.size(), 1u);
    EXPECT_EQ(client.descriptions[0].bitsPerChannel, c.bits);
    EXPECT_EQ(client.descriptions[0].bytesPerFrame, 2 * bytes);
    EXPECT_EQ(client.descriptions[0].formatFlags, 12u);
    // The reference counts the samples of both channels, so its size times the bytes per sample is
    // the whole output. Checking it first keeps the loop below inside the PCM.
    ASSERT_EQ(client.pcm.size(), reference.size() * bytes);
    for (size_t i = 0; i < reference.size(); ++i) {
      const auto* p = reinterpret_cast<const uint8_t*>(client.pcm.data() + bytes * i);
      uint32_t raw = 0;
      for (uint32_t b = 0; b < bytes; ++b) raw |= uint32_t(p[b]) << (8 * b);
      const uint32_t signBit = 1u << (c.bits - 1);
      // Extends the sign by hand: the 24-bit value FFFF00 has its top bit set and becomes 0xFFFF00
      // - 0x1000000 = -256. The arithmetic is 64 bits wide because 1 << 32 is needed for 32-bit
      // samples.
      const int64_t v = (raw & signBit) ? int64_t(raw) - (int64_t(1) << c.bits) : int64_t(raw);
      // Multiplies rather than shifts left, as the sample may be negative. A reference of -1 is
      // expected as -256 in 24 bits; in 8 bits the right shift rounds down, so it stays -1.
      const int64_t expected = c.shift >= 0 ? int64_t(reference[i]) * (int64_t(1) << c.shift) : reference[i] >> 8;
      ASSERT_EQ(v, expected) << "sample " << i;
    }
  }
}

TEST(FlacReader, BytesAfterTheEndOfTheFlacStreamAreDropped) {
  FlacReader reader;
  ChunkedInput input(fixture("tone.flac") + std::string(10000, '\x5A'), 2048);
  CollectingClient client;
  test::runReader(reader, input, client);
  EXPECT_EQ(client.failure, 0);
  EXPECT_EQ(client.pcm, fixture("tone.s16le"));
  // The reader must still consume the bytes it drops. Otherwise runReader() would keep calling it
  // until its guard count runs out.
  EXPECT_FALSE(input.hasBytesAvailable());
}

TEST(FlacReader, GarbageFailsWithCode7AndTheReadLoopEnds) {
  std::string garbage;
  // A fixed formula instead of random numbers, so that a failure can be repeated.
  for (int i = 0; i < 20000; ++i) garbage.push_back(static_cast<char>((i * 131) ^ (i >> 3)));
  FlacReader reader;
  expectFailsWithoutAudio(reader, garbage);
}

TEST(FlacReader, ClosedStreamEndsDecodingWithoutSpinning) {
  FlacReader reader;
  ChunkedInput input(fixture("tone.flac"), 2048);
  CollectingClient client;
  reader.readFromStream(input, 2048, client);
  // Reads now return -1 while hasBytesAvailable() still reports the unread rest. A reader that
  // trusts only the latter would loop for ever.
  input.close();
  reader.readFromStream(input, 2048, client);
  reader.drainAtEndOfStream(input, client);
  EXPECT_EQ(client.failure, AS_AUDIO_DATA_NOT_FOUND);
}

// Vorbis is lossy, so the output cannot be compared byte for byte. A 440 Hz tone is fitted to the
// left channel and a 660 Hz tone to the right, which would also reveal swapped channels.
TEST(OGGReader, DecodesVorbisToSixteenBitsCloseToTheSourceTone) {
  OGGReader reader;
  ChunkedInput input(fixture("tone.ogg"), 2048);
  CollectingClient client;
  test::runReader(reader, input, client);
  EXPECT_EQ(client.failure, 0);
  ASSERT_EQ(client.descriptions.size(), 1u);
  expectPcmDescription(client.descriptions[0], 44100, 2, 16, 12);
  EXPECT_NEAR(static_cast<double>(client.packets), 3 * 44100.0, 2048);
  const auto samples = asDoubles(client.pcm);
  const size_t frames = samples.size() / 2;
  // 2048 frames are left out at each end, where the tone may start or stop unevenly.
  const auto left = test::fitTone(samples, 2, 0, 44100, 440, 2048, frames - 2048);
  const auto right = test::fitTone(samples, 2, 1, 44100, 660, 2048, frames - 2048);
  EXPECT_GE(left.snrDb, 30);
  EXPECT_GE(right.snrDb, 30);
  // A peak of 4096, an eighth of full scale, within 10 percent.
  EXPECT_NEAR(left.amplitude, 32768 / 8.0, 32768 / 8.0 * 0.1);
}

// The parts differ in channel count, yet only one description may be sent: the first part is mono,
// so the stereo second part has to be mixed down. The expected length is 0.3 s plus 1 s, 57330
// frames.
TEST(OGGReader, ChainedStreamPlaysBothPartsInTheFirstStreamsLayout) {
  OGGReader reader;
  ChunkedInput input(fixture("tone-chained.ogg"), 2048);
  CollectingClient client;
  test::runReader(reader, input, client);
  EXPECT_EQ(client.failure, 0);
  ASSERT_EQ(client.descriptions.size(), 1u);
  EXPECT_EQ(client.descriptions[0].channelsPerFrame, 1u);
  EXPECT_NEAR(static_cast<double>(client.packets), 1.3 * 44100, 4096);
  const auto samples = asDoubles(client.pcm);
  const size_t firstEnd = static_cast<size_t>(0.3 * 44100);
  EXPECT_GE(test::fitTone(samples, 1, 0, 44100, 440, 1024, firstEnd - 1024).snrDb, 25);
  // The second part is 880 Hz left and 1320 Hz right, mixed to mono.
  const size_t secondBegin = firstEnd + 4096;
  // The margin of 4096 samples on both sides keeps the join and the end of the stream out of the
  // fit.
  const size_t secondEnd = samples.size() - 4096;
  const auto at880 = test::fitTone(samples, 1, 0, 44100, 880, secondBegin, secondEnd);
  const auto at1320 = test::fitTone(samples, 1, 0, 44100, 1320, secondBegin, secondEnd);
  // Averaging two channels halves a tone that is present in only one, so 4096 becomes 2048.
  // Amplitudes are compared instead of the signal-to-noise ratio, because each tone counts as
  // noise in the fit of the other.
  EXPECT_NEAR(at880.amplitude, 32768 / 16.0, 32768 / 16.0 * 0.15);
  EXPECT_NEAR(at1320.amplitude, 32768 / 16.0, 32768 / 16.0 * 0.15);
}

// Splits an Ogg stream into its pages.
std::vector<std::string> oggPages(const std::string& data) {
  std::vector<std::string> pages;
  size_t at = 0;
  // A page header has 27 fixed bytes. Splitting ends at the first place where no further page
  // starts, so an empty or foreign input gives no pages.
  while (at + 27 <= data.size() && data.compare(at, 4, "OggS") == 0) {
    const auto segments = static_cast<uint8_t>(data[at + 26]);
    size_t size = 27 + segments;
    // Byte 26 holds the number of segments, and a table of their lengths follows the fixed header.
    // Two segments of 255 and 10 bytes make a page of 27 + 2 + 265 = 294 bytes.
    for (size_t i = 0; i < segments; ++i) size += static_cast<uint8_t>(data[at + 27 + i]);
    pages.push_back(data.substr(at, size));
    at += size;
  }
  return pages;
}

TEST(OGGReader, AudioBeforeCompleteHeadersFailsWithCode7) {
  auto pages = oggPages(fixture("tone.ogg"));
  ASSERT_GT(pages.size(), 3u);
  std::string withoutSetup = pages[0];
  // Starts at 2 to leave out the page with the comment and setup headers. The decoder then meets
  // audio pages with only the first header read.
  for (size_t i = 2; i < pages.size(); ++i) withoutSetup += pages[i];
  OGGReader reader;
  expectFailsWithoutAudio(reader, withoutSetup);
}

// Bytes of the heap in use, or nothing where the allocator does not say
// (the sanitizers' allocator).
std::optional<size_t> heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  // Zero cannot be a real figure in a running test, so it is taken as "not reported" and the
  // caller skips its check.
  if (info.uordblks == 0) return std::nullopt;
  return info.uordblks;
}

TEST(OGGReader, RepeatedHeaderPagesAreReadOnceAndDecodeAsThePlainStream) {
  const auto pages = oggPages(fixture("tone.ogg"));
  ASSERT_GT(pages.size(), 2u);
  // One copy gives back the plain stream; more copies repeat the second page before the audio
  // begins.
  auto withHeaderPages = [&](int copies) {
    std::string out = pages[0];
    for (int i = 0; i < copies; ++i) out += pages[1];  // the comment and setup headers
    for (size_t i = 2; i < pages.size(); ++i) out += pages[i];
    return out;
  };
  auto decode = [](const std::string& body) {
    OGGReader reader;
    ChunkedInput input(body, 2048);
    CollectingClient client;
    test::runReader(reader, input, client);
    EXPECT_EQ(client.failure, 0);
    EXPECT_EQ(client.descriptions.size(), 1u);
    return client.pcm;
  };
  const std::string plain = decode(withHeaderPages(1));
  ASSERT_FALSE(plain.empty());
  EXPECT_TRUE(decode(withHeaderPages(5)) == plain);
  // Each repeat of a 4 KB setup page taken again would keep about 100 KB.
  const std::string repeated = withHeaderPages(200);
  // Measured after the repeated stream is built and after earlier decodes, so neither that string
  // nor memory taken once on first use counts. The decoded PCM is a temporary that is gone before
  // the second measurement.
  const auto before = heapInUse();
  EXPECT_FALSE(decode(repeated).empty());
  const auto after = heapInUse();
  if (before && after) {
    // 199 extra copies at about 100 KB would come to nearly 20 MB, far above the 1 MiB allowed for
    // other changes. The allowance is added to the first figure because the difference of two
    // unsigned values would wrap if the heap had shrunk.
    EXPECT_LT(*after, *before + 1024 * 1024) << "the reader gave back what it took";
  }
}

// No error code is expected here, only that neither a description nor audio reaches the client.
TEST(OGGReader, GarbageYieldsNothingAndNoCrash) {
  std::string garbage;
  for (int i = 0; i < 50000; ++i) garbage.push_back(static_cast<char>((i * 37) ^ (i >> 5)));
  OGGReader reader;
  ChunkedInput input(garbage, 2048);
  CollectingClient client;
  test::runReader(reader, input, client);
  EXPECT_TRUE(client.pcm.empty());
  EXPECT_TRUE(client.descriptions.empty());
}

}  // namespace
}  // namespace yarvo
