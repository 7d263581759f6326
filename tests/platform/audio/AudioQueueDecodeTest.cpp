// Whole streams decoded through the queue into the null sink.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AudioCapture.h"
#include "AudioFixtures.h"
#include "QueueFeeder.h"
#include "platform/audio/AudioQueue.h"

using namespace yarvo::platform::audio;
using yarvo::test::AudioCapture;
using yarvo::test::QueueFeeder;

namespace {

// Container size and significant bits are separate arguments, so padded samples can be described
// too: pcmFormat(3, 20, ...) gives 6 bytes per stereo frame with 20 bits used in each 3-byte
// sample.
StreamBasicDescription pcmFormat(uint32_t bytesPerSample, uint32_t bits, uint32_t flags, uint32_t channels = 2) {
  StreamBasicDescription f;
  f.sampleRate = 44100;
  f.formatID = kFormatLinearPCM;
  f.formatFlags = flags;
  f.bytesPerFrame = f.bytesPerPacket = bytesPerSample * channels;
  f.framesPerPacket = 1;
  f.channelsPerFrame = channels;
  f.bitsPerChannel = bits;
  return f;
}

// encode and expected belong together: expected gives the value in the units of the sample type
// the queue puts out for that layout, not in the units of the stream.
struct PcmCase {
  const char* name;
  StreamBasicDescription format;
  // One reference sample as the stream's bytes.
  std::function<void(int16_t, std::vector<uint8_t>&)> encode;
  // What the output must hold for it.
  std::function<double(int16_t)> expected;
};

// Appends the low bytes of v, least significant first: 0x1234 with 2 bytes gives 34 12. Higher
// bytes are cut off, which is what lets negative samples pass through as uint32_t.
void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// Same cut as putLe with the order turned round: 0x1234 with 2 bytes gives 12 34.
void putBe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

const uint32_t kSignedPacked = kFormatFlagIsSignedInteger | kFormatFlagIsPacked;

std::vector<PcmCase> pcmCases() {
  // Streams of more than 16 bits are expected at 32-bit full scale, so a reference sample of 1
  // becomes 65536. It multiplies because shifting a negative value left was undefined before
  // C++20.
  auto left16 = [](int16_t s) { return double(int32_t(s) * 65536); };
  // The 8-bit cases lose the low byte, so their expected value is the truncated one: 4660 is sent
  // as 18 and must come back as 18 * 256 = 4608. u8 adds 128 to the same value, so silence is byte
  // 128. s20in24le keeps its 20 bits at the low end of 3 bytes: sample 1 is sent as 16, and lining
  // 20 bits up with 32 multiplies by 4096, giving 65536 again.
  return {
      {"s16le", pcmFormat(2, 16, kSignedPacked), [](int16_t s, auto& o) { putLe(o, uint16_t(s), 2); },
       [](int16_t s) { return double(s); }},
      {"s16be", pcmFormat(2, 16, kSignedPacked | kFormatFlagIsBigEndian),
       [](int16_t s, auto& o) { putBe(o, uint16_t(s), 2); }, [](int16_t s) { return double(s); }},
      {"s8", pcmFormat(1, 8, kSignedPacked), [](int16_t s, auto& o) { o.push_back(uint8_t(int8_t(s >> 8))); },
       [](int16_t s) { return double((s >> 8) * 256); }},
      {"u8", pcmFormat(1, 8, kFormatFlagIsPacked), [](int16_t s, auto& o) { o.push_back(uint8_t((s >> 8) + 128)); },
       [](int16_t s) { return double((s >> 8) * 256); }},
      {"s24le", pcmFormat(3, 24, kSignedPacked), [](int16_t s, auto& o) { putLe(o, uint32_t(int32_t(s) * 256), 3); },
       left16},
      {"s24be", pcmFormat(3, 24, kSignedPacked | kFormatFlagIsBigEndian),
       [](int16_t s, auto& o) { putBe(o, uint32_t(int32_t(s) * 256), 3); }, left16},
      {"s20in24le", pcmFormat(3, 20, kFormatFlagIsSignedInteger),
       [](int16_t s, auto& o) { putLe(o, uint32_t(int32_t(s) * 16), 3); }, left16},
      {"s32le", pcmFormat(4, 32, kSignedPacked), [](int16_t s, auto& o) { putLe(o, uint32_t(int32_t(s) * 65536), 4); },
       left16},
      {"s32be", pcmFormat(4, 32, kSignedPacked | kFormatFlagIsBigEndian),
       [](int16_t s, auto& o) { putBe(o, uint32_t(int32_t(s) * 65536), 4); }, left16},
      {"f32le", pcmFormat(4, 32, kFormatFlagIsFloat | kFormatFlagIsPacked),
       [](int16_t s, auto& o) {
         // Dividing by a power of two is exact in a float for any 16-bit value, so the output can
         // be compared with == here as well.
         const float v = float(s) / 32768.0f;
         uint32_t bits;
         // Copying the bytes gets the bit pattern without reading a float through an integer
         // pointer, which would break the aliasing rules.
         std::memcpy(&bits, &v, 4);
         putLe(o, bits, 4);
       },
       [](int16_t s) { return double(float(s) / 32768.0f); }},
  };
}

}  // namespace

TEST(AudioQueueDecode, LinearPcmOfEveryLayoutIsBitExact) {
  const auto reference = yarvo::test::referenceTone();
  // A missing fixture reads as empty, and the comparisons below would then pass without checking
  // anything. The count covers both channels: 22050 stereo frames.
  ASSERT_EQ(44100u, reference.size());
  for (const auto& c : pcmCases()) {
    // Declared before the feeder, so it is destroyed after it. A new capture for each layout keeps
    // onlyQueue() down to one queue.
    AudioCapture capture(AudioOutput::Mode::NullUnthrottled);
    std::vector<uint8_t> stream;
    for (int16_t s : reference) c.encode(s, stream);
    QueueFeeder feeder;
    ASSERT_TRUE(feeder.playPcm(stream, c.format)) << c.name;
    const auto out = capture.samples(capture.onlyQueue());
    // Must stop the test on a mismatch, since the loop below indexes reference by the output's
    // length.
    ASSERT_EQ(reference.size(), out.size()) << c.name;
    // Mismatches are counted so that a broken layout gives one failure instead of thousands.
    size_t wrong = 0;
    for (size_t i = 0; i < out.size(); ++i)
      if (out[i] != c.expected(reference[i])) ++wrong;
    EXPECT_EQ(0u, wrong) << c.name;
  }
}

TEST(AudioQueueDecode, AlacIsBitExact) {
  const auto reference = yarvo::test::referenceTone();
  // The 24-bit file holds the same tone but comes out as Int32 at full scale, hence the shift: a
  // reference sample of 1 is expected as 1 << 16 = 65536.
  struct Case {
    const char* file;
    AudioOutput::SampleType type;
    int shift;
  } cases[] = {{"tone-alac.m4a", AudioOutput::SampleType::Int16, 0},
               {"tone-alac24.m4a", AudioOutput::SampleType::Int32, 16}};
  for (const auto& c : cases) {
    AudioCapture capture(AudioOutput::Mode::NullUnthrottled);
    QueueFeeder feeder;
    ASSERT_TRUE(feeder.playContainer(yarvo::test::audioFixture(c.file), kFileTypeM4A)) << c.file;
    const uint64_t id = capture.onlyQueue();
    const auto format = capture.format(id);
    EXPECT_EQ(c.type, format.sampleType) << c.file;
    EXPECT_EQ(2, format.channels);
    EXPECT_EQ(44100, format.sampleRate);
    const auto out = capture.samples(id);
    ASSERT_EQ(reference.size(), out.size()) << c.file;
    size_t wrong = 0;
    for (size_t i = 0; i < out.size(); ++i)
      if (out[i] != double(int64_t(reference[i]) << c.shift)) ++wrong;
    EXPECT_EQ(0u, wrong) << c.file;
  }
}

// Lossy output can't be compared sample by sample, so this checks the format, the length and how
// closely each channel follows its sine.
TEST(AudioQueueDecode, LossyFormatsMatchTheToneAndItsLength) {
  struct Case {
    const char* file;
    FourCharCode hint;
    int rate;
    int channels;
  } cases[] = {
      {"tone-128k.mp3", kFileTypeMP3, 44100, 2},
      {"tone-mono-22050-id3.mp3", kFileTypeMP3, 22050, 1},
      {"tone-aac.aac", kFileTypeADTS, 44100, 2},
      {"tone-aac.m4a", kFileTypeM4A, 44100, 2},
  };
  for (const auto& c : cases) {
    AudioCapture capture(AudioOutput::Mode::NullUnthrottled);
    QueueFeeder feeder;
    ASSERT_TRUE(feeder.playContainer(yarvo::test::audioFixture(c.file), c.hint)) << c.file;
    const uint64_t id = capture.onlyQueue();
    const auto format = capture.format(id);
    EXPECT_EQ(AudioOutput::SampleType::Float32, format.sampleType);
    ASSERT_EQ(c.channels, format.channels) << c.file;
    ASSERT_EQ(c.rate, format.sampleRate) << c.file;
    const auto out = capture.samples(id);
    // Samples are interleaved, so both divisions are needed: three seconds of the 22050 Hz mono
    // file are 66150 samples, of a 44100 Hz stereo file 264600.
    const double seconds = double(out.size()) / c.channels / c.rate;
    // Three seconds of tone, plus the encoder's delay and padding.
    EXPECT_GE(seconds, 3.0 - 0.01) << c.file;
    EXPECT_LE(seconds, 3.0 + 0.1) << c.file;
    const size_t skip = size_t(c.rate / 10);  // the codec's delay and fades at both ends
    for (int ch = 0; ch < c.channels; ++ch) {
      // The channels carry different tones, 440 Hz on the first and 660 Hz on the second, so
      // swapped or mixed channels fail too. 30 dB leaves the error at most a thousandth of the
      // signal's power.
      const double snr = yarvo::test::toneSnrDb(out, c.channels, ch, c.rate, ch == 0 ? 440 : 660, skip);
      EXPECT_GE(snr, 30.0) << c.file << " channel " << ch;
    }
  }
}

// A refused cookie must leave the queue usable: it still takes a buffer, starts, and hands the
// buffer back although its bytes are no real ALAC packet.
TEST(AudioQueueDecode, GarbageCookieIsRefusedAndGarbageDataDoesNoHarm) {
  AudioCapture capture(AudioOutput::Mode::NullUnthrottled);
  StreamBasicDescription f;
  f.sampleRate = 44100;
  f.formatID = kFormatALAC;
  f.framesPerPacket = 4096;
  f.channelsPerFrame = 2;
  std::shared_ptr<AudioQueue> queue;
  std::mutex m;
  std::condition_variable cv;
  int returned = 0;
  ASSERT_EQ(kNoError, AudioQueue::newOutput(
                          f,
                          [&](AudioQueue&, AudioQueueBuffer*) {
                            // The callback runs on another thread, so the count changes under the
                            // mutex the waiting test holds while it checks it.
                            std::lock_guard lock(m);
                            ++returned;
                            cv.notify_all();
                          },
                          queue));
  const uint8_t garbage[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(kQueueErrInvalidCodecConfig, queue->setMagicCookie(garbage, sizeof garbage));
  AudioQueueBuffer* buffer = nullptr;
  ASSERT_EQ(kNoError, queue->allocateBuffer(1000, &buffer));
  std::memset(buffer->audioData, 0x55, 1000);
  buffer->audioDataByteSize = 1000;
  // One packet that starts at offset 0 and covers all 1000 bytes.
  StreamPacketDescription d{0, 0, 1000};
  ASSERT_EQ(kNoError, queue->enqueueBuffer(buffer, 1, &d));
  ASSERT_EQ(kNoError, queue->start());
  std::unique_lock lock(m);
  // The time limit turns a buffer that never returns into a failure instead of a hang.
  EXPECT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return returned == 1; }));
  // The callback takes this mutex, so it must be free while the queue is disposed and winds down.
  // Waiting for quiet comes last because the callback refers to locals of this test.
  lock.unlock();
  queue->dispose(true);
  EXPECT_TRUE(queue->waitUntilQuiet(5));
}

TEST(AudioQueueDecode, DamagedPacketsAreDropped) {
  // Random bytes as MP3 and AAC packets: the decoder drops what it cannot
  // decode and the queue goes on.
  for (FourCharCode format : {kFormatMPEGLayer3, kFormatMPEG4AAC}) {
    AudioCapture capture(AudioOutput::Mode::NullUnthrottled);
    StreamBasicDescription f;
    f.sampleRate = 44100;
    f.formatID = format;
    // The frames one packet decodes to: 1152 for MPEG-1 Layer III, 1024 for AAC.
    f.framesPerPacket = format == kFormatMPEGLayer3 ? 1152 : 1024;
    f.channelsPerFrame = 2;
    std::shared_ptr<AudioQueue> queue;
    std::mutex m;
    std::condition_variable cv;
    int returned = 0;
    ASSERT_EQ(kNoError, AudioQueue::newOutput(
                            f,
                            [&](AudioQueue&, AudioQueueBuffer*) {
                              std::lock_guard lock(m);
                              ++returned;
                              cv.notify_all();
                            },
                            queue));
    std::vector<AudioQueueBuffer*> buffers(8);
    // A fixed seed makes the bytes the same in each run and for both formats. The product wraps in
    // unsigned arithmetic, and the shift by 16 skips the low bits, which repeat quickly in such a
    // generator.
    uint32_t seed = 3;
    for (auto*& b : buffers) {
      ASSERT_EQ(kNoError, queue->allocateBuffer(4000, &b));
      for (uint32_t i = 0; i < 4000; ++i) b->audioData[i] = uint8_t((seed = seed * 1103515245 + 12345) >> 16);
      b->audioDataByteSize = 4000;
      StreamPacketDescription descs[10];
      // Ten packets of 400 bytes fill the buffer exactly; the last covers bytes 3600 to 3999.
      for (int k = 0; k < 10; ++k) descs[k] = {k * 400, 0, 400};
      ASSERT_EQ(kNoError, queue->enqueueBuffer(b, 10, descs));
    }
    ASSERT_EQ(kNoError, queue->start());
    std::unique_lock lock(m);
    // No buffer is queued again, so 8 means that each came back once even though its packets were
    // damaged.
    EXPECT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return returned == 8; }));
    lock.unlock();
    queue->dispose(true);
    EXPECT_TRUE(queue->waitUntilQuiet(5));
  }
}
