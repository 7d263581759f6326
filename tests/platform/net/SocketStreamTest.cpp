/*
 * Drives a SocketStream against a loopback peer and checks which events arrive, in what order and
 * how often. Events are delivered while the run loop turns, so the tests run the loop until a
 * condition holds and then look at the recorded list. A successful connection reports Opened and
 * then Writable; later come Readable, further Writable events and Ended, while a refused one
 * reports a single Error. Events carry the number of their connection, which tells a replaced
 * connection from its successor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/SocketStream.h"
#include "support/LoopbackTcpServer.h"

namespace yarvo::platform::net {
namespace {

using Kind = SocketEventKind;
using test::LoopbackTcpServer;
using test::RefusingPort;

// Records every event the stream delivers; an optional reaction runs after
// recording.
struct Recorder {
  std::vector<SocketEvent> events;
  std::function<void(const SocketEvent&)> react;

  // The action keeps the address of this recorder, so the recorder must stay in place as long as
  // the loop can deliver events to it.
  Action<const SocketEvent&> action() {
    return Action<const SocketEvent&>::unbound([this](const SocketEvent& e) {
      events.push_back(e);
      if (react) react(e);
    });
  }
  size_t count(Kind kind) const {
    return static_cast<size_t>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.kind == kind; }));
  }
  // Counts from the start of the recording, not from this call: n = 2 asks for the second such
  // event overall. Answers false when five seconds pass without it.
  bool waitFor(Kind kind, size_t n = 1) {
    return runloop::runUntil([&] { return count(kind) >= n; }, 5);
  }
};

TEST(SocketStreamTest, ConnectsThenWritesAndReads) {
  LoopbackTcpServer peer;
  SocketStream stream;
  Recorder rec;
  stream.setEventAction(rec.action());
  const uint64_t id = stream.open(LoopbackTcpServer::kHost, peer.port());
  EXPECT_NE(id, 0u);
  // open() returns before the connection is made. The loop has not run yet, so the stream is still
  // connecting.
  EXPECT_TRUE(stream.isConnecting());
  EXPECT_FALSE(stream.isOpen());
  EXPECT_EQ(stream.write("early"), 0u);  // nothing is taken before the connection is up

  ASSERT_TRUE(rec.waitFor(Kind::Writable));
  ASSERT_GE(rec.events.size(), 2u);
  EXPECT_EQ(rec.events[0].kind, Kind::Opened);
  EXPECT_EQ(rec.events[1].kind, Kind::Writable);
  EXPECT_EQ(rec.events[0].connection, id);
  EXPECT_TRUE(stream.isOpen());
  EXPECT_TRUE(stream.hasSpaceAvailable());

  EXPECT_EQ(stream.write("POST /cometd"), 12u);
  ASSERT_TRUE(peer.waitForReceived(0, 12));
  EXPECT_EQ(peer.received(0), "POST /cometd");

  peer.send(0, "HTTP/1.1 200 OK\r\n");
  ASSERT_TRUE(rec.waitFor(Kind::Readable));
  // The bytes beyond the four asked for stay in the stream for the next read.
  EXPECT_EQ(stream.read(4), "HTTP");  // reads never take more than asked
  EXPECT_EQ(stream.read(4096), "/1.1 200 OK\r\n");
  EXPECT_EQ(stream.read(4096), "");  // and never block
  EXPECT_EQ(rec.count(Kind::Error), 0u);
}

TEST(SocketStreamTest, PartialWritesDeliverEveryByteInOrder) {
  LoopbackTcpServer peer;
  SocketStream stream;
  // The small limit forces the 200 bytes through many short writes. If each takes the full 16,
  // that makes twelve writes of 16 and a last one of 8.
  stream.setWriteBufferLimit(16);
  std::string payload;
  for (int i = 0; i < 200; ++i) payload += static_cast<char>('a' + i % 26);
  std::string rest = payload;
  std::vector<size_t> takes;
  Recorder rec;
  rec.react = [&](const SocketEvent& e) {
    if (e.kind != Kind::Writable || rest.empty()) return;
    const size_t n = stream.write(rest);
    takes.push_back(n);
    // Removes just what the stream took; the remainder waits for the next Writable event.
    rest.erase(0, n);
  };
  stream.setEventAction(rec.action());
  stream.open(LoopbackTcpServer::kHost, peer.port());
  ASSERT_TRUE(peer.waitForReceived(0, payload.size()));
  EXPECT_EQ(peer.received(0), payload);
  EXPECT_TRUE(rest.empty());
  ASSERT_GT(takes.size(), 1u);  // one Writable event per write the socket could not take whole
  for (const size_t n : takes) EXPECT_LE(n, 16u);
  // The first Writable follows Opened, and another follows a write that was cut short. The last
  // write is taken whole, so no Writable may follow it. An extra one would find nothing left to
  // send and raise this count above the number of writes.
  EXPECT_EQ(rec.count(Kind::Writable), takes.size());
}

TEST(SocketStreamTest, FullBufferAnswersNoSpaceUntilWritableComesBack) {
  LoopbackTcpServer peer;
  SocketStream stream;
  stream.setWriteBufferLimit(8);
  Recorder rec;
  stream.setEventAction(rec.action());
  stream.open(LoopbackTcpServer::kHost, peer.port());
  ASSERT_TRUE(rec.waitFor(Kind::Writable));
  // The return value is the number of bytes taken. The caller keeps the last two and offers them
  // again after the next Writable.
  EXPECT_EQ(stream.write("0123456789"), 8u);
  EXPECT_FALSE(stream.hasSpaceAvailable());
  ASSERT_TRUE(rec.waitFor(Kind::Writable, 2));
  EXPECT_TRUE(stream.hasSpaceAvailable());
  EXPECT_EQ(stream.write("89"), 2u);
  ASSERT_TRUE(peer.waitForReceived(0, 10));
  EXPECT_EQ(peer.received(0), "0123456789");
}

TEST(SocketStreamTest, PeerCloseEndsWithBytesStillReadable) {
  LoopbackTcpServer peer;
  SocketStream stream;
  Recorder rec;
  stream.setEventAction(rec.action());
  stream.open(LoopbackTcpServer::kHost, peer.port());
  ASSERT_TRUE(rec.waitFor(Kind::Opened));
  // The client can see its connection open before the peer has accepted it, so index 0 is used
  // only after this wait.
  ASSERT_TRUE(peer.waitForConnections(1));
  peer.send(0, "last words");
  peer.close(0);
  ASSERT_TRUE(rec.waitFor(Kind::Ended));
  EXPECT_FALSE(stream.isOpen());
  EXPECT_FALSE(stream.hasSpaceAvailable());
  EXPECT_EQ(stream.write("x"), 0u);
  std::string got;
  // Ended arrives while the ten bytes are still unread, so a caller must drain the stream
  // afterwards. Reads of three give 3, 3, 3 and 1 bytes, then the empty text that ends the loop.
  while (true) {
    const std::string part = stream.read(3);
    if (part.empty()) break;
    got += part;
  }
  EXPECT_EQ(got, "last words");
  EXPECT_EQ(rec.count(Kind::Error), 0u);
  EXPECT_EQ(rec.count(Kind::Ended), 1u);
  EXPECT_EQ(rec.events.back().kind, Kind::Ended);
}

TEST(SocketStreamTest, RefusedConnectionReportsOneError) {
  SocketStream stream;
  Recorder rec;
  stream.setEventAction(rec.action());
  const RefusingPort closed;
  const uint64_t id = stream.open(LoopbackTcpServer::kHost, closed.port());
  ASSERT_TRUE(rec.waitFor(Kind::Error));
  // Gives a second error or a late Ended the chance to show up before the events are counted.
  runloop::runFor(0.05);
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.events[0].connection, id);
  EXPECT_EQ(rec.events[0].error, SocketError::Refused);
  EXPECT_FALSE(rec.events[0].errorText.empty());
  EXPECT_FALSE(stream.isOpen());
  EXPECT_FALSE(stream.isConnecting());
}

TEST(SocketStreamTest, EventsOfAReplacedConnectionAreNotDelivered) {
  LoopbackTcpServer peer;
  SocketStream stream;
  Recorder rec;
  uint64_t second = 0;
  // Reopens from inside the first connection's read event, as a reconnect
  // does; that connection's pending end must never arrive.
  rec.react = [&](const SocketEvent& e) {
    // Zero is not the number of an open connection, so it marks that no reopening has happened.
    // Without this check the Readable of the new connection would reopen the stream again.
    if (e.kind == Kind::Readable && second == 0) second = stream.open(LoopbackTcpServer::kHost, peer.port());
  };
  stream.setEventAction(rec.action());
  const uint64_t first = stream.open(LoopbackTcpServer::kHost, peer.port());
  ASSERT_TRUE(rec.waitFor(Kind::Opened));
  ASSERT_TRUE(peer.waitForConnections(1));
  peer.send(0, "old data");
  peer.close(0);
  ASSERT_TRUE(rec.waitFor(Kind::Opened, 2));
  ASSERT_TRUE(peer.waitForConnections(2));
  EXPECT_NE(second, first);
  EXPECT_EQ(stream.connection(), second);
  // Read before the peer sends anything on the new connection, so any bytes found here could only
  // be left over from the old one.
  EXPECT_EQ(stream.read(4096), "");  // the old connection's bytes went with it

  peer.send(1, "new data");
  // The first Readable belonged to the old connection, hence the wait for two.
  ASSERT_TRUE(rec.waitFor(Kind::Readable, 2));
  runloop::runFor(0.05);
  EXPECT_EQ(stream.read(4096), "new data");
  bool sawSecond = false;
  for (const auto& e : rec.events) {
    if (e.connection == second) sawSecond = true;
    // After the switch nothing of the first connection arrives.
    if (sawSecond) {
      EXPECT_EQ(e.connection, second) << static_cast<int>(e.kind);
    }
  }
  EXPECT_EQ(rec.count(Kind::Ended), 0u);
  EXPECT_EQ(rec.count(Kind::Error), 0u);
}

TEST(SocketStreamTest, CloseSilencesTheConnection) {
  LoopbackTcpServer peer;
  SocketStream stream;
  Recorder rec;
  stream.setEventAction(rec.action());
  stream.open(LoopbackTcpServer::kHost, peer.port());
  ASSERT_TRUE(rec.waitFor(Kind::Writable));
  ASSERT_TRUE(peer.waitForConnections(1));
  const size_t before = rec.events.size();
  // Sent before close(), so an event for these bytes may already be on its way. It must be dropped
  // and not delivered late.
  peer.send(0, "ignored");
  stream.close();
  EXPECT_EQ(stream.connection(), 0u);
  EXPECT_FALSE(stream.isOpen());
  ASSERT_TRUE(peer.waitForClosed(0));
  // The loop runs on after the peer has seen the close, so that a stray event would be recorded
  // before the comparison.
  runloop::runFor(0.05);
  EXPECT_EQ(rec.events.size(), before);
}

TEST(SocketStreamTest, DestroyingTheStreamFromItsOwnEventIsSafe) {
  LoopbackTcpServer peer;
  auto stream = std::make_unique<SocketStream>();
  Recorder rec;
  rec.react = [&](const SocketEvent& e) {
    // The stream is destroyed while it is still delivering Opened, so after the action returns its
    // delivery code must not touch the stream's members.
    if (e.kind == Kind::Opened) stream.reset();  // the Writable that would follow is not delivered
  };
  stream->setEventAction(rec.action());
  stream->open(LoopbackTcpServer::kHost, peer.port());
  ASSERT_TRUE(rec.waitFor(Kind::Opened));
  ASSERT_TRUE(peer.waitForClosed(0));
  runloop::runFor(0.05);
  EXPECT_EQ(rec.events.size(), 1u);
}

}  // namespace
}  // namespace yarvo::platform::net
