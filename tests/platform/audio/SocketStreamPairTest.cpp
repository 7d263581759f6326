/*
 * Checks the read and write halves of a socket stream pair, and the run loop that delivers read
 * events, against a small server on the loopback interface. A test opens the halves, sends a
 * request with writeAll(), and then either runs the loop of its own thread so the client callback
 * gets events, or reads directly and blocks. The server runs on a thread of its own and is
 * declared before the pair, so it outlives the streams connected to it.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/SocketStreamPair.h"
#include "platform/audio/StreamRunLoop.h"
#include "support/LoopbackTcpServer.h"

using namespace yarvo::platform::audio;

namespace {

// A one-connection TCP server on 127.0.0.1: reads the request up to its blank
// line, then answers with the given chunks (a pause between them), or holds
// the connection silently.
class LoopbackServer {
 public:
  // Binding and listening happen before the thread starts, so port() is valid and a client can
  // connect as soon as the constructor returns, even if accept() has not been reached yet.
  LoopbackServer(std::vector<std::string> chunks, bool stall = false) {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_fd, 1);
    // The port was left 0, so bind() picked a free one; getsockname() reads it back. len goes in
    // as the room available and comes out as the size used.
    socklen_t len = sizeof a;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    // chunks and stall are captured by copy because the thread outlives the constructor's
    // parameters.
    m_thread = std::thread([this, chunks, stall] {
      const int c = ::accept(m_fd, nullptr, nullptr);
      if (c < 0) return;
      // Reading one byte at a time never takes anything past the blank line. The loop also ends
      // when the client closes or the read fails.
      char b;
      while (m_request.find("\r\n\r\n") == std::string::npos && ::read(c, &b, 1) == 1) m_request += b;
      if (stall) {
        while (!m_done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      } else {
        for (const auto& chunk : chunks) {
          ::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL);
          // The pause makes it likely that the client sees the chunks as separate arrivals, though
          // TCP may still join them.
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      }
      ::close(c);
    });
  }
  // The order matters: the flag ends a stalled connection, shutdown() wakes an accept() that no
  // client ever reached, and the descriptor is closed only after the thread that uses it has been
  // joined.
  ~LoopbackServer() {
    m_done = true;
    ::shutdown(m_fd, SHUT_RDWR);
    m_thread.join();
    ::close(m_fd);
  }
  uint16_t port() const { return m_port; }
  // No lock guards the string, so call this once the client has seen the end of the reply, when
  // the thread no longer appends.
  std::string request() const { return m_request; }

 private:
  int m_fd = -1;
  uint16_t m_port = 0;
  std::thread m_thread;
  std::string m_request;
  std::atomic<bool> m_done{false};
};

// Waits up to a second for the connection to accept bytes, then makes a single write. A short
// write counts as failure, and so does a stream that never becomes writable.
bool writeAll(WriteStream& w, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!w.canAcceptBytes()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return w.write(reinterpret_cast<const uint8_t*>(text.data()), text.size()) == ssize_t(text.size());
}

}  // namespace

TEST(SocketStreamPair, RequestGoesOutAndTheBodyComesInOnTheRunLoop) {
  LoopbackServer server({"HTTP/1.0 200 OK\r\n\r\n", std::string(5000, 'a'), "tail"});
  auto pair = SocketStreamPair::createWithSocketToHost("127.0.0.1", server.port());
  std::string received;
  std::vector<ReadStream::Event> events;
  ASSERT_TRUE(pair.readStream->open());
  pair.readStream->setClient(ReadStream::kEventOpenCompleted | ReadStream::kEventHasBytesAvailable |
                                 ReadStream::kEventEndEncountered | ReadStream::kEventErrorOccurred,
                             [&](ReadStream& s, ReadStream::Event e) {
                               // Runs of the same event are stored once, so the checks below don't
                               // depend on how many pieces the data came in.
                               if (events.empty() || events.back() != e) events.push_back(e);
                               if (e != ReadStream::kEventHasBytesAvailable) return;
                               uint8_t buf[2048];
                               // One read for each event: the 5000 byte chunk needs at least three
                               // reads of 2048, so the stream must keep announcing bytes that are
                               // left over.
                               const ssize_t n = s.read(buf, sizeof buf);
                               if (n > 0) received.append(reinterpret_cast<char*>(buf), size_t(n));
                             });
  pair.readStream->scheduleWithCurrentRunLoop();
  ASSERT_TRUE(pair.writeStream->open());
  ASSERT_TRUE(writeAll(*pair.writeStream, "GET /stream HTTP/1.0\r\n\r\n"));
  // Closing the write half must leave the read half working, as the reply is still to come.
  pair.writeStream->close();
  auto& loop = StreamRunLoop::current();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Runs in slices of 0.25 s so that the status and the deadline are checked between them; a
  // stream that never ends fails the test instead of hanging it.
  while (pair.readStream->status() != ReadStream::Status::AtEnd && std::chrono::steady_clock::now() < deadline)
    loop.runFor(0.25);
  EXPECT_EQ(ReadStream::Status::AtEnd, pair.readStream->status());
  // The stream passes on raw bytes, so the status line is part of what is received.
  EXPECT_EQ("HTTP/1.0 200 OK\r\n\r\n" + std::string(5000, 'a') + "tail", received);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(ReadStream::kEventOpenCompleted, events.front());
  EXPECT_EQ(ReadStream::kEventEndEncountered, events.back());
  EXPECT_EQ("GET /stream HTTP/1.0\r\n\r\n", server.request());
  // At the end a scheduled stream keeps the loop waiting out its slices.
  EXPECT_EQ(StreamRunLoop::RunResult::TimedOut, loop.runFor(0.05));
  pair.readStream->unschedule();
  // With nothing scheduled the loop has nothing to wait for and returns Finished instead of using
  // up its time.
  EXPECT_EQ(StreamRunLoop::RunResult::Finished, loop.runFor(0.05));
}

TEST(SocketStreamPair, RefusedConnectionIsAnErrorEvent) {
  const yarvo::test::RefusingPort closed;
  auto pair = SocketStreamPair::createWithSocketToHost("127.0.0.1", closed.port());
  bool error = false;
  // Opening succeeds although the connection will be refused; the failure arrives later, through
  // the run loop.
  ASSERT_TRUE(pair.readStream->open());
  pair.readStream->setClient(ReadStream::kEventErrorOccurred, [&](ReadStream&, ReadStream::Event) { error = true; });
  pair.readStream->scheduleWithCurrentRunLoop();
  ASSERT_TRUE(pair.writeStream->open());
  // At most 20 turns of up to 0.25 s, about 5 s in all, ending early once the error is seen.
  for (int i = 0; i < 20 && !error; ++i) StreamRunLoop::current().runFor(0.25, true);
  EXPECT_TRUE(error);
  EXPECT_EQ(ReadStream::Status::Error, pair.readStream->status());
  EXPECT_FALSE(pair.readStream->errorText().empty());
  EXPECT_FALSE(pair.writeStream->canAcceptBytes());
  uint8_t b;
  EXPECT_EQ(-1, pair.readStream->read(&b, 1));
}

TEST(SocketStreamPair, UnresolvableHostDoesNotOpen) {
  auto pair = SocketStreamPair::createWithSocketToHost("", 80);
  EXPECT_FALSE(pair.readStream->open());
  EXPECT_FALSE(pair.writeStream->open());
  // Creating the pair still works with port 0; it is open() that reports the failure.
  auto noPort = SocketStreamPair::createWithSocketToHost("127.0.0.1", 0);
  EXPECT_FALSE(noPort.writeStream->open());
}

TEST(SocketStreamPair, CloseFromAnotherThreadEndsAWaitingRead) {
  LoopbackServer server({}, /*stall=*/true);
  auto pair = SocketStreamPair::createWithSocketToHost("127.0.0.1", server.port());
  ASSERT_TRUE(pair.readStream->open());
  ASSERT_TRUE(pair.writeStream->open());
  ASSERT_TRUE(writeAll(*pair.writeStream, "GET / HTTP/1.0\r\n\r\n"));
  std::thread closer([&] {
    // Gives the main thread time to be blocked in read() before the close comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pair.readStream->close();
  });
  uint8_t buf[16];
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(-1, pair.readStream->read(buf, sizeof buf));  // the stalled server sends nothing
  closer.join();
  // The close comes after about 0.1 s, so a read ended by it stays far below this limit.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  EXPECT_EQ(ReadStream::Status::Closed, pair.readStream->status());
}

TEST(StreamRunLoop, StopsAndWakesFromOtherThreads) {
  LoopbackServer server({}, /*stall=*/true);
  auto pair = SocketStreamPair::createWithSocketToHost("127.0.0.1", server.port());
  pair.readStream->open();
  pair.readStream->scheduleWithCurrentRunLoop();
  auto& loop = StreamRunLoop::current();
  std::thread stopper([&loop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    loop.stop();
  });
  // The stop comes after about 50 ms, so the limit of 10 is not what ends this run.
  EXPECT_EQ(StreamRunLoop::RunResult::Stopped, loop.runFor(10));
  stopper.join();
  // A stop ends only the run it interrupts; the next one waits out its time again.
  EXPECT_EQ(StreamRunLoop::RunResult::TimedOut, loop.runFor(0.05));
  pair.readStream->close();
}
