/*
 * Feeds hand-made HTTP reply bytes to the stream decoder and checks which messages and heads it
 * hands on, which bytes it keeps for the next read and when it stops decoding. Small builders make
 * the heads, chunks and JSON texts, and a Collector turns the decoder's callbacks into lists that
 * can be compared. The decoder carries its state from one feed() to the next, so the order of
 * reads matters, and reset() stands for a new connection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/ValueAccess.h"
#include "server/connection/StreamMessageDecoder.h"

namespace yarvo {
namespace {

using Status = StreamMessageDecoder::Status;

// Ends with the blank line that closes the head, so chunks can be appended directly.
const std::string kStreamHead =
    "HTTP/1.1 200 OK\r\n"
    "Server: Music Server\r\n"
    "Transfer-Encoding: chunked\r\n"
    "\r\n";

// The size line counts the data bytes in hex, without the extension and the line ends. Seven bytes
// of data give "7", a line end, the data and a line end: 1 + 2 + 7 + 2 = 12 bytes. An extension
// has to bring its own semicolon.
std::string chunk(const std::string& data, const std::string& extension = "") {
  char size[32];
  std::snprintf(size, sizeof size, "%zx", data.size());
  return size + extension + "\r\n" + data + "\r\n";
}

// extra goes in just before the closing brace, so it has to begin with a comma.
std::string message(int id, const std::string& extra = "") {
  return "{\"channel\":\"/abc/slim/request\",\"id\":" + std::to_string(id) + extra + "}";
}

std::string plainReply(const std::string& body, int status = 200) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: text/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A decoder that records what it hands on: each message's JSON text and
// each head's status.
struct Collector {
  std::vector<std::string> messages;
  std::vector<int> statuses;
  StreamMessageDecoder decoder;

  // The handlers capture this, so a Collector must stay where it was built and not be copied or
  // moved. Messages are kept as text, which lets two runs be compared with ==.
  Collector() {
    decoder.setHandlers({[this](const platform::net::HttpResponseHead& h) { statuses.push_back(h.statusCode()); },
                         [this](Value& m) { messages.push_back(toJsonText(m)); }});
  }
  std::vector<int> ids() const {
    // A message without an id shows up as 0, which the edge cases below make use of.
    std::vector<int> out;
    for (const auto& m : messages) out.push_back(static_cast<int>(intForKey(parseJson(m), "id")));
    return out;
  }
};

// Replies as a server sends them on one connection: the handshake answer
// with a length, then the streaming reply with chunks of every kind that
// matters, then one more reply after the stream's last chunk.
std::string sampleConnection() {
  std::string s = plainReply("[" + message(1, ",\"successful\":true") + "]");
  s += kStreamHead;
  s += chunk("[" + message(2) + "," + message(3) + "]");
  // The size line counts bytes, not characters, and the split test also cuts in the middle of
  // these multi-byte characters.
  s += chunk(message(4, ",\"data\":{\"title\":\"Beyonc\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC\"}"));
  s += chunk(message(5, ",\"data\":{\"bad\":\"x\xFFy\xC3\"}"));  // invalid UTF-8 inside
  s += chunk("not json at all");
  s += "zz\r\n";  // an unreadable size line
  s += chunk(message(6), ";ext=1");
  // The line break is escaped in the JSON text, so the chunk holds backslashes and letters here
  // and no real line end.
  s += chunk(message(7, ",\"data\":{\"text\":\"line\\r\\nbreak\"}"));
  s += "0\r\n\r\n";
  s += plainReply(message(8));
  return s;
}

TEST(StreamMessageDecoderTest, SampleConnectionYieldsEveryGoodMessageOnce) {
  Collector c;
  EXPECT_EQ(c.decoder.feed(sampleConnection()), Status::Ok);
  EXPECT_EQ(c.ids(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // One status for each head: the plain reply, the stream and the plain reply after it.
  EXPECT_EQ(c.statuses, (std::vector<int>{200, 200, 200}));
  EXPECT_EQ(stringForKey(*dictionaryForKey(parseJson(c.messages[3]), "data"), "title"),
            "Beyonc\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC");
  // 0xFF cannot occur in UTF-8, and 0xC3 lacks its second byte because a quote follows. Each turns
  // into one replacement character, and the message itself survives.
  EXPECT_EQ(stringForKey(*dictionaryForKey(parseJson(c.messages[4]), "data"), "bad"),
            "x\xEF\xBF\xBDy\xEF\xBF\xBD");
  EXPECT_TRUE(c.decoder.buffered().empty());
}

TEST(StreamMessageDecoderTest, SplitAtEveryPositionGivesTheSameMessages) {
  const std::string bytes = sampleConnection();
  Collector whole;
  whole.decoder.feed(bytes);
  // Without this check, a decoder that handed on nothing would pass the comparisons below.
  ASSERT_EQ(whole.messages.size(), 8u);

  // Runs from 0 up to and including the full length, so an empty first read and an empty second
  // read are covered as well.
  for (size_t k = 0; k <= bytes.size(); ++k) {
    Collector split;
    split.decoder.feed(std::string_view(bytes).substr(0, k));
    split.decoder.feed(std::string_view(bytes).substr(k));
    ASSERT_EQ(split.messages, whole.messages) << "split at " << k;
    ASSERT_EQ(split.statuses, whole.statuses) << "split at " << k;
  }

  Collector trickle;
  for (const char b : bytes) trickle.decoder.feed(std::string_view(&b, 1));
  EXPECT_EQ(trickle.messages, whole.messages);
}

// One row: the reads in order, the messages handed on after each read and
// the bytes kept after each read.
struct Read {
  std::string bytes;
  // Everything since the start of the row, not just what this read added.
  std::vector<int> idsSoFar;
  std::string kept;
};
struct EdgeCase {
  const char* name;
  std::vector<Read> reads;
};

TEST(StreamMessageDecoderTest, EdgeCases) {
  const std::string a = chunk(message(1)), b = chunk(message(2)), c = chunk(message(3));
  const std::string halfB = b.substr(0, b.size() / 2), restB = b.substr(b.size() / 2);
  // These lie on either side of the 12-byte minimum that a buffer needs before it is decoded: the
  // data is 6 and 7 bytes long, and each chunk adds 5. Neither has an "id", so they appear as 0 in
  // the lists below.
  const std::string eleven = chunk("{\"\":1}"), twelve = chunk("{\"a\":1}");
  ASSERT_EQ(eleven.size(), 11u);
  ASSERT_EQ(twelve.size(), 12u);
  const std::string body = "[" + message(1) + "]";
  // Has an id that no other reply uses, so it would stand out if a 401 body were handed on.
  const std::string authBody = "[" + message(66) + "]";

  // In the row with the wrong size, "5" is declared for a longer text, so no line end follows the
  // fifth byte; message 7 is given up and reading goes on at b's size line, which gives {2}. Rows
  // that expect {1, 1} got message 1 twice, once from chunk a and once from the plain body. The
  // rejected head has no status code, and the good chunk behind it is dropped with it.
  const EdgeCase cases[] = {
      {"a complete chunk and half the next keep exactly the second chunk's bytes",
       {{kStreamHead, {}, ""}, {a + halfB, {1}, halfB}, {restB, {1, 2}, ""}}},
      {"head, a chunk and part of a second keep only the second chunk's bytes",
       {{kStreamHead + a + halfB, {1}, halfB}, {restB, {1, 2}, ""}}},
      {"an array of three in one chunk gives all three in order",
       {{kStreamHead + chunk("[" + message(1) + "," + message(2) + "," + message(3) + "]"), {1, 2, 3}, ""}}},
      {"two complete chunks in one read leave nothing", {{kStreamHead + a + b, {1, 2}, ""}}},
      {"a buffer of exactly 11 bytes waits", {{kStreamHead, {}, ""}, {eleven, {}, eleven}}},
      {"a buffer of 12 bytes is decoded", {{kStreamHead, {}, ""}, {twelve, {0}, ""}}},
      {"the waiting 11 bytes are decoded with the next read",
       {{kStreamHead, {}, ""}, {eleven, {}, eleven}, {a, {0, 1}, ""}}},
      {"a plain body arriving in two reads is decoded once whole",
       {{plainReply(body).substr(0, plainReply(body).size() - 5), {}, body.substr(0, body.size() - 5)},
        {body.substr(body.size() - 5), {1}, ""}}},
      {"a message ending exactly where a read ends is not held back",
       {{kStreamHead + a, {1}, ""}}},
      {"a chunk that is not JSON spoils neither its neighbours nor the rest",
       {{kStreamHead + a + chunk("{\"id\":") + b, {1, 2}, ""}, {c, {1, 2, 3}, ""}}},
      {"invalid UTF-8 in one chunk does not stall the next",
       {{kStreamHead + chunk("{\"id\":4,\"t\":\"\xC3\"}") + b, {4, 2}, ""}}},
      {"an unreadable size line is skipped and the next chunk read",
       {{kStreamHead + "-5\r\n" + a, {1}, ""}, {"\r\n" + b, {1, 2}, ""}}},
      {"a chunk whose size does not match its data resynchronises on the next",
       {{kStreamHead + "5\r\n" + message(7) + "\r\n" + b, {2}, ""}}},
      {"a 401 body never yields messages; the next reply does",
       {{plainReply(authBody, 401) + kStreamHead + a, {1}, ""}}},
      {"a chunked 401 body never yields messages",
       {{"HTTP/1.1 401 Unauthorized\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk(authBody) + "0\r\n\r\n" +
             plainReply(body),
         {1}, ""}}},
      {"a new reply after the last chunk", {{kStreamHead + a + "0\r\n\r\n" + plainReply(body), {1, 1}, ""}}},
      {"a new reply where a chunk should be", {{kStreamHead + a + plainReply(body), {1, 1}, ""}}},
      {"a rejected head drops the buffer", {{"HTTP/1.1 OK\r\n\r\n" + a, {}, ""}}},
      {"chunks go on after a stream whose end was seen", {{kStreamHead + "0\r\n\r\n" + a, {1}, ""}}},
      {"bytes before any head are skipped up to the head", {{"garbage\r\n" + plainReply(body), {1}, ""}}},
      {"a body without length is decoded once it is complete JSON",
       {{"HTTP/1.1 200 OK\r\n\r\n[" + message(1) + ",", {}, "[" + message(1) + ","}, {message(2) + "]", {1, 2}, ""}}},
  };

  for (const auto& row : cases) {
    // A fresh decoder for each row: state has to carry over between the reads of a row, but not
    // between rows.
    Collector col;
    for (size_t i = 0; i < row.reads.size(); ++i) {
      const Read& r = row.reads[i];
      // Malformed input is no failure to the caller: feed() reports Ok for every read in the
      // table, the ones with garbage included.
      EXPECT_EQ(col.decoder.feed(r.bytes), Status::Ok) << row.name << ", read " << i;
      EXPECT_EQ(col.ids(), r.idsSoFar) << row.name << ", read " << i;
      EXPECT_EQ(col.decoder.buffered(), r.kept) << row.name << ", read " << i;
    }
  }
}

TEST(StreamMessageDecoderTest, BodyWithoutLengthEndsWithTheConnection) {
  Collector c;
  c.decoder.feed("HTTP/1.0 200 OK\r\n\r\n" + message(3) + "  \n");
  // Handed on without waiting for the connection to end, since the text was already complete JSON;
  // the trailing white space does no harm.
  EXPECT_EQ(c.ids(), (std::vector<int>{3}));
  // A body without a length has no end of its own, so the next reply can only be read as a new
  // connection.
  c.decoder.reset();
  c.decoder.feed("HTTP/1.0 200 OK\r\n\r\n{\"id\":4");
  EXPECT_EQ(c.ids().size(), 1u);
  c.decoder.finish();  // what is there is all there will be: not JSON, dropped
  EXPECT_EQ(c.ids(), (std::vector<int>{3}));
  EXPECT_TRUE(c.decoder.buffered().empty());
}

TEST(StreamMessageDecoderTest, LogsWhatItDropsWithoutTheBytes) {
  std::vector<std::string> lines;
  platform::setLogSink([&](const std::string& l) { lines.push_back(l); });
  Collector c;
  // The first text lacks its closing brace. The second is valid JSON but neither an object nor an
  // array. Both are dropped with the same log line, hence the count of 2.
  c.decoder.feed(kStreamHead + chunk("{\"password\":\"hunter2\"") + chunk("12345"));
  // Taken out before the checks, because the sink refers to the local lines.
  platform::setLogSink(nullptr);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "no JSON value!"), 2);
  for (const auto& l : lines) EXPECT_EQ(l.find("hunter2"), std::string::npos) << l;
}

TEST(StreamMessageDecoderTest, MessageCeilingEndsDecodingUntilReset) {
  const size_t ceiling = StreamMessageDecoder::kMessageCeiling;
  const std::string pad = ",\"p\":\"";
  // message(5) is 38 bytes, pad 6 and the closing quote 1, so a total of 100 needs 55 x's: 38 + 6
  // + 55 + 1. A total below 45 would make the unsigned subtraction wrap.
  auto sized = [&](size_t total) {  // a message of exactly total bytes
    return message(5, pad + std::string(total - message(5).size() - pad.size() - 1, 'x') + "\"");
  };
  ASSERT_EQ(sized(ceiling - 1).size(), ceiling - 1);

  {  // just under the ceiling: decoded, even in slices
    Collector c;
    const std::string bytes = kStreamHead + chunk(sized(ceiling - 1)) + chunk(message(6));
    for (size_t i = 0; i < bytes.size(); i += StreamMessageDecoder::kSliceSize) {
      ASSERT_EQ(c.decoder.feed(std::string_view(bytes).substr(i, StreamMessageDecoder::kSliceSize)), Status::Ok);
    }
    EXPECT_EQ(c.ids(), (std::vector<int>{5, 6}));
  }

  // The ceiling itself is already too much: a message of ceiling - 1 bytes passed above, one of
  // exactly ceiling bytes is refused. The third body is a bracket and white space, which never
  // becomes complete JSON and so has to be stopped by its growth.
  const std::string overs[] = {
      kStreamHead + chunk(sized(ceiling)),                                        // a chunk declared too large
      plainReply(sized(ceiling)),                                                 // a length declared too large
      "HTTP/1.1 200 OK\r\n\r\n[" + std::string(ceiling, ' '),                     // a body without length growing too large
  };
  for (const auto& over : overs) {
    Collector c;
    // One good message goes ahead, to show that what was handed on before the ceiling was hit
    // stays as it is.
    c.decoder.feed(kStreamHead + chunk(message(1)));
    Status status = Status::Ok;
    for (size_t i = 0; i < over.size() && status == Status::Ok; i += StreamMessageDecoder::kSliceSize) {
      status = c.decoder.feed(std::string_view(over).substr(i, StreamMessageDecoder::kSliceSize));
    }
    EXPECT_EQ(status, Status::CeilingExceeded);
    EXPECT_TRUE(c.decoder.ceilingExceeded());
    EXPECT_TRUE(c.decoder.buffered().empty());
    // Even good input is refused now; the state lasts until reset().
    EXPECT_EQ(c.decoder.feed(kStreamHead + chunk(message(2))), Status::CeilingExceeded);
    EXPECT_EQ(c.ids(), (std::vector<int>{1}));

    c.decoder.reset();  // a new connection
    EXPECT_EQ(c.decoder.feed(kStreamHead + chunk(message(3))), Status::Ok);
    EXPECT_EQ(c.ids(), (std::vector<int>{1, 3}));
  }
}

TEST(StreamMessageDecoderTest, HandlersMayResetOrFeedWhileMessagesAreHandedOn) {
  StreamMessageDecoder decoder;
  std::vector<int> ids;
  decoder.setHandlers({nullptr, [&](Value& m) {
                         const int id = static_cast<int>(intForKey(m, "id"));
                         ids.push_back(id);
                         if (id == 2) {
                           // Message 3 of the same array and the chunk with message 4 belong to
                           // the connection that was given up, so they must not be handed on any
                           // more. The nested feed() delivers 10, whose handler feeds 11 as a
                           // further chunk of the new stream, which needs no second head. The
                           // result is 1, 2, 10, 11.
                           decoder.reset();  // a reconnect from inside the dispatch
                           decoder.feed(kStreamHead + chunk(message(10)));
                         }
                         if (id == 10) decoder.feed(chunk(message(11)));
                       }});
  decoder.feed(kStreamHead + chunk("[" + message(1) + "," + message(2) + "," + message(3) + "]") + chunk(message(4)));
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 10, 11}));
  EXPECT_TRUE(decoder.buffered().empty());
}

TEST(StreamMessageDecoderTest, HandlerMayDestroyTheDecoder) {
  auto decoder = std::make_unique<StreamMessageDecoder>();
  int seen = 0;
  decoder->setHandlers({nullptr, [&](Value&) {
                          // Counted before the decoder goes, since the running lambda belongs to
                          // the decoder and its captures may go with it.
                          ++seen;
                          // This is the reset() of the unique_ptr: it destroys the decoder while
                          // feed() is still on the stack. feed() must therefore not touch its
                          // members after the handler returns, and messages 2 and 3 are never
                          // seen.
                          decoder.reset();
                        }});
  decoder->feed(kStreamHead + chunk("[" + message(1) + "," + message(2) + "]") + chunk(message(3)));
  EXPECT_EQ(seen, 1);
  EXPECT_FALSE(decoder);
}

}  // namespace
}  // namespace yarvo
