/*
 * Checks how the looping player loads, repeats, stops and keeps its position. The playing tests
 * create an AudioCapture in virtual clock mode before the player, so seconds of sound pass without
 * real waiting. playFor() then alternates clock steps with turns of the main loop, and without
 * those turns the player could not refill its buffers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioCapture.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/LoopingSoundPlayer.h"
#include "platform/foundation/RunLoop.h"

using namespace yarvo::platform;
using namespace yarvo::platform::audio;
using yarvo::test::AudioCapture;

namespace {

// Moves the virtual clock on in small steps, letting the main loop refill
// the player's buffers between them.
void playFor(double seconds) {
  // Rounding matters because a quotient such as 0.6 / 0.05 can land just below 12, and a plain
  // cast would drop a step. A failed ASSERT in here leaves only playFor(), not the calling test.
  for (int step = 0; step < int(std::lround(seconds / 0.05)); ++step) {
    ASSERT_TRUE(AudioOutput::advanceVirtualClock(0.05));
    runloop::processPending();
    ASSERT_TRUE(AudioOutput::advanceVirtualClock(0));
    runloop::processPending();
  }
}

}  // namespace

TEST(LoopingSoundPlayer, TheKeepAliveSilenceLoadsFromTheResources) {
  auto player = LoopingSoundPlayer::fromResource("silence", "mp3");
  ASSERT_NE(nullptr, player);
  EXPECT_NEAR(1.0, player->duration(), 0.1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(nullptr, LoopingSoundPlayer::fromResource("no-such-sound", "mp3"));
  EXPECT_EQ(nullptr, LoopingSoundPlayer::fromFile(std::string(YARVO_TEST_FIXTURES) + "/audio/README.md"));
}

TEST(LoopingSoundPlayer, PlaysItsLoopsThenReportsTheEnd) {
  AudioCapture capture(AudioOutput::Mode::NullVirtualClock);
  auto player = LoopingSoundPlayer::fromFile(std::string(YARVO_TEST_FIXTURES) + "/audio/tone-aac.aac");
  ASSERT_NE(nullptr, player);
  const double length = player->duration();
  // The count is of repeats after the first pass, so 1 plays the sound twice.
  player->setNumberOfLoops(1);
  int finished = 0;
  player->setFinishedCallback([&](bool ok) {
    EXPECT_TRUE(ok);
    ++finished;
  });
  ASSERT_TRUE(player->play());
  EXPECT_FALSE(player->play());  // already playing
  // Stops 0.3 s short of the end; the 0.6 s further down then passes it by 0.3 s, well beyond one
  // 0.05 s step.
  playFor(length * 2 - 0.3);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(0, finished);
  playFor(0.6);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(1, finished);
  // Twice the sound was heard.
  const auto format = capture.format(capture.onlyQueue());
  // Bytes to frames to seconds: 176400 bytes at 4 bytes a frame and 44100 Hz would be 1 s.
  const double heard = double(capture.bytes(capture.onlyQueue()).size()) / format.bytesPerFrame() / format.sampleRate;
  EXPECT_NEAR(2 * length, heard, 0.01);
}

TEST(LoopingSoundPlayer, EndlessUntilStoppedAndKeepsThePosition) {
  AudioCapture capture(AudioOutput::Mode::NullVirtualClock);
  auto player = LoopingSoundPlayer::fromResource("silence", "mp3");
  ASSERT_NE(nullptr, player);
  player->setNumberOfLoops(-1);
  bool finished = false;
  player->setFinishedCallback([&](bool) { finished = true; });
  ASSERT_TRUE(player->play());
  playFor(3.5);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_FALSE(finished);
  player->stop();
  EXPECT_FALSE(player->isPlaying());
  // The position is within the sound, not the total played: for a duration of 1.0 s, 3.5 s gives
  // 0.5 s. The tolerance covers one clock step.
  EXPECT_NEAR(std::fmod(3.5, player->duration()), player->currentTime(), 0.06);
  player->setCurrentTime(0.25);
  EXPECT_NEAR(0.25, player->currentTime(), 0.001);
  EXPECT_FALSE(finished);
}
