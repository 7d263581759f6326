#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/net/SocketStream.h"
#include "server/connection/StreamMessageDecoder.h"
#include "support/LoopbackTcpServer.h"

namespace yarvo {
namespace {

using platform::net::SocketEvent;
using platform::net::SocketEventKind;

std::string chunk(const std::string& data) {
  char size[32];
  std::snprintf(size, sizeof size, "%zx", data.size());
  return size + std::string("\r\n") + data + "\r\n";
}

// The decoder reading a real socket on every Readable event.
struct Reader {
  platform::net::SocketStream socket;
  StreamMessageDecoder decoder;
  std::vector<int> ids;
  int ended = 0;

  explicit Reader(uint16_t port) {
    decoder.setHandlers({nullptr, [this](Value& m) { ids.push_back(static_cast<int>(intForKey(m, "id"))); }});
    socket.setEventAction(platform::Action<const SocketEvent&>::unbound([this](const SocketEvent& e) {
      if (e.kind == SocketEventKind::Readable) decoder.readAvailable(socket);
      if (e.kind == SocketEventKind::Ended) {
        decoder.readAvailable(socket);
        decoder.finish();
        ++ended;
      }
    }));
    socket.open(test::LoopbackTcpServer::kHost, port);
  }
};

std::string messageOfSize(int id, size_t total) {
  const std::string head = "{\"channel\":\"/x/slim/request\",\"id\":" + std::to_string(id) + ",\"p\":\"";
  return head + std::string(total - head.size() - 2, 'x') + "\"}";
}

TEST(StreamReadLoopTest, AMessageEndingOnASliceBoundaryIsNotHeldBack) {
  test::LoopbackTcpServer peer;
  Reader reader(peer.port());
  ASSERT_TRUE(peer.waitForConnections(1));
  const std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  // Head and chunk fill exactly two slices; nothing follows.
  const size_t total = 2 * StreamMessageDecoder::kSliceSize;
  const size_t frame = head.size() + 5 + 2;  // "1fxx\r\n" is 6 bytes: size line of 4 hex digits and CRLF
  const std::string bytes = head + chunk(messageOfSize(1, total - frame - 1));
  ASSERT_EQ(bytes.size(), total);
  peer.send(0, bytes);
  EXPECT_TRUE(platform::runloop::runUntil([&] { return reader.ids.size() == 1; }, 5));
  EXPECT_EQ(reader.ids, (std::vector<int>{1}));
}

TEST(StreamReadLoopTest, ManySlicesInOneBurstAndTheEndOfTheConnection) {
  test::LoopbackTcpServer peer;
  Reader reader(peer.port());
  ASSERT_TRUE(peer.waitForConnections(1));
  std::string bytes = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (int i = 1; i <= 30; ++i) bytes += chunk(messageOfSize(i, 1000 + 97 * i));
  peer.send(0, bytes);
  peer.send(0, "HTTP/1.0 200 OK\r\n\r\n{\"channel\":\"/x\",\"id\":31");
  peer.send(0, "}");
  peer.close(0);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return reader.ended == 1; }, 5));
  ASSERT_EQ(reader.ids.size(), 31u);
  for (int i = 0; i < 31; ++i) EXPECT_EQ(reader.ids[static_cast<size_t>(i)], i + 1);
}

}  // namespace
}  // namespace yarvo
