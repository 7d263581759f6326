/*
 * Checks the wake-up packet's bytes, the rule that decides whether one goes out, and real sending
 * over loopback UDP. The first two tests are pure calls. The fixture opens a receiving socket and
 * sets up a model context whose wake settings lead to loopback, so that a send ends up in the
 * receiver's list. Datagrams arrive through the run loop, so expectations about them come after
 * running it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/UdpSocket.h"
#include "server/discovery/WakeOnLan.h"
#include "support/LoopbackInterfaces.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using platform::net::UdpSocket;

// The explicit length is needed because the first byte is zero; without it the string would end
// there and be empty.
const std::string kMAC("\x00\x11\x22\x33\x44\x55", 6);

TEST(WakeOnLan, MagicPacketIsSixFFsAndTheMACSixteenTimes) {
  const auto packet = WakeOnLan::magicPacket(kMAC);
  ASSERT_TRUE(packet);
  ASSERT_EQ(packet->size(), 102u);
  EXPECT_EQ(packet->substr(0, 6), std::string(6, '\xFF'));
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(packet->substr(6 + 6 * i, 6), kMAC) << i;
  EXPECT_FALSE(WakeOnLan::magicPacket("short"));
}

TEST(WakeOnLan, FlagsDecideWhetherToSend) {
  const std::optional<std::string> mac = "00:11:22:33:44:55";
  // Bit 0x100 is required, even when forced. Bit 0x10 blocks an unforced send only, so 0x110 goes
  // out just with force. A MAC needs six parts, but a part may have one digit.
  struct Case {
    uint32_t useWOL;
    bool force;
    std::optional<std::string> mac;
    bool send;
  } cases[] = {
      {0x100, false, mac, true},   {0x110, false, mac, false}, {0x110, true, mac, true},
      {0x000, true, mac, false},   {0x010, true, mac, false},  {0x1100, false, mac, true},
      {0x100, false, {}, false},   {0x100, true, "00:11:22", false}, {0x100, true, "0:11:22:33:44:55", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WakeOnLan::shouldSend(c.useWOL, c.force, c.mac), c.send) << std::hex << c.useWOL << " " << c.force;
}

class WakeOnLanSending : public ::testing::Test {
 protected:
  void SetUp() override {
    receiver.setReceiveHandler([this](const UdpSocket::Datagram& d) { received.push_back(d.bytes); });
    // Port 0 lets the system pick a free port, which the tests read back with localPort().
    ASSERT_TRUE(receiver.open(test::kLoopbackAddress, 0));
    WakeOnLan::Settings wake;
    wake.network.bindAddress = test::kLoopbackAddress;
    wake.network.interfaces = [] { return test::loopbackInterfaces(); };
    test::remakeModelContext([&](ModelContext::Options& options) { options.parameters.set(wake); });
  }
  UdpSocket receiver;
  std::vector<std::string> received;
};

TEST_F(WakeOnLanSending, SendsToEverySubnetAndToTheServer) {
  // The loopback entry's "broadcast" is 127.0.0.1, and so is the server.
  ASSERT_TRUE(WakeOnLan::send(0x100, false, "00:11:22:33:44:55", test::kLoopbackAddress, receiver.localPort()));
  ASSERT_TRUE(platform::runloop::runUntil([&] { return received.size() >= 2; }, 2.0));
  EXPECT_EQ(received, std::vector<std::string>(2, *WakeOnLan::magicPacket(kMAC)));

  // An unresolved server (address 0) gets no direct packet; 0 would mean
  // this machine.
  received.clear();
  ASSERT_TRUE(WakeOnLan::send(0x100, false, "00:11:22:33:44:55", 0, receiver.localPort()));
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !received.empty(); }, 2.0));
  // Gives a wrong second packet time to arrive; the wait above ends at the first one.
  platform::runloop::runFor(0.05);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(WakeOnLanSending, AFailedSendStopsAndTheNextCallWorksAgain) {
  EXPECT_FALSE(WakeOnLan::send(0x110, false, "00:11:22:33:44:55", test::kLoopbackAddress, receiver.localPort()));
  EXPECT_FALSE(WakeOnLan::send(0x100, false, "00:11:22:33:44:55", test::kLoopbackAddress, 0));  // refused port
  EXPECT_TRUE(WakeOnLan::send(0x110, true, "00:11:22:33:44:55", test::kLoopbackAddress, receiver.localPort()));
  ASSERT_TRUE(platform::runloop::runUntil([&] { return received.size() >= 2; }, 2.0));
  platform::runloop::runFor(0.05);
  EXPECT_EQ(received.size(), 2u);  // only the forced call's two packets
}

}  // namespace
}  // namespace yarvo
