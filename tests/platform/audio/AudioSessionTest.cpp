/*
 * Checks the shared audio session: its settings, and the calls it makes to listeners for
 * interruptions and for changes in other audio. All tests work on the one object behind shared(),
 * so each begins with resetForTesting() to drop what an earlier test left. The simulate calls play
 * the part of the system, and the listeners append to a local vector whose final content shows
 * both the order and the number of calls.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/audio/AudioSession.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/RunLoop.h"

using namespace yarvo::platform;
using namespace yarvo::platform::audio;
using State = AudioSession::InterruptionState;

TEST(AudioSession, CategoryActivityAndBufferDuration) {
  auto& session = AudioSession::shared();
  session.resetForTesting();
  EXPECT_EQ(kNoError, session.setCategory(AudioSession::Category::Playback));
  EXPECT_EQ(AudioSession::Category::Playback, session.category());
  EXPECT_EQ(kNoError, session.setActive(true));
  EXPECT_TRUE(session.isActive());
  EXPECT_EQ(kNoError, session.setPreferredIOBufferDuration(0.093));
  EXPECT_DOUBLE_EQ(0.093, session.preferredIOBufferDuration());
  EXPECT_EQ(kSessionErrInvalidParameter, session.setPreferredIOBufferDuration(0));
  EXPECT_FALSE(session.otherAudioIsPlaying());
}

TEST(AudioSession, InterruptionsReachEveryListenerOnTheMainThread) {
  auto& session = AudioSession::shared();
  session.resetForTesting();
  session.setActive(true);
  std::vector<std::string> seen;
  const auto a = session.addInterruptionListener([&](State s, uint32_t flags) {
    EXPECT_TRUE(isMainThread());
    seen.push_back(std::string("a ") + (s == State::Begin ? "begin" : "end") + " " + std::to_string(flags));
  });
  // Declared on its own line because the lambda captures b by reference; the id is read only when
  // End arrives, after the assignment has stored it.
  AudioSession::ListenerId b = 0;
  b = session.addInterruptionListener([&](State s, uint32_t) {
    seen.push_back(std::string("b ") + (s == State::Begin ? "begin" : "end"));
    if (s == State::End) session.removeInterruptionListener(b);  // may remove itself
  });
  session.simulateInterruption(State::Begin);
  // The interruption itself has made the session inactive; nobody called setActive(false).
  EXPECT_FALSE(session.isActive());
  // From another thread it is handed to the main thread.
  std::thread other([&] { session.simulateInterruption(State::End, AudioSession::kInterruptionFlagShouldResume); });
  other.join();
  // The join only shows that End was handed over. The listeners run once the main loop turns, so
  // wait until two Begin and two End entries make 4.
  ASSERT_TRUE(runloop::runUntil([&] { return seen.size() == 4; }, 5));
  EXPECT_EQ((std::vector<std::string>{"a begin 0", "b begin", "a end 1", "b end"}), seen);
  session.removeInterruptionListener(a);
  session.simulateInterruption(State::Begin);
  // b removed itself during End and a was removed above, so the last Begin adds nothing.
  EXPECT_EQ(4u, seen.size());
}

TEST(AudioSession, OtherAudioChangesAreAnnounced) {
  auto& session = AudioSession::shared();
  session.resetForTesting();
  std::vector<bool> seen;
  session.addOtherAudioListener([&](bool playing) { seen.push_back(playing); });
  session.simulateOtherAudioPlaying(true);
  session.simulateOtherAudioPlaying(true);  // no change, no call
  session.simulateOtherAudioPlaying(false);
  EXPECT_EQ((std::vector<bool>{true, false}), seen);
}
