/*
 * Plays streams end to end: a strm frame makes the controller fetch a body from the fake audio
 * server, decode it and queue it into a null sink, whose tap hands back the samples. Tests compare
 * the order of the STAT events with what was heard. An unthrottled sink plays on by itself; with
 * NullVirtualClock a test has to advance the audio clock and then run the loop so that returned
 * buffers are handled. The status timer follows a separate clock, moved through the Scheduler.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <optional>

#include "PlaybackHarness.h"
#include "ToneAnalysis.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSession.h"
#include "player/AudioStreamer.h"
#include "ReaderHarness.h"
#include "support/TestNames.h"
#include "player/OGGReader.h"
#include "player/PacketUtilities.h"

namespace yarvo {
namespace {

namespace audio = platform::audio;
using test::PlaybackSession;
using Events = std::vector<std::string>;

// What the Ogg reader hands over of a fixture, read on its own.
struct OGGReaderProbe {
  // The whole read happens here, so both results are final once the probe exists.
  explicit OGGReaderProbe(const std::string& fixture) {
    OGGReader reader;
    test::ChunkedInput input(test::fixtureBytesOf("audio/" + fixture), 2048);
    test::CollectingClient client;
    test::runReader(reader, input, client);
    pcmBytes = client.pcm.size();
    failureAfterPlayOut = client.failureAfterPlayOut;
  }
  // In bytes of 16-bit samples, hence twice the number of samples the tap reports for the same
  // audio.
  size_t pcmBytes = 0;
  int failureAfterPlayOut = 0;
};

// The events of a stream that starts by itself and plays to its end, the
// status timer aside.
const Events kPlayedToTheEnd = {"STMc", "STMf", "STMh", "STMt", "strm", "STMl", "STMe", "STMs", "STMd"};

// A parameterised case's name: its fixture's, in letters, digits and "_".
const auto fixtureCaseName = [](const auto& info) { return test::testNameOf(info.param.fixture); };

// Plays a fixture that starts by itself to its end and answers what was
// heard of it, having checked that it was reported as a whole stream.
test::SinkTap::Heard playToTheEnd(PlaybackSession& session, const char* fixture, char format,
                                  const std::string& codes) {
  // The session has to be fresh: the event check compares the complete list since its start, and
  // the tap must know one queue only.
  session.startStream(fixture, format, '1', {}, codes);
  EXPECT_TRUE(session.waitForEvent("STMd", 0, 15)) << "the stream should play to its end";
  EXPECT_EQ(session.server.statEvents(), kPlayedToTheEnd);
  const auto heard = session.tap.heard();
  EXPECT_EQ(heard.size(), 1u);
  // With nothing heard this gives an empty record instead of indexing an empty vector; the
  // caller's own size checks then fail.
  return heard.empty() ? test::SinkTap::Heard{} : heard[0];
}

struct LosslessCase {
  const char* fixture;
  char format;
  const char* pcmCodes;
};

// googletest finds this by its name and prints the fixture in failure messages instead of the raw
// bytes of the struct.
void PrintTo(const LosslessCase& c, std::ostream* os) { *os << c.fixture; }

class LosslessPlayback : public ::testing::TestWithParam<LosslessCase> {};

TEST_P(LosslessPlayback, IsBitExactAndReportsEveryStateToTheServer) {
  const LosslessCase c = GetParam();
  PlaybackSession session;
  const auto heard = playToTheEnd(session, c.fixture, c.format, c.pcmCodes);
  const auto reference = test::referencePcm();
  EXPECT_EQ(heard.format.sampleRate, 44100);
  EXPECT_EQ(heard.format.channels, 2);
  // Asserted before the loop, which indexes both vectors by the reference's size. The comparison
  // can be exact because the tap scales by a power of two: a 24-bit source's 1000 arrives as
  // 65536000 and 65536000 / 65536 is 1000 again.
  ASSERT_EQ(heard.samples.size(), reference.size()) << "every frame is heard, the tail too";
  for (size_t i = 0; i < reference.size(); ++i) {
    // 24-bit sources are heard as 32-bit samples; scaled back to 16-bit units
    // they must come out as whole numbers equal to the reference.
    ASSERT_EQ(heard.samples[i], reference[i]) << "sample " << i;
  }
  const auto requests = session.http.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].find("Icy-MetaData: 0"), std::string::npos) << "no in-band metadata asked for";
}

// A fixture added here must decode to the very samples of the reference tone. Test names come from
// the file names with other characters replaced, so two names that differ just in punctuation
// would clash.
INSTANTIATE_TEST_SUITE_P(Formats, LosslessPlayback,
                         ::testing::Values(LosslessCase{"tone.flac", 'f', "????"},
                                           LosslessCase{"tone24.flac", 'f', "????"},
                                           LosslessCase{"tone32.flac", 'f', "????"},
                                           LosslessCase{"tone-alac.m4a", 'l', "????"},
                                           LosslessCase{"tone-alac24.m4a", 'l', "????"},
                                           LosslessCase{"tone-alac-moov-last.m4a", 'l', "????"},
                                           LosslessCase{"tone.s16le", 'p', "1321"}),
                         fixtureCaseName);

// Lossy codecs change the samples, so these cases are judged by length, by the fitted amplitude
// and by the signal-to-noise ratio instead of sample by sample.
struct LossyCase {
  const char* fixture;
  char format;
  char sizeCode;  // the AAC container code
  double seconds;
  int channels;
  double rate;
};

void PrintTo(const LossyCase& c, std::ostream* os) { *os << c.fixture; }

class LossyPlayback : public ::testing::TestWithParam<LossyCase> {};

TEST_P(LossyPlayback, IsCloseToTheSourceToneForItsWholeLength) {
  const LossyCase c = GetParam();
  PlaybackSession session;
  // Padded to four characters because startPath reads codes 0 to 3 without checking the length.
  const auto h = playToTheEnd(session, c.fixture, c.format, std::string(1, c.sizeCode) + "???");
  ASSERT_EQ(h.format.channels, c.channels);
  ASSERT_EQ(h.format.sampleRate, c.rate);
  const size_t frames = h.samples.size() / static_cast<size_t>(c.channels);
  EXPECT_NEAR(static_cast<double>(frames) / c.rate, c.seconds, 0.1);
  // Leave out the codec's ramp at both ends.
  const size_t begin = static_cast<size_t>(0.1 * c.rate);
  // At 44100 Hz this leaves out 4410 frames at either end, so a 3 s tone of 132300 frames is
  // judged from frame 4410 to about 127890.
  const size_t end = frames - static_cast<size_t>(0.1 * c.rate);
  const auto left = test::fitTone(h.samples, c.channels, 0, c.rate, 440, begin, end);
  EXPECT_GE(left.snrDb, 30);
  // The source tone peaks at 4096, and 10 % of that is allowed either way.
  EXPECT_NEAR(left.amplitude, 32768 / 8.0, 32768 / 8.0 * 0.1);
  if (c.channels == 2) {
    // The right channel holds another tone than the left, so swapped or mixed channels would fail
    // here.
    EXPECT_GE(test::fitTone(h.samples, 2, 1, c.rate, 660, begin, end).snrDb, 30);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, LossyPlayback,
                         ::testing::Values(LossyCase{"tone-128k.mp3", 'm', '?', 3, 2, 44100},
                                           LossyCase{"tone-mono-22050-id3.mp3", 'm', '?', 3, 1, 22050},
                                           LossyCase{"tone-aac.aac", 'a', '2', 3, 2, 44100},
                                           LossyCase{"tone-aac.m4a", 'a', '5', 3, 2, 44100},
                                           LossyCase{"tone.ogg", 'o', '?', 3, 2, 44100}),
                         fixtureCaseName);

struct GaplessCase {
  const char* fixture;
  char format;
  char sizeCode;
  // Counted in frames, not samples: 3 s at 44100 Hz are 132300, and 13230 are 0.3 s.
  size_t frames;  // of the source
  int channels;
};

void PrintTo(const GaplessCase& c, std::ostream* os) { *os << c.fixture; }

class GaplessPlayback : public ::testing::TestWithParam<GaplessCase> {};

// The encoder's priming and padding are not heard: exactly the source's
// frames play, from the source's first on.
TEST_P(GaplessPlayback, PlaysExactlyTheSourcesFrames) {
  const GaplessCase c = GetParam();
  PlaybackSession session;
  const auto h = playToTheEnd(session, c.fixture, c.format, std::string(1, c.sizeCode) + "???");
  ASSERT_EQ(h.format.channels, c.channels);
  const size_t frames = h.samples.size() / static_cast<size_t>(c.channels);
  EXPECT_EQ(frames, c.frames);
  // One frame of offset turns a 440 Hz tone by 2 * pi * 440 / 44100, about 0.063 rad, so 0.2 lets
  // the start be off by three frames at most. The right number of frames taken from the wrong
  // place would pass the count above and fail here.
  const auto fit = test::fitTone(h.samples, c.channels, 0, 44100, 440, 2048, frames - 2048);
  EXPECT_NEAR(fit.phase, 0, 0.2) << "in step with the source";
}

INSTANTIATE_TEST_SUITE_P(Formats, GaplessPlayback,
                         ::testing::Values(GaplessCase{"tone-lame.mp3", 'm', '?', 44100, 2},
                                           GaplessCase{"tone-128k.mp3", 'm', '?', 132300, 2},
                                           GaplessCase{"tone-aac.m4a", 'a', '5', 132300, 2},
                                           GaplessCase{"tone-aac-moov-last.m4a", 'a', '5', 13230, 1},
                                           GaplessCase{"tone-aac-itunsmpb.m4a", 'a', '5', 13230, 1}),
                         fixtureCaseName);

// The STAT frames' elapsed milliseconds (offset 51), with their events.
std::vector<std::pair<std::string, uint32_t>> elapsedOfStats(const test::FakePlayerProtoServer& server) {
  std::vector<std::pair<std::string, uint32_t>> out;
  for (const auto& f : server.frames()) {
    // Hello and other frames have no elapsed field at this offset and are left out.
    if (f.opcode == "STAT") out.emplace_back(f.event(), PacketUtilities::unpackN4(f.raw, 51));
  }
  return out;
}

// The data ends seconds before the last buffers have played: the elapsed
// time goes on until they have.
TEST(Playback, ElapsedTimeIsReportedUntilTheLastBufferHasPlayed) {
  // The virtual audio clock is needed here: an unthrottled sink would be done before the status
  // timer could report any time.
  PlaybackSession session(audio::AudioOutput::Mode::NullVirtualClock);
  session.startStream("tone.ogg", 'o');  // 3 s
  ASSERT_TRUE(session.waitForEvent("STMs", 0));
  auto streamer = session.controller.streamer();
  bool playedOut = false;
  // 60 steps are 6 s, twice the length of the track, so a stream that never ends stops the loop
  // and fails below. The audio clock moves before the scheduler, so a status tick reports a
  // position that has already been played.
  for (int i = 0; i < 60 && !streamer->isIdle(); ++i) {
    playedOut = playedOut || streamer->isPlayingOut();
    audio::AudioOutput::advanceVirtualClock(0.1);
    platform::Scheduler::main().advance(0.1);
    platform::runloop::runFor(0.01);
  }
  ASSERT_TRUE(session.waitForEvent("STMd", 0));
  EXPECT_TRUE(playedOut) << "the last buffers played after the data had ended";
  const auto stats = elapsedOfStats(session.server);
  const auto done = std::find_if(stats.begin(), stats.end(), [](const auto& s) { return s.first == "STMd"; });
  // Guards the step back to the event just before STMd.
  ASSERT_NE(done, stats.begin());
  const auto& last = *(done - 1);
  EXPECT_EQ(last.first, "STMt");
  // Ticks come once a second, so the last one before the end of a 3 s track can be no earlier than
  // 2 s. The upper bound leaves 0.1 s for codec padding.
  EXPECT_GE(last.second, 2000u) << "within a second of the track's 3 s";
  EXPECT_LE(last.second, 3100u);
}

// A chained stream that changes its rate cannot go on, but what was decoded
// before plays to its end first.
TEST(Playback, ChainedOggAtAnotherRatePlaysOutTheFirstPartBeforeItFails) {
  // Reading the fixture without a player first gives the amount of audio that must be heard and
  // confirms that the reader itself reports the failure.
  OGGReaderProbe probe("tone-chained-rates.ogg");
  ASSERT_EQ(probe.failureAfterPlayOut, AS_AUDIO_DATA_NOT_FOUND);
  PlaybackSession session;
  session.startStream("tone-chained-rates.ogg", 'o');
  ASSERT_TRUE(session.waitForEvent("STMd", 0, 10));
  // The first part runs through the same events as a whole stream; STMn comes after STMs and
  // before STMd, since the failure is held back until the play-out.
  EXPECT_EQ(session.server.statEvents(),
            (Events{"STMc", "STMf", "STMh", "STMt", "strm", "STMl", "STMe", "STMs", "STMn", "STMd"}));
  const auto heard = session.tap.heard();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].samples.size() * 2, probe.pcmBytes) << "every frame decoded before the change is heard";
  // Divided by 2 for the channels and by the rate: about half a second.
  EXPECT_NEAR(static_cast<double>(heard[0].samples.size()) / 2 / 44100, 0.5, 0.03);
  ASSERT_TRUE(session.controller.streamer());
  EXPECT_TRUE(session.controller.streamer()->isIdle()) << "a fresh streamer is in place";
}

// 16-bit stereo samples of the 440/660 Hz tone at a rate, little-endian.
std::string toneAt(int rate, double seconds) {
  // A frame is 4 bytes, left then right, low byte first: a sample of -2 is 0xFFFE and goes out as
  // FE FF. The peak of 4096 matches the fixtures' tone.
  std::string out;
  const size_t frames = static_cast<size_t>(rate * seconds);
  for (size_t i = 0; i < frames; ++i) {
    for (double hz : {440.0, 660.0}) {
      const auto v = static_cast<int16_t>(std::lround(4096 * std::sin(2 * M_PI * hz * double(i) / rate)));
      out.push_back(static_cast<char>(v & 0xFF));
      out.push_back(static_cast<char>((v >> 8) & 0xFF));
    }
  }
  return out;
}

// PCM plays at the rate its code names: its length is heard in its time,
// within one buffer.
TEST(Playback, PcmPlaysAtTheRateOfItsCode) {
  // The codes run on past '9' in character order, which is why ':' stands for a rate as the digits
  // do.
  const std::pair<char, int> cases[] = {{'1', 22050}, {':', 88200}, {'0', 11025}};
  for (const auto& [code, rate] : cases) {
    SCOPED_TRACE(rate);
    PlaybackSession session(audio::AudioOutput::Mode::NullVirtualClock);
    const double seconds = 3.0;
    session.http.serve("/pcm", toneAt(rate, seconds));
    // The rate code sits second, between the sample size and the channel count; the other three
    // stay the same for each case.
    session.startPath("/pcm", 'p', '1', std::string{'1', code, '2', '1'});
    ASSERT_TRUE(session.waitForEvent("STMs", 0));
    auto streamer = session.controller.streamer();
    double played = 0;
    // Steps to about 2.9 s, one 0.1 s buffer short of the end. A stream of 22050 Hz played at
    // 44100 would have ended after 1.5 s and fail the idle check below.
    for (; played < seconds - kBufferSeconds - 0.01; played += 0.1) {
      ASSERT_TRUE(audio::AudioOutput::advanceVirtualClock(0.1));
      platform::runloop::runFor(0.005);
    }
    platform::runloop::runFor(0.05);
    EXPECT_FALSE(streamer->isIdle()) << "still playing after " << played << " s";
    // At most 0.4 s more: enough for the last buffer, and too little for a stream that plays
    // clearly too slowly.
    for (int i = 0; i < 4 && !streamer->isIdle(); ++i) {
      audio::AudioOutput::advanceVirtualClock(0.1);
      platform::runloop::runFor(0.02);
    }
    ASSERT_TRUE(session.waitForEvent("STMd", 0));
    const auto heard = session.tap.heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].format.sampleRate, rate);
    // The rate and the frame count are checked apart from the timing, so a stream resampled to
    // another rate would fail as well.
    EXPECT_EQ(heard[0].samples.size() / 2, static_cast<size_t>(rate * seconds));
    session.controller.disconnect();
  }
}

// A 24-bit WAVE_FORMAT_EXTENSIBLE file sent whole, its 68-byte header
// included: the samples after the header are heard bit-exact.
TEST(Playback, AWaveFileSentWholeIsHeardFromItsDataChunk) {
  // The header inside the file has to win: the result must be the same with no codes at all and
  // with codes given.
  for (const char* codes : {"????", "2321"}) {
    SCOPED_TRACE(codes);
    PlaybackSession session;
    const auto heard = playToTheEnd(session, "tone24-extensible.wav", 'p', codes);
    EXPECT_EQ(heard.format.sampleRate, 44100);
    const auto reference = test::referencePcm();
    ASSERT_EQ(heard.samples.size(), 8820u * 2) << "0.2 s, the header no part of it";
    // Runs over what was heard, not over the reference, which is longer: 0.5 s against 0.2 s.
    for (size_t i = 0; i < heard.samples.size(); ++i) ASSERT_EQ(heard.samples[i], reference[i]) << "sample " << i;
    session.controller.disconnect();
  }
}

// Every channel of a 5.1 Vorbis stream lands where its tone belongs (the
// output reads the WAV order: front left, front right, centre, LFE, rear
// left, rear right).
TEST(Playback, SurroundVorbisChannelsLandInTheirPlaces) {
  // Vorbis stores 5.1 as left, centre, right, rear left, rear right, LFE, so the reader has to
  // reorder the channels. Without that the centre's 550 Hz would be heard at front right.
  PlaybackSession session;
  session.startStream("tone-51.ogg", 'o');
  ASSERT_TRUE(session.waitForEvent("STMd", 0, 10));
  const auto heard = session.tap.heard();
  ASSERT_EQ(heard.size(), 1u);
  ASSERT_EQ(heard[0].format.channels, 6);
  // Indexed by output channel. Each channel is fitted against all six tones, so a tone that leaks
  // into a second channel is found as well as a misplaced one.
  const double tones[6] = {440, 660, 550, 110, 770, 990};
  const size_t frames = heard[0].samples.size() / 6;
  // Keeps frames - 2048 from wrapping around and the fitted stretch long enough to tell the tones
  // apart.
  ASSERT_GT(frames, 40000u);
  for (int channel = 0; channel < 6; ++channel) {
    SCOPED_TRACE(channel);
    for (int tone = 0; tone < 6; ++tone) {
      const auto fit = test::fitTone(heard[0].samples, 6, channel, 44100, tones[tone], 2048, frames - 2048);
      if (tone == channel) {
        // The encoder codes the LFE's low tone a little loud; where it is
        // heard is what counts.
        EXPECT_GT(fit.amplitude, 32768 / 8.0 * 0.8) << tones[tone] << " Hz belongs here";
        EXPECT_LT(fit.amplitude, 32768 / 8.0 * 1.3) << tones[tone] << " Hz belongs here";
      } else {
        // 5 % of 4096 is about 205.
        EXPECT_LT(fit.amplitude, 32768 / 8.0 * 0.05) << tones[tone] << " Hz does not";
      }
    }
  }
}

TEST(Playback, ChainedOggPlaysBothParts) {
  PlaybackSession session;
  session.startStream("tone-chained.ogg", 'o');
  ASSERT_TRUE(session.waitForEvent("STMd", 0, 10));
  EXPECT_EQ(session.server.statEvents(), kPlayedToTheEnd);
  const auto heard = session.tap.heard();
  // One queue for both parts: the change from one to the next does not open a new one.
  ASSERT_EQ(heard.size(), 1u);
  const auto& samples = heard[0].samples;
  // The stream is mono, so samples divided by the rate are seconds.
  EXPECT_NEAR(static_cast<double>(samples.size()) / 44100, 1.3, 0.1);
  // Looks from sample 17640 on for 880 Hz at 80 % of 2048 or more; a player that stopped after the
  // first part would not have it.
  const size_t second = static_cast<size_t>(0.4 * 44100);
  EXPECT_GE(test::fitTone(samples, 1, 0, 44100, 880, second, samples.size() - 4096).amplitude, 32768 / 16.0 * 0.8);
}

// With autostart '0' the stream is loaded and reports STMl, but neither STMt nor STMs, and nothing
// reaches the sink. Five events come before the unpause, which is why the later waits begin at
// index 5.
TEST(Playback, WithoutAutostartThePrimedStreamWaitsForUnpause) {
  PlaybackSession session;
  session.startStream("tone.s16le", 'p', '0', {}, "1321");
  ASSERT_TRUE(session.waitForEvent("STMl", 0));
  // Time in which a stream that wrongly started by itself would be noticed.
  platform::runloop::runFor(0.1);
  EXPECT_EQ(session.server.statEvents(), (Events{"STMc", "STMf", "STMh", "strm", "STMl"}));
  EXPECT_EQ(session.controller.streamer()->state(), ASPrimed);
  EXPECT_TRUE(session.tap.heard().empty());
  session.sendCommand('u');
  ASSERT_TRUE(session.waitForEvent("STMd", 5));
  EXPECT_EQ(session.statsFrom(5), (Events{"STMr", "strm", "STMe", "STMs", "STMd"}));
  ASSERT_EQ(session.tap.heard().size(), 1u);
  EXPECT_EQ(session.tap.heard()[0].samples.size(), test::referencePcm().size());
}

TEST(Playback, ShortStreamWithoutAutostartIsHeardAfterUnpause) {
  PlaybackSession session;
  // At 0.1 s a buffer, the 0.5 s tone fills five, so the end of the data and not a full queue has
  // to bring about STMl.
  session.startStream("tone.flac", 'f', '2');  // fewer than 23 buffers
  ASSERT_TRUE(session.waitForEvent("STMl", 0));
  platform::runloop::runFor(0.1);
  EXPECT_EQ(session.controller.streamer()->state(), ASPrimed) << "primed, waiting, not stopped";
  session.sendCommand('u');
  ASSERT_TRUE(session.waitForEvent("STMd", 5));
  ASSERT_EQ(session.tap.heard().size(), 1u);
  // The whole tone is heard, so the end of the data before the start lost nothing.
  EXPECT_EQ(session.tap.heard()[0].samples.size(), test::referencePcm().size());
}

// The virtual audio clock keeps the stream in the middle while commands are sent; an unthrottled
// sink would run through it.
TEST(Playback, PauseHoldsTheStreamAndUnpausePlaysOutTheRest) {
  PlaybackSession session(audio::AudioOutput::Mode::NullVirtualClock);
  session.startTone(6);
  ASSERT_TRUE(session.waitForEvent("STMs", 0));
  ASSERT_TRUE(audio::AudioOutput::advanceVirtualClock(0.1));
  platform::runloop::runFor(0.05);
  auto streamer = session.controller.streamer();
  const double before = streamer->progress();
  EXPECT_NEAR(before, 0.1, 0.03);
  size_t seen = session.server.statEvents().size();
  session.sendCommand('p');
  // Waits for the "strm" answer because it is the last event of the command; when it is there, the
  // list can be compared whole.
  ASSERT_TRUE(session.waitForEvent("strm", seen));
  EXPECT_EQ(session.statsFrom(seen), (Events{"STMp", "strm"}));
  EXPECT_TRUE(streamer->isPaused());
  ASSERT_TRUE(audio::AudioOutput::advanceVirtualClock(0.2));
  EXPECT_NEAR(streamer->progress(), before, 0.01) << "no progress while paused";
  platform::Scheduler::main().advance(1.0);  // the status timer reports the pause
  // The pause itself used two places, STMp and strm, so the search for the timer's own STMp starts
  // after them.
  ASSERT_TRUE(session.waitForEvent("STMp", seen + 2));
  // The data ends while paused; resuming plays the rest out.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return session.http.bodyBytesSent() == 6 * 88200; }, 5));
  platform::runloop::runFor(0.1);
  seen = session.server.statEvents().size();
  session.sendCommand('u');
  ASSERT_TRUE(session.waitForEvent("STMs", seen));
  // Resuming reports STMe and STMs once more, as a start does.
  EXPECT_EQ(session.statsFrom(seen), (Events{"STMr", "strm", "STMe", "STMs"}));
  // 4 s of steps for the roughly 2.9 s still to play.
  for (int i = 0; i < 40 && !streamer->isIdle(); ++i) {
    audio::AudioOutput::advanceVirtualClock(0.1);
    platform::runloop::runFor(0.02);
  }
  ASSERT_TRUE(session.waitForEvent("STMd", seen));
  // 6 * 44100 samples: the pause neither dropped nor repeated any.
  EXPECT_EQ(session.tap.heard()[0].samples.size(), 6 * test::referencePcm().size());
  // The underrun is reported by the status timer, so it needs one more tick after the end.
  platform::Scheduler::main().advance(1.0);
  ASSERT_TRUE(session.waitForEvent("STMu", seen));
}

// The unpause frame carries its interval in the replay gain slot. Zero and a large value must lead
// to the same events on a stream that is paused.
TEST(Playback, UnpauseResumesAPausedStreamWhateverTheInterval) {
  for (uint32_t interval : {0u, 123456u}) {
    SCOPED_TRACE(interval);
    PlaybackSession session(audio::AudioOutput::Mode::NullVirtualClock);
    session.startTone(6);
    ASSERT_TRUE(session.waitForEvent("STMs", 0));
    auto streamer = session.controller.streamer();
    size_t seen = session.server.statEvents().size();
    session.sendCommand('p');
    ASSERT_TRUE(session.waitForEvent("strm", seen));
    ASSERT_TRUE(streamer->isPaused());
    seen = session.server.statEvents().size();
    session.sendCommand('u', interval);
    ASSERT_TRUE(session.waitForEvent("STMs", seen));
    EXPECT_EQ(session.statsFrom(seen), (Events{"STMr", "strm", "STMe", "STMs"}));
    EXPECT_TRUE(streamer->isPlaying());
    session.controller.disconnect();
  }
}

TEST(Playback, UnpauseOfAnEndedStreamDoesNotPlayItAgain) {
  PlaybackSession session;
  session.startStream("tone.s16le", 'p', '1', {}, "1321");
  ASSERT_TRUE(session.waitForEvent("STMd", 0, 10));
  const size_t seen = session.server.statEvents().size();
  session.sendCommand('u', 5000);  // an interval starts an idle streamer
  // The command brings another STMd although there is nothing to play. The counts below show that
  // this comes without a second request and without a second queue.
  ASSERT_TRUE(session.waitForEvent("STMd", seen));
  platform::runloop::runFor(0.2);
  EXPECT_EQ(session.http.requests().size(), 1u) << "the stream is not fetched again";
  EXPECT_EQ(session.tap.heard().size(), 1u);
  EXPECT_TRUE(session.controller.streamer()->isIdle());
}

TEST(Playback, BufferFullnessIsWhatWasLastLoadedIntoEachBufferPlayedOrNot) {
  PlaybackSession session(audio::AudioOutput::Mode::NullVirtualClock);
  // 3 s of the tone and 500 frames more.
  const std::string body = PlaybackSession::toneBytes(6) + std::string(2000, '\x01');
  session.http.serve("/tone.pcm", body);
  session.startPath("/tone.pcm", 'p', '0', "1321");
  auto streamer = session.controller.streamer();
  // Every buffer holds 0.1 s, 4410 frames of 4 bytes. Primed, not started:
  // every buffer is loaded once, and the streamer waits for the first to come
  // back.
  constexpr uint32_t kBuffer = 4410 * 4;
  // 24 buffers of 17640 bytes: 423360, or 2.4 s of the tone.
  constexpr uint32_t kFull = 24 * kBuffer;
  // Reception stops at exactly this amount, because no slot is free until playing starts.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return streamer->bytesReceived() == kFull; }, 5));
  EXPECT_EQ(streamer->audioBufferFillSize(), kFull);
  // Before anything has played, size, fullness and bytes received are the same number, so these
  // offsets are told apart only by the streamer checks that follow.
  const std::string stat = session.controller.statusFrame("STMt", false);
  EXPECT_EQ(PacketUtilities::unpackN4(stat, 15), kFull);
  EXPECT_EQ(PacketUtilities::unpackN4(stat, 19), kFull);
  EXPECT_EQ(PacketUtilities::unpackN4(stat, 27), kFull) << "bytes received, low 32 bits";
  EXPECT_EQ(PacketUtilities::unpackN4(stat, 41), kFull);
  // Played on until the data has ended: 30 full buffers and one of 2000
  // bytes, which went into the slot of the 7th.
  session.sendCommand('u');
  // Steps of 10 ms, so that the loop sees ASStopping before the remaining buffers have run out and
  // the streamer goes idle.
  for (int i = 0; i < 2000 && streamer->state() != ASStopping; ++i) {
    audio::AudioOutput::advanceVirtualClock(0.01);
    platform::runloop::runFor(0.005);
  }
  ASSERT_EQ(streamer->state(), ASStopping) << "the queue plays out the rest";
  EXPECT_EQ(streamer->bytesReceived(), body.size());
  // 531200 = 30 * 17640 + 2000, so the 31st load reuses slot 31 - 24 = 7. The other 23 slots still
  // count as full although some of them have played: 23 * 17640 + 2000 = 407720.
  EXPECT_EQ(streamer->audioBufferFillSize(), 23u * kBuffer + 2000);
}

// A stop the server asked for is reported as the flush alone: "STMd" would
// tell the server the track was decoded to its end, and it would send the
// next one.
TEST(Playback, StopDuringPlayReturnsPromptlyAndReportsTheFlushButNoDecoderDone) {
  for (char command : {'q', 'f'}) {
    SCOPED_TRACE(std::string(1, command));
    PlaybackSession session(audio::AudioOutput::Mode::NullVirtualClock);
    session.startStream("tone.ogg", 'o');
    ASSERT_TRUE(session.waitForEvent("STMs", 0));
    const size_t seen = session.server.statEvents().size();
    session.sendCommand(command);
    ASSERT_TRUE(session.waitForEvent("strm", seen));
    // Checked with no further run of the loop: by the time the answer is out, the old stream must
    // be over.
    EXPECT_TRUE(session.controller.streamer()->isIdle()) << "stop returns with the streamer idle";
    EXPECT_FALSE(session.controller.isPlaying());
    platform::runloop::runFor(0.2);
    // A tick and some time, in which a late STMd or STMu would turn up in the comparison below.
    platform::Scheduler::main().advance(1.0);
    platform::runloop::runFor(0.1);
    // The two commands differ by the STMp that 'f' adds between the flush and the answer.
    const Events flush = command == 'q' ? Events{"STMf", "strm"} : Events{"STMf", "STMp", "strm"};
    EXPECT_EQ(session.statsFrom(seen), flush) << "no STMd, and no STMu owed";
    session.controller.disconnect();
  }
}

// The server as the real one behaves: it sends the next track as soon as the
// player reports its decoder done. A seek (a stop, then the same track from
// further on) ends on the same track.
TEST(Playback, ASeekWhilePlayingEndsOnTheSameTrack) {
  PlaybackSession session(audio::AudioOutput::Mode::NullVirtualClock);
  const std::string tone = test::fixtureBytesOf("audio/tone.s16le");
  session.http.serve("/a", tone);
  // Half of the 88200 bytes is 44100, or 0.25 s, and a multiple of the 4-byte frame, so the
  // channels do not swap.
  session.http.serve("/a-from-0.25", tone.substr(tone.size() / 2));
  session.http.serve("/b", tone);
  // Atomic so that the test can read it whatever thread the handler runs on.
  std::atomic<int> decoderDone{0};
  session.server.setStatHandler([&](const std::string& event) {
    // Only the first STMd asks for the next track; otherwise the end of "/b" would request it
    // again.
    if (event == "STMd" && ++decoderDone == 1) session.startPath("/b", 'p', '1', "1321");
  });
  session.startPath("/a", 'p', '1', "1321");
  ASSERT_TRUE(session.waitForEvent("STMs", 0));
  ASSERT_TRUE(audio::AudioOutput::advanceVirtualClock(0.1));
  size_t seen = session.server.statEvents().size();
  session.sendCommand('q');
  // The server takes a moment before it sends the new position.
  ASSERT_TRUE(session.waitForEvent("strm", seen));
  platform::runloop::runFor(0.1);
  session.startPath("/a-from-0.25", 'p', '1', "1321");
  ASSERT_TRUE(session.waitForEvent("STMs", seen));
  platform::runloop::runFor(0.3);
  EXPECT_EQ(decoderDone.load(), 0);
  // The two are "/a" and its later position. A third would mean that the stop had been taken for
  // the end of the track.
  ASSERT_EQ(session.http.requests().size(), 2u) << "the next track is not asked for";
  EXPECT_NE(session.http.requests()[1].find("/a-from-0.25"), std::string::npos);
  // Played to its end, the track is done, and the server moves on.
  auto streamer = session.controller.streamer();
  for (int i = 0; i < 40 && decoderDone.load() == 0; ++i) {
    audio::AudioOutput::advanceVirtualClock(0.1);
    platform::runloop::runFor(0.02);
  }
  ASSERT_TRUE(platform::runloop::runUntil([&] { return session.http.requests().size() == 3; }, 5));
  EXPECT_NE(session.http.requests()[2].find("/b"), std::string::npos);
  // The handler refers to the counter, which is destroyed before the session, so it is removed
  // first.
  session.server.setStatHandler({});
}

TEST(Playback, NewStreamDuringAStreamReplacesIt) {
  PlaybackSession session(audio::AudioOutput::Mode::NullVirtualClock);
  session.startStream("tone.ogg", 'o');
  ASSERT_TRUE(session.waitForEvent("STMs", 0));
  ASSERT_TRUE(audio::AudioOutput::advanceVirtualClock(0.2));
  // Taken before the second start, so that the waits below are not met by the first stream's STMs.
  const size_t seen = session.server.statEvents().size();
  session.startStream("tone.s16le", 'p', '1', {}, "1321");
  ASSERT_TRUE(session.waitForEvent("STMs", seen));
  // Fetched after the new stream has started; the loop has to watch the streamer that plays now.
  auto streamer = session.controller.streamer();
  for (int i = 0; i < 20 && !streamer->isIdle(); ++i) {
    audio::AudioOutput::advanceVirtualClock(0.1);
    platform::runloop::runFor(0.02);
  }
  ASSERT_TRUE(session.waitForEvent("STMd", seen));
  const auto heard = session.tap.heard();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].samples.size(), test::referencePcm().size()) << "the second stream plays whole";
  // Uncut, the first stream would give 3 * 44100 * 2 = 264600 samples.
  EXPECT_LT(heard[0].samples.size(), 3u * 44100 * 2) << "the first was cut off";
}

struct FailureCase {
  const char* name;
  char format;
  std::string body;
  test::FakeAudioBehaviour behaviour;
};

std::string garbage(size_t size) {
  std::string out;
  // A fixed formula instead of random data, so a failure can be repeated: byte 0 is 0x5A and byte
  // 1 is 0x83 ^ 0x5A = 0xD9.
  for (size_t i = 0; i < size; ++i) out.push_back(static_cast<char>((i * 131) ^ (i >> 3) ^ 0x5A));
  return out;
}

std::string fixtureBytes(const std::string& name) { return test::fixtureBytesOf("audio/" + name); }

TEST(Playback, BrokenStreamsFailWithAnErrorEvent) {
  test::FakeAudioBehaviour cutEarly;
  // Ten bytes of the file arrive, too few for any audio to be decoded.
  cutEarly.cutAfter = 10;
  test::FakeAudioBehaviour noHeaderEnd;
  // The body goes out with no headers before it, so the client reads 70000 bytes without finding
  // the end of a header.
  noHeaderEnd.sendHeaders = false;
  FailureCase cases[] = {
      {"garbage mp3", 'm', garbage(60000), {}},
      {"garbage flac", 'f', garbage(60000), {}},
      {"garbage ogg", 'o', garbage(60000), {}},
      {"garbage aac", 'a', garbage(60000), {}},
      {"cut before audio", 'f', fixtureBytes("tone.flac"), cutEarly},
      {"endless header", 'm', std::string(70000, 'h'), noHeaderEnd},
      {"empty body", 'f', "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlaybackSession session;
    session.http.serve("/broken", c.body, c.behaviour);
    session.startPath("/broken", c.format);
    ASSERT_TRUE(session.waitForEvent("STMd", 0, 10));
    const Events events = session.server.statEvents();
    // STMl, STMe and STMs are missing since nothing played; STMn gives the failure, and STMd still
    // follows so that the server can move on.
    EXPECT_EQ(events, (Events{"STMc", "STMf", "STMh", "STMt", "strm", "STMn", "STMd"}));
    ASSERT_TRUE(session.controller.streamer());
    EXPECT_TRUE(session.controller.streamer()->isIdle()) << "a fresh streamer is in place";
    session.controller.disconnect();
  }
}

TEST(Playback, StreamCutShortPlaysWhatArrived) {
  test::FakeAudioBehaviour cut;
  // 44100 bytes are 22050 samples, or 0.25 s, and end on a whole frame.
  cut.cutAfter = 44100;  // half of the PCM tone
  PlaybackSession session;
  session.startStream("tone.s16le", 'p', '1', cut, "1321");
  ASSERT_TRUE(session.waitForEvent("STMd", 0, 10));
  // A body that ends early after some audio counts as a normal end, with no STMn.
  EXPECT_EQ(session.server.statEvents(), kPlayedToTheEnd);
  const auto reference = test::referencePcm();
  const auto heard = session.tap.heard();
  ASSERT_EQ(heard.size(), 1u);
  ASSERT_EQ(heard[0].samples.size(), 44100u / 2);
  for (size_t i = 0; i < heard[0].samples.size(); ++i) ASSERT_EQ(heard[0].samples[i], reference[i]);
}

TEST(Playback, StalledServerEndsPromptlyOnStop) {
  struct Case {
    const char* fixture;
    char format;
    // Body bytes sent before the server falls silent with the connection still open.
    size_t stallAfter;
    AudioStreamerState stalledIn;
  } cases[] = {
      {"tone.flac", 'f', 6000, ASWaitingForData},  // the decoder waits inside a read
      {"tone.ogg", 'o', 6000, ASWaitingForData},
      {"tone-128k.mp3", 'm', 44000, ASRebuffering},  // played what came, then ran dry
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    test::FakeAudioBehaviour stall;
    stall.stallAfter = c.stallAfter;
    PlaybackSession session;
    session.startStream(c.fixture, c.format, '1', stall);
    ASSERT_TRUE(platform::runloop::runUntil([&] { return session.http.bodyBytesSent() >= c.stallAfter; }, 5));
    auto streamer = session.controller.streamer();
    ASSERT_TRUE(platform::runloop::runUntil([&] { return streamer->state() == c.stalledIn; }, 5))
        << "state " << streamer->state();
    platform::runloop::runFor(0.3);
    // Still the same state after a while: a stall alone neither ends the stream nor raises an
    // error.
    EXPECT_EQ(streamer->state(), c.stalledIn);
    streamer->setStopTimeout(30);  // a stop that did not wake the thread would show as a hang here
    const size_t seen = session.server.statEvents().size();
    session.sendCommand('q');
    // The 3 s limit is far below the stop timeout of 30 s, so a stop that runs into its timeout
    // fails here.
    ASSERT_TRUE(session.waitForEvent("STMf", seen, 3));
    EXPECT_TRUE(streamer->isIdle());
    // The stop also has to drop the connection to the audio server, not just leave the reading
    // thread.
    ASSERT_TRUE(platform::runloop::runUntil([&] { return session.http.clientsGone() == 1; }, 5));
    platform::runloop::runFor(0.1);
    EXPECT_EQ(session.statsFrom(seen), (Events{"STMf", "strm"}));
    session.controller.disconnect();
  }
}

TEST(Playback, VolumeUpdateScalesWhatIsHeard) {
  PlaybackSession session;
  // Posted before a stream exists: the level has to be kept and applied to the one that starts
  // next.
  platform::NotificationCenter::defaultCenter().post(kVolumeUpdateNotification, nullptr, Value(50));
  session.startStream("tone.s16le", 'p', '1', {}, "1321");
  ASSERT_TRUE(session.waitForEvent("STMd", 0, 10));
  const auto heard = session.tap.heard();
  ASSERT_EQ(heard.size(), 1u);
  const size_t frames = heard[0].samples.size() / 2;
  const auto fit = test::fitTone(heard[0].samples, 2, 0, 44100, 440, 0, frames);
  // A volume of 50 halves the peak from 4096 to 2048, within 5 %.
  EXPECT_NEAR(fit.amplitude, 32768 / 16.0, 32768 / 16.0 * 0.05);
}

std::string be32(uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// The server's volume frame, with the old gains only or with the new ones.
std::string audgPayload(uint32_t oldGain, std::optional<uint32_t> newGain) {
  // Both sides get the same gain. Old gains alone make 8 bytes; with the two flag bytes and the
  // new gains there are 18.
  std::string p = be32(oldGain) + be32(oldGain);
  if (newGain) p += std::string{1, char(255)} + be32(*newGain) + be32(*newGain);
  return p;
}

// 0x4000 / 0x10000 = 0.25 gives a peak of 1024, and 64 / 128 = 0.5 gives 2048. The first case also
// has old gains of 128, full level, which must lose to the new ones.
TEST(Playback, AudgSetsTheLevelHeard) {
  struct Case {
    const char* what;
    std::string payload;
    double gain;
  } cases[] = {
      {"new gains", audgPayload(128, 0x4000), 0.25},
      {"old gains only", audgPayload(64, std::nullopt), 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlaybackSession session;
    ASSERT_TRUE(session.server.send("audg", c.payload));
    ASSERT_TRUE(session.waitForEvent("audg", 0));
    // Leaves out the audg answer, so the wait for STMd looks at the stream's events only.
    const size_t seen = session.server.statEvents().size();
    session.startStream("tone.s16le", 'p', '1', {}, "1321");
    ASSERT_TRUE(session.waitForEvent("STMd", seen, 10));
    const auto heard = session.tap.heard();
    ASSERT_EQ(heard.size(), 1u);
    const size_t frames = heard[0].samples.size() / 2;
    const auto fit = test::fitTone(heard[0].samples, 2, 0, 44100, 440, 0, frames);
    EXPECT_NEAR(fit.amplitude, 32768 / 8.0 * c.gain, 32768 / 8.0 * c.gain * 0.05);
    session.controller.disconnect();
  }
}

TEST(Playback, AVolumeChangeWhilePlayingMovesTheLevelFromThenOn) {
  PlaybackSession session(audio::AudioOutput::Mode::NullVirtualClock);
  session.startTone(6);
  ASSERT_TRUE(session.waitForEvent("STMs", 0));
  ASSERT_TRUE(audio::AudioOutput::advanceVirtualClock(0.2));
  // The frames already heard at the old level, more than one buffer of 4410.
  const size_t before = session.tap.heard().at(0).samples.size() / 2;
  ASSERT_GT(before, 4410u);
  const size_t seen = session.server.statEvents().size();
  ASSERT_TRUE(session.server.send("audg", audgPayload(128, 0x8000)));
  ASSERT_TRUE(session.waitForEvent("audg", seen));
  auto streamer = session.controller.streamer();
  for (int i = 0; i < 40 && !streamer->isIdle(); ++i) {
    audio::AudioOutput::advanceVirtualClock(0.1);
    platform::runloop::runFor(0.02);
  }
  ASSERT_TRUE(session.waitForEvent("STMd", seen));
  const auto heard = session.tap.heard();
  const auto& samples = heard.at(0).samples;
  const size_t frames = samples.size() / 2;
  ASSERT_EQ(frames, 6 * 22050u);
  EXPECT_NEAR(test::fitTone(samples, 2, 0, 44100, 440, 0, before).amplitude, 32768 / 8.0, 32768 / 8.0 * 0.05);
  // Compares the stretch before the change with the last 0.1 s. The frames between are not judged,
  // because the exact point where the new level sets in is not fixed here.
  EXPECT_NEAR(test::fitTone(samples, 2, 0, 44100, 440, frames - 4410, frames).amplitude, 32768 / 16.0,
              32768 / 16.0 * 0.05);
}

}  // namespace
}  // namespace yarvo

namespace yarvo {
namespace {

// The interruption comes from the audio session and not from the server, so no "strm" answer
// appears. The server learns of the pause from the next status tick.
TEST(Playback, AudioInterruptionPausesAndItsEndResumes) {
  test::PlaybackSession session(platform::audio::AudioOutput::Mode::NullVirtualClock);
  session.startTone(6);
  ASSERT_TRUE(session.waitForEvent("STMs", 0));
  auto streamer = session.controller.streamer();
  const size_t seen = session.server.statEvents().size();
  platform::audio::AudioSession::shared().simulateInterruption(platform::audio::AudioSession::InterruptionState::Begin);
  // Checked without running the loop: the pause has taken effect when the call returns.
  EXPECT_TRUE(streamer->isPaused());
  platform::Scheduler::main().advance(1.0);
  ASSERT_TRUE(session.waitForEvent("STMp", seen));
  platform::audio::AudioSession::shared().simulateInterruption(
      platform::audio::AudioSession::InterruptionState::End,
      platform::audio::AudioSession::kInterruptionFlagShouldResume);
  EXPECT_TRUE(streamer->isPlaying());
  ASSERT_TRUE(session.waitForEvent("STMs", seen));
  // The resume reports STMe and STMs like an unpause, but without STMr, which answers the server's
  // command.
  EXPECT_EQ(session.statsFrom(seen), (std::vector<std::string>{"STMp", "STMe", "STMs"}));
}

// A pause that comes before anything plays holds the stream: it is not heard
// until the unpause, then plays whole.
TEST(Playback, APauseBeforeThePlayHoldsTheStreamUntilUnpause) {
  struct Case {
    const char* what;
    char autostart;
    size_t bytesPerSecond;
    // The state that has to be reached before the pause is sent; sent earlier or later, the pause
    // would test something else.
    AudioStreamerState pausedIn;
  } cases[] = {
      {"waiting for data, autostart", '1', 30000, ASWaitingForData},
      {"primed, no autostart", '0', 0, ASPrimed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::FakeAudioBehaviour paced;
    // At 30000 bytes a second the 88200 bytes take about 2.9 s, which leaves time to pause while
    // the streamer still waits for data.
    paced.bytesPerSecond = c.bytesPerSecond;
    test::PlaybackSession session;
    session.startStream("tone.s16le", 'p', c.autostart, paced, "1321");
    auto streamer = session.controller.streamer();
    ASSERT_TRUE(platform::runloop::runUntil([&] { return streamer->state() == c.pausedIn; }, 5))
        << "state " << streamer->state();
    size_t seen = session.server.statEvents().size();
    session.sendCommand('p');
    ASSERT_TRUE(session.waitForEvent("STMp", seen));
    // Searched from index 0 because the primed stream reported STMl before the pause. In the other
    // case loading goes on during the pause and STMl follows later.
    ASSERT_TRUE(session.waitForEvent("STMl", 0, 10));
    ASSERT_TRUE(platform::runloop::runUntil([&] { return streamer->isPaused(); }, 5)) << "state " << streamer->state();
    platform::runloop::runFor(0.3);
    EXPECT_TRUE(streamer->isPaused());
    // A queue may already be known to the tap, as long as it has no samples.
    EXPECT_TRUE(session.tap.heard().empty() || session.tap.heard()[0].samples.empty()) << "nothing heard while paused";
    seen = session.server.statEvents().size();
    session.sendCommand('u');
    ASSERT_TRUE(session.waitForEvent("STMd", seen, 10));
    ASSERT_EQ(session.tap.heard().size(), 1u);
    // The full length shows that nothing was dropped while the stream was held.
    EXPECT_EQ(session.tap.heard()[0].samples.size(), test::referencePcm().size());
    session.controller.disconnect();
  }
}

}  // namespace
}  // namespace yarvo
