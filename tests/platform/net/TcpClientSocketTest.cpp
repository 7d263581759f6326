/*
 * Checks the order, tags and data of the callbacks a TcpClientSocket makes. Reads of an exact
 * length and writes are queued with a tag chosen by the caller, even before the connection is up,
 * and the callbacks hand that tag back while the run loop turns. A disconnect is reported as a
 * pair, first with an error text that is empty after an orderly end, then as done. After the
 * socket is destroyed no callback may follow.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/TcpClientSocket.h"
#include "support/LoopbackTcpServer.h"

namespace yarvo::platform::net {
namespace {

using test::LoopbackTcpServer;
using test::RefusingPort;

// All callbacks write into one list, so a test can compare their order across kinds. The callbacks
// are given by position, so their order here must match the declaration of Callbacks.
struct Recorder {
  std::vector<std::string> events;
  std::vector<std::string> reads;
  TcpClientSocket::Callbacks callbacks() {
    return {[this] { events.push_back("connect"); },
            [this](const std::string& data, long tag) {
              reads.push_back(data);
              events.push_back("read " + std::to_string(tag));
            },
            [this](long tag) { events.push_back("wrote " + std::to_string(tag)); },
            [this](const std::string& error) { events.push_back(error.empty() ? "will" : "will error"); },
            [this] { events.push_back("did"); }};
  }
};

TEST(TcpClientSocket, ReadsExactLengthsAndReportsTaggedWritesQueuedBeforeTheConnection) {
  std::mutex m;
  std::string received;
  LoopbackTcpServer server(LoopbackTcpServer::BlockingHandler([&](int fd) {
    // Two frames split awkwardly across sends.
    LoopbackTcpServer::writeAll(fd, "\x00\x03", 2);
    LoopbackTcpServer::writeAll(fd, "ab", 2);
    // Carries the last byte of the first frame and the first byte of the next length. The socket
    // must split it between two reads and hold the second back until the next byte comes. The
    // sizes are passed explicitly because the data contains zero bytes.
    LoopbackTcpServer::writeAll(fd, "c\x00", 2);
    LoopbackTcpServer::writeAll(fd, "\x01z", 2);
    char buf[5];
    // The peer takes all five bytes before it ends its sending side, so the disconnect comes after
    // the write and without an error.
    if (LoopbackTcpServer::readExactly(fd, buf, 5)) {
      std::lock_guard lock(m);
      received.assign(buf, 5);
    }
    ::shutdown(fd, SHUT_WR);
  }));
  Recorder rec;
  TcpClientSocket socket;
  socket.setCallbacks(rec.callbacks());
  auto cb = rec.callbacks();
  cb.didRead = [&](const std::string& data, long tag) {
    rec.reads.push_back(data);
    rec.events.push_back("read " + std::to_string(tag));
    // Tag 1 is a two-byte length and tag 2 the body it announces. Just the low byte is used, which
    // is enough for lengths of 3 and 1. The cast keeps a byte of 0x80 or more from turning
    // negative.
    if (tag == 1) socket.readDataToLength(static_cast<uint8_t>(data[1]), 2);
    if (tag == 2) socket.readDataToLength(2, 1);
  };
  socket.setCallbacks(cb);
  std::string error;
  ASSERT_TRUE(socket.connectToHost("127.0.0.1", server.port(), &error)) << error;
  // Both requests are queued before the loop has run, so neither can complete ahead of "connect".
  socket.writeData("hello", 7);
  socket.readDataToLength(2, 1);
  ASSERT_TRUE(runloop::runUntil([&] { return rec.events.size() >= 8; }, 5));
  const std::vector<std::string> expected = {"connect", "wrote 7", "read 1", "read 2",
                                             "read 1",  "read 2",  "will",   "did"};
  // After "z" a further length is asked for, but the peer ends first. That pending read is dropped
  // without a callback, so "will" follows directly.
  EXPECT_EQ(rec.events, expected);
  EXPECT_EQ(rec.reads[1], "abc");
  EXPECT_EQ(rec.reads[3], "z");
  std::lock_guard lock(m);
  EXPECT_EQ(received, "hello");
  EXPECT_FALSE(socket.isConnected());
}

TEST(TcpClientSocket, RefusedConnectionIsReportedAsDisconnectWithError) {
  const RefusingPort closed;
  Recorder rec;
  TcpClientSocket socket;
  socket.setCallbacks(rec.callbacks());
  // True means just that the attempt has started. The refusal comes later through the callbacks,
  // with no "connect" before it.
  ASSERT_TRUE(socket.connectToHost("127.0.0.1", closed.port(), nullptr));
  ASSERT_TRUE(runloop::runUntil([&] { return rec.events.size() >= 2; }, 5));
  EXPECT_EQ(rec.events, (std::vector<std::string>{"will error", "did"}));
  std::string error;
  // An empty host fails at once, through the return value and the error text.
  EXPECT_FALSE(TcpClientSocket().connectToHost("", 3483, &error));
  EXPECT_FALSE(error.empty());
}

TEST(TcpClientSocket, DetachedOrDestroyedInsideACallbackStaysQuiet) {
  LoopbackTcpServer server(LoopbackTcpServer::BlockingHandler([](int fd) { LoopbackTcpServer::writeAll(fd, "xy", 2); }));
  auto socket = std::make_unique<TcpClientSocket>();
  int calls = 0;
  TcpClientSocket::Callbacks cb;
  cb.didRead = [&](const std::string&, long) {
    ++calls;
    socket.reset();
  };
  cb.didDisconnect = [&] { ++calls; };
  socket->setCallbacks(cb);
  ASSERT_TRUE(socket->connectToHost("127.0.0.1", server.port(), nullptr));
  socket->readDataToLength(1, 0);
  // The peer sends two bytes, so this read could be satisfied as well. The first callback destroys
  // the socket, and neither this read nor the disconnect may be reported after that.
  socket->readDataToLength(1, 0);
  ASSERT_TRUE(runloop::runUntil([&] { return calls > 0; }, 5));
  runloop::runFor(0.1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace yarvo::platform::net
