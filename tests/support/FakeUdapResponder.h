#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/UdpSocket.h"

namespace yarvo::test {

// One network player that waits for a server, answering UDAP on loopback:
// an advanced discovery gets its discovery answer, a get-UUID request
// addressed to its MAC gets its UUID; every datagram is recorded (set-data
// packets among them). Main thread; drive the loop for datagrams to arrive.
class FakeUdapResponder {
 public:
  struct Player {
    std::string macBytes = std::string("\x00\x04\x20\x1a\x2b\x3c", 6);
    std::string name = "Den";
    std::string type = "baby";
    std::string deviceStatus = "wait_slimserver";
    std::string uuidBytes = std::string(16, '\x5a');
  };

  // Binds 127.0.0.1 on a free port.
  FakeUdapResponder();
  explicit FakeUdapResponder(Player player);

  uint16_t port() const { return m_socket.localPort(); }
  void setAnswering(bool on) { m_answering = on; }
  Player& player() { return m_player; }
  const std::vector<std::string>& packets() const { return m_packets; }
  bool waitForPackets(size_t count, double timeoutSeconds = 10.0);

  // Answer packets of a player, with the request's sequence number. The
  // UUID answer carries, after the method id, a byte, the UUID's length, a
  // byte, and the UUID.
  static std::string advancedDiscoverAnswer(const Player& player, uint16_t sequence);
  static std::string getUUIDAnswer(const Player& player, uint16_t sequence);
  // An answer header of the given method, without method data.
  static std::string answerHeader(const std::string& sourceMacBytes, uint16_t sequence, uint16_t methodId);

 private:
  platform::net::UdpSocket m_socket;
  Player m_player;
  bool m_answering = true;
  std::vector<std::string> m_packets;
};

}  // namespace yarvo::test
