#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/BasicAuth.h"
#include "platform/net/SocketStream.h"
#include "server/connection/StreamRequestBuilder.h"
#include "server/connection/StreamWriteQueue.h"
#include "support/LoopbackTcpServer.h"

namespace yarvo {
namespace {

StreamEndpoint endpoint() { return {"192.168.1.20", 9000, "DE", "1.2"}; }

// The bodies of the POSTs in bytes, each cut by its Content-Length.
std::vector<std::string> postBodies(const std::string& bytes) {
  std::vector<std::string> bodies;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t headEnd = bytes.find("\r\n\r\n", at);
    if (headEnd == std::string::npos) break;
    const std::string head = bytes.substr(at, headEnd - at);
    const size_t cl = head.find("Content-Length: ");
    if (cl == std::string::npos) break;
    const size_t length = std::stoul(head.substr(cl + 16));
    bodies.push_back(bytes.substr(headEnd + 4, length));
    at = headEnd + 4 + length;
  }
  return bodies;
}

TEST(StreamRequestBuilderTest, ExactRequestBytes) {
  const std::string body = "[{\"channel\":\"/meta/handshake\",\"t\":\"\xC3\xA9\"}]";
  EXPECT_EQ(StreamRequestBuilder::makeRequest(body, endpoint(), std::nullopt),
            "POST /cometd HTTP/1.1\r\n"
            "Content-Type: text/json\r\n"
            "User-Agent: Yarvo/1.2\r\n"
            "Accept-Language: DE\r\n"
            "Content-Length: 40\r\n"
            "Host: 192.168.1.20:9000\r\n"
            "\r\n" +
                body);
  const auto auth = platform::net::BasicAuth::authorizationValue("Aladdin", "open sesame");
  const std::string withAuth = StreamRequestBuilder::makeRequest("[]", endpoint(), auth);
  EXPECT_NE(withAuth.find("\r\nHost: 192.168.1.20:9000\r\nAuthorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n\r\n[]"),
            std::string::npos);
}

TEST(StreamRequestBuilderTest, OutsideValuesCannotAddFields) {
  StreamEndpoint e = endpoint();
  e.language = "en\r\nX-Injected: 1";
  e.host = "host\r\nEvil: 2";
  const std::string bytes = StreamRequestBuilder::makeRequest("[]", e, std::nullopt);
  EXPECT_EQ(bytes.find("\r\nX-Injected"), std::string::npos);
  EXPECT_EQ(bytes.find("\r\nEvil"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nAccept-Language: enX-Injected: 1\r\n"), std::string::npos);

  e.language.clear();
  EXPECT_EQ(StreamRequestBuilder::makeRequest("[]", e, std::nullopt).find("Accept-Language"), std::string::npos);
  EXPECT_EQ(StreamRequestBuilder::hostField({"::1", 9000, "", ""}), "[::1]:9000");
}

// A sink that takes at most `room` bytes per write, and has no room at all
// while closed.
struct FakeSink {
  bool open = false;
  size_t room = 1 << 20;
  std::string wire;
  StreamWriteQueue::Sink sink() {
    return {[this] { return open; },
            [this](std::string_view b) {
              const size_t n = std::min(room, b.size());
              wire.append(b.substr(0, n));
              return n;
            }};
  }
};

StreamWriteQueue::RequestMaker maker() {
  return [](const std::string& body) { return StreamRequestBuilder::makeRequest(body, endpoint(), std::nullopt); };
}

TEST(StreamWriteQueueTest, MessagesQueuedWithoutSpaceGoOutAsOnePost) {
  FakeSink out;
  StreamWriteQueue queue;
  EXPECT_FALSE(queue.write(Value{{"channel", "/meta/connect"}}, out.sink(), maker()));
  EXPECT_FALSE(queue.write(Value{{"channel", "/meta/subscribe"}}, out.sink(), maker()));
  EXPECT_EQ(queue.requestsWaiting().size(), 2u);
  EXPECT_TRUE(out.wire.empty());

  out.open = true;
  EXPECT_TRUE(queue.write(Value(), out.sink(), maker()));
  EXPECT_TRUE(queue.requestsWaiting().empty());
  EXPECT_EQ(postBodies(out.wire),
            (std::vector<std::string>{"[{\"channel\":\"/meta/connect\"},{\"channel\":\"/meta/subscribe\"}]"}));
}

TEST(StreamWriteQueueTest, ARequestIsWrittenWholeBeforeTheNextStarts) {
  FakeSink out;
  out.open = true;
  out.room = 10;
  StreamWriteQueue queue;
  EXPECT_TRUE(queue.write(Value{{"channel", "/meta/handshake"}}, out.sink(), maker()));
  EXPECT_EQ(out.wire.size(), 10u);
  EXPECT_FALSE(queue.dataWaiting().empty());
  // Queued while the first POST is half written: it must not cut into it.
  EXPECT_FALSE(queue.write(Value{{"channel", "/meta/connect"}}, out.sink(), maker()));
  int rounds = 0;
  while (queue.spaceAvailable(out.sink(), maker()) && rounds < 1000) ++rounds;
  EXPECT_FALSE(queue.spaceAvailable(out.sink(), maker()));  // nothing pending: the caller's turn
  EXPECT_EQ(postBodies(out.wire), (std::vector<std::string>{"[{\"channel\":\"/meta/handshake\"}]",
                                                            "[{\"channel\":\"/meta/connect\"}]"}));
  EXPECT_TRUE(queue.dataWaiting().empty());
  EXPECT_TRUE(queue.requestsWaiting().empty());
}

TEST(StreamWriteQueueTest, QueuedBeforeConnectingThenSentOnTheSocket) {
  test::LoopbackTcpServer peer;
  platform::net::SocketStream socket;
  StreamWriteQueue queue;
  socket.setWriteBufferLimit(64);  // the request does not fit at once
  socket.setEventAction(platform::Action<const platform::net::SocketEvent&>::unbound(
      [&](const platform::net::SocketEvent& e) {
        if (e.kind != platform::net::SocketEventKind::Writable) return;
        if (!queue.spaceAvailable(StreamWriteQueue::Sink::of(socket), maker())) {
          queue.write(Value(), StreamWriteQueue::Sink::of(socket), maker());
        }
      }));
  socket.open(test::LoopbackTcpServer::kHost, peer.port());
  queue.write(Value{{"channel", "/meta/connect"}, {"clientId", "abc"}}, StreamWriteQueue::Sink::of(socket), maker());
  queue.write(Value{{"channel", "/meta/subscribe"}, {"clientId", "abc"}}, StreamWriteQueue::Sink::of(socket), maker());
  const std::string expected =
      "[{\"channel\":\"/meta/connect\",\"clientId\":\"abc\"},{\"channel\":\"/meta/subscribe\",\"clientId\":\"abc\"}]";
  ASSERT_TRUE(platform::runloop::runUntil([&] { return postBodies(peer.received(0)).size() == 1; }, 5));
  EXPECT_EQ(postBodies(peer.received(0)), (std::vector<std::string>{expected}));
  EXPECT_TRUE(queue.dataWaiting().empty());
}

}  // namespace
}  // namespace yarvo
