/*
 * Packs commands into length-prefixed byte streams, feeds them to a PlayerFrameReader and compares
 * the frames it appends to the caller's vector. The tests cut the stream at different places, read
 * by the sizes bytesWanted() gives, and check that a broken stream stays refused until reset().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerFrameReader.h"

namespace yarvo {
namespace {

using Frames = std::vector<PlayerFrameReader::Frame>;

// The length is two bytes, high byte first, and counts the body but not itself: "strmq" becomes 00
// 05 and the five letters.
std::string frame(const std::string& body) {
  return std::string{static_cast<char>(body.size() >> 8), static_cast<char>(body.size() & 0xFF)} + body;
}

// The commands and payloads of the frames, joined for comparison.
std::vector<std::string> texts(const Frames& frames) {
  std::vector<std::string> out;
  for (const auto& f : frames) out.push_back(f.command + "|" + f.payload);
  return out;
}

TEST(PlayerFrameReader, FramesWhateverThePiecesAndTheReadsItAsksFor) {
  const std::string bytes = frame("strmq") + frame("audg") + frame("vers7.9.0");
  const std::vector<std::string> expected = {"strm|q", "audg|", "vers|7.9.0"};
  for (const size_t piece : {size_t{1}, size_t{5}, bytes.size()}) {
    SCOPED_TRACE(piece);
    PlayerFrameReader reader;
    Frames frames;
    for (size_t at = 0; at < bytes.size(); at += piece) ASSERT_TRUE(reader.feed(bytes.substr(at, piece), frames));
    EXPECT_EQ(texts(frames), expected);
    EXPECT_EQ(reader.bytesWanted(), 2u);
  }
  // Reading exactly what it asks for: the length, the command, the payload.
  PlayerFrameReader reader;
  Frames frames;
  std::vector<size_t> asked;
  for (size_t at = 0; at < bytes.size();) {
    const size_t want = reader.bytesWanted();
    asked.push_back(want);
    ASSERT_TRUE(reader.feed(bytes.substr(at, want), frames));
    at += want;
  }
  // A frame without payload has no third step: "audg" asks for 2 and 4, then at once for the next
  // length.
  EXPECT_EQ(asked, (std::vector<size_t>{2, 4, 1, 2, 4, 2, 4, 5}));
  EXPECT_EQ(texts(frames), expected);
}

TEST(PlayerFrameReader, BytesThatAreNoFrameBreakTheConnection) {
  const struct {
    const char* what;
    // A std::string, as some cases begin with a zero byte, which would end a C string; the
    // literals are given their size for the same reason.
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"length below a command", std::string("\x00\x03", 2) + "abc", "a frame length of 3 bytes"},
      {"length above any frame", std::string("\x20\x01", 2), "a frame length of 8193 bytes"},
      {"command of other characters", std::string("\x00\x05", 2) + "st m!", "a frame whose command is no four-letter word"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerFrameReader reader;
    Frames frames;
    EXPECT_FALSE(reader.feed(frame("strmq") + c.bytes + frame("audg"), frames));
    EXPECT_EQ(texts(frames), (std::vector<std::string>{"strm|q"}));  // the frame before still counts
    EXPECT_EQ(reader.brokenReason(), c.reason);
    EXPECT_EQ(reader.bytesWanted(), 0u);
    // Even a well-formed frame is refused now, and the vector stays as it was.
    EXPECT_FALSE(reader.feed(frame("audg"), frames));
    EXPECT_EQ(frames.size(), 1u);
    reader.reset();
    EXPECT_TRUE(reader.feed(frame("audg"), frames));
    EXPECT_EQ(frames.size(), 2u);
  }
}

TEST(PlayerFrameReader, TheLargestFrameIsRead) {
  PlayerFrameReader reader;
  Frames frames;
  // The four command letters count towards the body, so this body is exactly kMaxFrameBody long.
  const std::string payload(PlayerFrameReader::kMaxFrameBody - 4, 'x');
  EXPECT_TRUE(reader.feed(frame("strm" + payload), frames));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].payload.size(), payload.size());
}

}  // namespace
}  // namespace yarvo
