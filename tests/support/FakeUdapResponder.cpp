#include "support/FakeUdapResponder.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "support/LoopbackInterfaces.h"

namespace yarvo::test {

namespace {

void appendBigEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t readBigEndian(const std::string& data, size_t at, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | (at + i < data.size() ? static_cast<uint8_t>(data[at + i]) : 0);
  return value;
}

void appendField(std::string& out, uint8_t id, const std::string& value) {
  out.push_back(static_cast<char>(id));
  out.push_back(static_cast<char>(value.size()));
  out += value;
}

}  // namespace

FakeUdapResponder::FakeUdapResponder() : FakeUdapResponder(Player{}) {}

FakeUdapResponder::FakeUdapResponder(Player player) : m_player(std::move(player)) {
  m_socket.setReceiveHandler([this](const platform::net::UdpSocket::Datagram& datagram) {
    const std::string& packet = datagram.bytes;
    m_packets.push_back(packet);
    if (!m_answering || packet.size() < 27 || packet[20] != 1) return;
    const auto sequence = static_cast<uint16_t>(readBigEndian(packet, 16, 2));
    const uint32_t method = readBigEndian(packet, 25, 2);
    if (method == 9) {
      m_socket.sendTo(advancedDiscoverAnswer(m_player, sequence), datagram.senderAddress, datagram.senderPort);
    } else if (method == 11 && packet.substr(2, 6) == m_player.macBytes) {
      m_socket.sendTo(getUUIDAnswer(m_player, sequence), datagram.senderAddress, datagram.senderPort);
    }
  });
  std::string why;
  EXPECT_TRUE(m_socket.open(kLoopbackAddress, 0, &why)) << why;
}

bool FakeUdapResponder::waitForPackets(size_t count, double timeoutSeconds) {
  return platform::runloop::runUntil([&] { return m_packets.size() >= count; }, timeoutSeconds);
}

std::string FakeUdapResponder::answerHeader(const std::string& sourceMacBytes, uint16_t sequence, uint16_t methodId) {
  std::string out;
  out.push_back(0);  // destination: not broadcast, MAC, zeros
  out.push_back(1);
  out.append(6, '\0');
  out.push_back(0);  // source: MAC
  out.push_back(1);
  out += sourceMacBytes;
  appendBigEndian(out, sequence, 2);
  appendBigEndian(out, 0xC001, 2);
  out.push_back(0);  // an answer
  appendBigEndian(out, 0x00010001, 4);
  appendBigEndian(out, methodId, 2);
  return out;
}

std::string FakeUdapResponder::advancedDiscoverAnswer(const Player& player, uint16_t sequence) {
  std::string out = answerHeader(player.macBytes, sequence, 9);
  appendField(out, 2, player.name);
  appendField(out, 3, player.type);
  appendField(out, 11, "7");
  appendField(out, 12, player.deviceStatus);
  return out;
}

std::string FakeUdapResponder::getUUIDAnswer(const Player& player, uint16_t sequence) {
  std::string out = answerHeader(player.macBytes, sequence, 11);
  out.push_back(0);
  out.push_back(static_cast<char>(player.uuidBytes.size()));
  out.push_back(0);
  out += player.uuidBytes;
  return out;
}

}  // namespace yarvo::test
