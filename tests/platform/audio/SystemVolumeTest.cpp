/*
 * Changes the volume and expects the new value both from a direct read and through an observer
 * called while the run loop turns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/SystemVolume.h"
#include "platform/foundation/RunLoop.h"

using namespace yarvo::platform;
using namespace yarvo::platform::audio;

TEST(SystemVolume, SetThenReadBackAndObserved) {
  std::vector<float> seen;
  const auto id = SystemVolume::addObserver([&](float v) { seen.push_back(v); });
  const float before = SystemVolume::volume();
  const bool server = SystemVolume::isSystemValue();
  // The result tells whether a sound server took the value: true with one, false without. The
  // value reads back in both cases.
  EXPECT_EQ(server, SystemVolume::setVolume(0.5f));
  EXPECT_NEAR(0.5f, SystemVolume::volume(), 0.01f);
  // The change comes back to observers, from the server when one runs.
  ASSERT_TRUE(runloop::runUntil([&] { return !seen.empty(); }, 5));
  EXPECT_NEAR(0.5f, seen.back(), 0.01f);
  SystemVolume::setVolume(2.0f);  // clamped
  EXPECT_NEAR(1.0f, SystemVolume::volume(), 0.01f);
  // The observer refers to the local vector, so it goes before the volume is changed back.
  SystemVolume::removeObserver(id);
  SystemVolume::setVolume(before);
}
