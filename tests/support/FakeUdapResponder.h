#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/UdpSocket.h"
#include "support/UdapPackets.h"

namespace yarvo::test {

// One network player that waits for a server, answering UDAP on loopback:
// an advanced discovery gets its discovery answer, a get-UUID request
// addressed to its MAC gets its UUID; every datagram is recorded (set-data
// packets among them). Main thread; drive the loop for datagrams to arrive.
class FakeUdapResponder {
 public:
  using Player = udap::Player;

  // Binds 127.0.0.1 on a free port.
  FakeUdapResponder();
  explicit FakeUdapResponder(Player player);

  uint16_t port() const { return m_socket.localPort(); }
  void setAnswering(bool on) { m_answering = on; }
  Player& player() { return m_player; }
  const std::vector<std::string>& packets() const { return m_packets; }
  bool waitForPackets(size_t count, double timeoutSeconds = 10.0);

  // The answers (see UdapPackets.h).
  static std::string advancedDiscoverAnswer(const Player& player, uint16_t sequence) {
    return udap::advancedDiscoverAnswer(player, sequence);
  }
  static std::string getUUIDAnswer(const Player& player, uint16_t sequence) {
    return udap::getUUIDAnswer(player, sequence);
  }
  static std::string answerHeader(const std::string& sourceMacBytes, uint16_t sequence, uint16_t methodId) {
    return udap::answerHeader(sourceMacBytes, sequence, methodId);
  }

 private:
  platform::net::UdpSocket m_socket;
  Player m_player;
  bool m_answering = true;
  std::vector<std::string> m_packets;
};

}  // namespace yarvo::test
