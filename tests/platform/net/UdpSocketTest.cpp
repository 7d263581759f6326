/*
 * Exercises UdpSocket over the loopback interface with real datagrams. Sockets are opened on port
 * 0, which lets the system pick a free port, and the tests read that port back with localPort() to
 * address the receiver. Delivery depends on the run loop, so a test sends first, then runs the
 * loop until a handler has recorded what came in or the time limit passes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/UdpSocket.h"
#include "support/LoopbackInterfaces.h"

namespace yarvo::platform::net {
namespace {

using test::kLoopbackAddress;

// The handler captures this, so a Receiver must stay where it was built and must not be copied or
// moved. The handler is set before open(), so a bound socket is never without one.
struct Receiver {
  UdpSocket socket;
  std::vector<UdpSocket::Datagram> received;
  Receiver() {
    socket.setReceiveHandler([this](const UdpSocket::Datagram& d) { received.push_back(d); });
    EXPECT_TRUE(socket.open(kLoopbackAddress, 0));
  }
  bool waitFor(size_t count) {
    return runloop::runUntil([&] { return received.size() >= count; }, 2.0);
  }
};

TEST(UdpSocket, DeliversDatagramWithSenderAddressAndPort) {
  Receiver receiver;
  UdpSocket sender;
  ASSERT_TRUE(sender.open(kLoopbackAddress, 0));
  // The explicit length keeps the embedded zero byte; built from the literal alone, the string
  // would end after "a".
  const std::string payload("a\0b\xff", 4);  // binary bytes survive
  EXPECT_EQ(sender.sendTo(payload, kLoopbackAddress, receiver.socket.localPort()), 4);
  ASSERT_TRUE(receiver.waitFor(1));
  EXPECT_EQ(receiver.received[0].bytes, payload);
  EXPECT_EQ(receiver.received[0].senderAddress, kLoopbackAddress);
  EXPECT_EQ(receiver.received[0].senderPort, sender.localPort());
}

TEST(UdpSocket, SendFailsWhenClosedOrRefusedAndSocketStaysUsable) {
  UdpSocket socket;
  EXPECT_FALSE(socket.isOpen());
  EXPECT_EQ(socket.localPort(), 0);
  EXPECT_EQ(socket.sendTo("x", kLoopbackAddress, 9), -1);
  ASSERT_TRUE(socket.open(kLoopbackAddress, 0));
  EXPECT_NE(socket.localPort(), 0);
  EXPECT_EQ(socket.sendTo("x", kLoopbackAddress, 0), -1);  // port 0 is refused by the system
  Receiver receiver;
  EXPECT_EQ(socket.sendTo("y", kLoopbackAddress, receiver.socket.localPort()), 1);
  EXPECT_TRUE(receiver.waitFor(1));
  socket.close();
  EXPECT_FALSE(socket.isOpen());
  EXPECT_EQ(socket.sendTo("z", kLoopbackAddress, receiver.socket.localPort()), -1);
}

TEST(UdpSocket, TwoSocketsShareAFixedPort) {
  // first stays open during the test, so its port is still taken when second asks for the same
  // number.
  Receiver first;
  UdpSocket second;
  std::string why;
  EXPECT_TRUE(second.open(kLoopbackAddress, first.socket.localPort(), &why)) << why;
}

TEST(UdpSocket, HandlerMayCloseOrDestroyTheSocket) {
  UdpSocket sender;
  ASSERT_TRUE(sender.open(kLoopbackAddress, 0));

  auto closing = std::make_unique<UdpSocket>();
  int closingCalls = 0;
  closing->setReceiveHandler([&](const UdpSocket::Datagram&) {
    ++closingCalls;
    closing->close();
  });
  ASSERT_TRUE(closing->open(kLoopbackAddress, 0));
  const uint16_t closingPort = closing->localPort();

  auto destroyed = std::make_unique<UdpSocket>();
  int destroyedCalls = 0;
  destroyed->setReceiveHandler([&](const UdpSocket::Datagram&) {
    // The count goes up before reset(), because reset() ends the very socket that is running this
    // handler.
    ++destroyedCalls;
    destroyed.reset();
  });
  ASSERT_TRUE(destroyed->open(kLoopbackAddress, 0));
  // Both ports are noted before any traffic, since destroyed is null once its handler has run.
  const uint16_t destroyedPort = destroyed->localPort();

  // Two datagrams each: the second must not reach a closed or gone socket.
  for (int i = 0; i < 2; ++i) {
    sender.sendTo("x", kLoopbackAddress, closingPort);
    sender.sendTo("x", kLoopbackAddress, destroyedPort);
  }
  EXPECT_TRUE(runloop::runUntil([&] { return closingCalls >= 1 && destroyedCalls >= 1; }, 2.0));
  // The extra time gives a second datagram the chance to arrive, so a count of 1 means it was
  // dropped and not merely late.
  runloop::runFor(0.05);
  EXPECT_EQ(closingCalls, 1);
  EXPECT_EQ(destroyedCalls, 1);
  EXPECT_FALSE(closing->isOpen());
  EXPECT_EQ(destroyed, nullptr);
}

}  // namespace
}  // namespace yarvo::platform::net
