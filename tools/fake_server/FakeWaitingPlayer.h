#pragma once

#include <functional>
#include <string>

#include "platform/net/UdpSocket.h"
#include "support/UdapPackets.h"

namespace yarvo::tools {

// A network player of the fake servers that waits for a server: it
// answers UDAP discoveries on the players' port while it waits and, told
// by a set-data request which server to use, hands that server's address
// on. Main thread.
class FakeWaitingPlayer {
 public:
  using Connect = std::function<void(const std::string& address)>;
  static constexpr uint16_t kPort = 17784;

  FakeWaitingPlayer(test::udap::Player player, Connect connect);
  // Listens on every local address; false (with why) when the port is
  // taken, for one.
  bool open(std::string* why);
  // Answers discoveries no more: it has a server.
  void setConnected() { m_waiting = false; }

 private:
  platform::net::UdpSocket m_socket;
  test::udap::Player m_player;
  Connect m_connect;
  bool m_waiting = true;
};

}  // namespace yarvo::tools
