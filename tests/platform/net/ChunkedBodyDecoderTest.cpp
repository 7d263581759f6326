/*
 * Feeds HTTP chunked bodies to an incremental decoder that appends the data to the caller's string
 * and reports whether it is still reading, done or has rejected the input. Bytes may be cut at any
 * point, so the decoder keeps its place between calls. Once done it takes nothing more until it is
 * reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/ChunkedBodyDecoder.h"

namespace yarvo::platform::net {
namespace {

using State = ChunkedBodyDecoder::State;

// Feeds the bytes in pieces of the given size; answers the body and the end state.
std::pair<std::string, State> decodeInPieces(const std::string& bytes, size_t piece) {
  // One decoder serves all pieces, so a size line or a CR LF may be split between two calls.
  ChunkedBodyDecoder decoder;
  std::string body;
  State state = State::Reading;
  // Feeding ends as soon as the state is no longer Reading. The last piece may be short, since
  // substr stops at the end of the text.
  for (size_t at = 0; at < bytes.size() && state == State::Reading; at += piece) {
    state = decoder.feed(std::string_view(bytes).substr(at, piece), body);
  }
  return {body, state};
}

TEST(ChunkedBodyDecoder, DecodesWhateverThePieces) {
  const struct {
    const char* what;
    std::string bytes;
    std::string body;
    State state;
  } cases[] = {
      {"two chunks", "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n", "hello world", State::Done},
      {"upper-case size, extension, trailer", "A;name=x\r\n0123456789\r\n0\r\nExpires: never\r\n\r\n", "0123456789",
       State::Done},
      {"size with white space before the extension", "3 ;x\r\nabc\r\n0\r\n\r\n", "abc", State::Done},
      {"not finished", "5\r\nhel", "hel", State::Reading},
      {"no size", "\r\nhello\r\n", "", State::Rejected},
      {"size not hexadecimal", "zz\r\nhello\r\n", "", State::Rejected},
      {"data longer than its size", "2\r\nhello\r\n0\r\n\r\n", "he", State::Rejected},
      {"line without CR", "5\nhello\r\n", "", State::Rejected},
      {"size beyond any body", "FFFFFFFFFFFFFFFFFFFF\r\n", "", State::Rejected},
  };
  for (const auto& c : cases) {
    // Pieces of 1 split every line end, while 1000 hands over each text at once; body and state
    // must not differ. Sizes are hexadecimal, so "A" announces ten bytes. Data taken before an
    // error stays in the body: size 2 with "hello" leaves "he".
    for (const size_t piece : {size_t{1}, size_t{3}, size_t{1000}}) {
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
      const auto [body, state] = decodeInPieces(c.bytes, piece);
      EXPECT_EQ(state, c.state);
      EXPECT_EQ(body, c.body);
    }
  }
}

TEST(ChunkedBodyDecoder, StopsAtTheEndAndCountsWhatItTook) {
  ChunkedBodyDecoder decoder;
  std::string body;
  size_t consumed = 0;
  const std::string bytes = "3\r\nabc\r\n0\r\n\r\nHTTP/1.1 200 OK\r\n";
  EXPECT_EQ(decoder.feed(bytes, body, &consumed), State::Done);
  // The count covers the final empty line, 3 + 5 + 3 + 2 = 13 bytes, so the next response can be
  // read from there.
  EXPECT_EQ(consumed, bytes.find("HTTP"));
  EXPECT_EQ(decoder.feed("4\r\nmore\r\n", body), State::Done);
  EXPECT_EQ(body, "abc");
  decoder.reset();
  EXPECT_EQ(decoder.feed("1\r\nx\r\n", body), State::Reading);
  // reset clears the decoder, not the body, which belongs to the caller; new data follows the old.
  EXPECT_EQ(body, "abcx");
}

TEST(ChunkedBodyDecoder, AnOverlongLineIsRejected) {
  ChunkedBodyDecoder decoder;
  std::string body;
  // One character over the limit and no line end: the decoder must give up here and not wait for
  // one.
  const std::string line(ChunkedBodyDecoder::kMaxLineLength + 1, '1');
  EXPECT_EQ(decoder.feed(line, body), State::Rejected);
}

}  // namespace
}  // namespace yarvo::platform::net
