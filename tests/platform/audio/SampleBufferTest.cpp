/*
 * Checks the byte buffer against a std::vector fed the same data, then truncation, reuse of memory
 * and moving.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/audio/SampleBuffer.h"

using yarvo::platform::audio::SampleBuffer;

TEST(SampleBuffer, GrowsKeepingWhatItHoldsAndReusesItsMemoryWhenCleared) {
  SampleBuffer b;
  EXPECT_TRUE(b.empty());
  std::vector<uint8_t> expected;
  for (int i = 0; i < 3000; ++i) {
    const uint8_t bytes[3] = {uint8_t(i), uint8_t(i >> 8), uint8_t(i * 7)};
    b.append(bytes, sizeof bytes);
    expected.insert(expected.end(), bytes, bytes + sizeof bytes);
  }
  ASSERT_EQ(expected.size(), b.size());
  EXPECT_EQ(0, std::memcmp(expected.data(), b.data(), expected.size()));

  uint8_t* at = b.grow(5);
  // Compared with data() after the call, since growing may move the memory; the result points at
  // the first of the 5 new bytes.
  EXPECT_EQ(b.data() + expected.size(), at);
  b.truncate(expected.size() + 2);
  EXPECT_EQ(expected.size() + 2, b.size());
  b.truncate(b.size() + 10);  // never grows
  EXPECT_EQ(expected.size() + 2, b.size());

  const uint8_t* memory = b.data();
  b.clear();
  EXPECT_TRUE(b.empty());
  b.append(expected.data(), 100);
  // The buffer held 9002 bytes before clear(), so 100 fit without a new allocation and the address
  // stays.
  EXPECT_EQ(memory, b.data());

  SampleBuffer moved(std::move(b));
  EXPECT_EQ(100u, moved.size());
  // The move hands over the allocation itself, not a copy.
  EXPECT_EQ(memory, moved.data());
  EXPECT_TRUE(b.empty());  // NOLINT(bugprone-use-after-move): a moved-from buffer is empty
}
