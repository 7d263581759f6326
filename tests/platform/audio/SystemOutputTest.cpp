// The desktop's sound server, when one runs (skipped otherwise).
#include <gtest/gtest.h>

#include <chrono>

#include "AudioCapture.h"
#include "AudioFixtures.h"
#include "QueueFeeder.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/HostTime.h"

using namespace yarvo::platform::audio;

TEST(SystemOutput, PlaysThroughTheSoundServerInRealTime) {
  if (!AudioOutput::systemOutputAvailable()) GTEST_SKIP() << "no sound server";
  yarvo::test::AudioCapture capture(AudioOutput::Mode::System);
  const auto bytes = yarvo::test::audioFixture("tone-aac.m4a");
  const uint64_t start = currentHostTime();
  yarvo::test::QueueFeeder feeder;
  ASSERT_TRUE(feeder.playContainer(bytes, kFileTypeM4A));
  const double took = double(currentHostTime() - start) / hostClockFrequency();
  const auto format = capture.format(capture.onlyQueue());
  const double heard = double(capture.bytes(capture.onlyQueue()).size()) / format.bytesPerFrame() / format.sampleRate;
  EXPECT_NEAR(3.0, heard, 0.1);
  // The server plays at its own pace: three seconds take about three.
  EXPECT_GE(took, heard - 0.5);
}
