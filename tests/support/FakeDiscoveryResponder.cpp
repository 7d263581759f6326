/*
 * Answers discovery datagrams on a loopback UDP socket from inside the receive handler, which
 * stores the datagram before it replies, so requests() already holds a request when its answer
 * leaves.
 */
#include "support/FakeDiscoveryResponder.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "support/LoopbackInterfaces.h"

namespace yarvo::test {

FakeDiscoveryResponder::FakeDiscoveryResponder() : m_reply(replyBytes("Test Server", "9000")) {
  m_socket.setReceiveHandler([this](const platform::net::UdpSocket::Datagram& datagram) {
    m_requests.push_back({datagram.bytes, datagram.senderAddress, datagram.senderPort,
                          platform::Scheduler::main().now()});
    if (!m_reply.empty()) m_socket.sendTo(m_reply, datagram.senderAddress, datagram.senderPort);
  });
  // Port 0 takes any free port; a failed open is reported as a test failure, but construction
  // still completes.
  std::string why;
  EXPECT_TRUE(m_socket.open(kLoopbackAddress, 0, &why)) << why;
}

bool FakeDiscoveryResponder::waitForRequests(size_t count, double timeoutSeconds) {
  return platform::runloop::runUntil([&] { return m_requests.size() >= count; }, timeoutSeconds);
}

std::string FakeDiscoveryResponder::replyBytes(std::string_view name, std::string_view portText) {
  std::string out = "E";
  out += "NAME";
  // The length is one byte, so a text must stay within 255 bytes; "Test Server" gives 11.
  out.push_back(static_cast<char>(name.size()));
  out += name;
  out += "JSON";
  out.push_back(static_cast<char>(portText.size()));
  out += portText;
  return out;
}

}  // namespace yarvo::test
