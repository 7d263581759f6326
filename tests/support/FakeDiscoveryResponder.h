#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/UdpSocket.h"

namespace yarvo::test {

// A music server's discovery responder on loopback: records every datagram
// that reaches its port and answers each with the scripted reply. Main
// thread; drive the loop (runUntil) for datagrams to arrive.
class FakeDiscoveryResponder {
 public:
  struct Request {
    std::string bytes;
    uint32_t senderAddress = 0;
    uint16_t senderPort = 0;
    double receivedAt = 0;  // scheduler clock (virtual in virtual-clock tests)
  };

  // Binds 127.0.0.1 on a free port; replies with replyBytes("Test Server", "9000").
  FakeDiscoveryResponder();

  uint16_t port() const { return m_socket.localPort(); }
  // The datagram answered to every request; empty: no answer.
  void setReply(std::string bytes) { m_reply = std::move(bytes); }
  const std::vector<Request>& requests() const { return m_requests; }
  // Runs the loop until count requests have arrived or the time is up.
  bool waitForRequests(size_t count, double timeoutSeconds = 2.0);

  // A well-formed reply: "E", "NAME", the name's length and bytes, "JSON",
  // the port text's length and bytes.
  static std::string replyBytes(std::string_view name, std::string_view portText);

 private:
  platform::net::UdpSocket m_socket;
  std::string m_reply;
  std::vector<Request> m_requests;
};

}  // namespace yarvo::test
