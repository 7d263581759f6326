/*
 * Answers UDAP requests from the socket's receive handler, which stores each datagram, parses it
 * and replies to the address and port it came from; waitForPackets drives the run loop so that
 * this handler can run.
 */
#include "support/FakeUdapResponder.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "support/LoopbackInterfaces.h"

namespace yarvo::test {

FakeUdapResponder::FakeUdapResponder() : FakeUdapResponder(Player{}) {}

FakeUdapResponder::FakeUdapResponder(Player player) : m_player(std::move(player)) {
  m_socket.setReceiveHandler([this](const platform::net::UdpSocket::Datagram& datagram) {
    const std::string& packet = datagram.bytes;
    // Stored before any check, so malformed, unanswered and set-data packets count towards
    // waitForPackets too.
    m_packets.push_back(packet);
    const auto request = udap::parseRequest(packet);
    if (!m_answering || !request) return;
    if (request->method == udap::kAdvancedDiscover) {
      m_socket.sendTo(advancedDiscoverAnswer(m_player, request->sequence), datagram.senderAddress,
                      datagram.senderPort);
    } else if (request->method == udap::kGetUUID && request->destinationMacBytes == m_player.macBytes) {
      m_socket.sendTo(getUUIDAnswer(m_player, request->sequence), datagram.senderAddress, datagram.senderPort);
    }
  });
  std::string why;
  // A failed open is recorded as a non-fatal test failure; construction goes on.
  EXPECT_TRUE(m_socket.open(kLoopbackAddress, 0, &why)) << why;
}

bool FakeUdapResponder::waitForPackets(size_t count, double timeoutSeconds) {
  return platform::runloop::runUntil([&] { return m_packets.size() >= count; }, timeoutSeconds);
}

}  // namespace yarvo::test
