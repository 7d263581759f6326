#include "server/discovery/WakeOnLan.h"

#include <memory>

#include "server/ModelContext.h"

namespace yarvo {

namespace {

UdpNetwork networkOfContext() {
  const auto* given = ModelContext::instance().parameters().get<WakeOnLan::Settings>();
  return given ? given->network : UdpNetwork();
}

struct State {
  UdpNetwork network = networkOfContext();
  std::unique_ptr<platform::net::UdpSocket> socket;
};

// A part of the model context.
State& state() { return ModelContext::instance().part<State>(); }

}  // namespace

std::optional<ByteBuffer> WakeOnLan::magicPacket(std::string_view macBytes) {
  if (macBytes.size() != 6) return std::nullopt;
  ByteBuffer packet(6, static_cast<char>(0xFF));
  for (int i = 0; i < 16; ++i) packet.append(macBytes);
  return packet;
}

bool WakeOnLan::flagsAllowSending(uint32_t useWOL, bool force) {
  return (useWOL & kEnabled) && (force || !(useWOL & kOnRequestOnly));
}

bool WakeOnLan::shouldSend(uint32_t useWOL, bool force, const std::optional<std::string>& wakeMAC) {
  return flagsAllowSending(useWOL, force) && wakeMAC && MACData(*wakeMAC).has_value();
}

Result<void> WakeOnLan::send(uint32_t useWOL, bool force, const std::optional<std::string>& wakeMAC,
                             uint32_t serverAddress, uint16_t port) {
  if (!flagsAllowSending(useWOL, force)) return Failure{"waking is off for this server"};
  if (!shouldSend(useWOL, force, wakeMAC)) return Failure{"no MAC address to wake"};
  const auto packet = magicPacket(*MACData(*wakeMAC));
  if (!packet) return Failure{"no MAC address to wake"};
  State& s = state();
  if (!s.socket) {
    auto socket = std::make_unique<platform::net::UdpSocket>();
    if (auto opened = s.network.open(*socket, "Wake-on-LAN"); !opened) return Failure{opened.reason()};
    s.socket = std::move(socket);
  }
  auto sendOne = [&](uint32_t address) {
    if (s.socket->sendTo(*packet, address, port) == static_cast<int64_t>(packet->size())) return true;
    s.socket.reset();
    return false;
  };
  for (const auto& interface : s.network.currentInterfaces())
    if (!sendOne(interface.broadcast())) return Failure{"a packet could not be sent"};
  // An unresolved server has address 0, which the system would take as this
  // machine; only a known address gets the direct packet.
  if (serverAddress != 0 && !sendOne(serverAddress)) return Failure{"a packet could not be sent"};
  return Result<void>::success();
}


}  // namespace yarvo
