#include "server/discovery/YVServerDiscoverer.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/net/Ipv4Address.h"
#include "server/ModelContext.h"
#include "server/discovery/ServerDiscoveryDelegate.h"

namespace yarvo {

namespace net = platform::net;

namespace {

constexpr double kConnectedInterval = 29.0;
constexpr double kLongestSearchInterval = 6.0;
constexpr const char* kPassOperation = "call";

// A part of the model context: both survive cancel and wake, and a new
// discoverer.
struct DiscoveryState {
  double interval = 1.0;
  std::optional<net::Ipv4InterfaceAddress> subnet;
};

DiscoveryState& discovery() { return ModelContext::instance().part<DiscoveryState>(); }

// The host of a URL text: after the scheme, without user information, port,
// path, query or fragment. Empty when there is none.
std::string hostOfURLText(std::string_view url) {
  if (const size_t scheme = url.find("://"); scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
  url = url.substr(0, url.find_first_of("/?#"));
  if (const size_t at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
  if (!url.empty() && url.front() == '[') return std::string(url.substr(0, url.find(']') + 1));
  return std::string(url.substr(0, url.find(':')));
}

bool endsWithLocal(const std::string& host) {
  static constexpr std::string_view kSuffix = ".local";
  const std::string lower = platform::toLowerAscii(host);
  return lower.size() >= kSuffix.size() && lower.compare(lower.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

std::optional<uint16_t> decimalPort(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  if (value < 1 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

}  // namespace

YVServerDiscoverer::YVServerDiscoverer(std::shared_ptr<ServerDiscoveryDelegate> delegate,
                                       ServerDiscovererSettings settings)
    : m_delegate(std::move(delegate)), m_settings(std::move(settings)) {
  m_socket.setReceiveHandler([this](const net::UdpSocket::Datagram& datagram) { handleDatagram(datagram); });
  createSocket();
  call();
}

YVServerDiscoverer::~YVServerDiscoverer() {
  platform::Scheduler::main().cancelAll(this);
  closeSocket();
}

std::string YVServerDiscoverer::discoveryRequest() {
  // "e", then the tags asked for, each with a zero length: "lPAD" (a
  // lower-case L), "NAME" and "JSON", then two zero bytes.
  static const std::string kRequest("elPAD\0NAME\0JSON\0\0\0", 18);
  return kRequest;
}

void YVServerDiscoverer::createSocket() {
  closeSocket();
  // A failure is logged; the pass's sends then fail and it goes on.
  (void)m_settings.network.open(m_socket, "Server discovery");
}

void YVServerDiscoverer::closeSocket() { m_socket.close(); }

void YVServerDiscoverer::call() {
  if (!m_socket.isOpen()) createSocket();
  if (m_delegate) m_delegate->wakeServers();
  if (m_socket.isOpen()) {
    const std::string request = discoveryRequest();
    for (const auto& interface : m_settings.network.currentInterfaces()) {
      const uint32_t destination = interface.broadcast();
      const int64_t sent = m_socket.sendTo(request, destination, m_settings.port);
      if (sent == static_cast<int64_t>(request.size()) && (destination & 0xFF) == 0xFF && destination != 0xFFFFFFFFu)
        discovery().subnet = interface;
    }
  }
  const bool connected = m_delegate && m_delegate->currentServerConnected();
  double& interval = discovery().interval;
  interval = connected ? kConnectedInterval : std::min(interval + 1.0, kLongestSearchInterval);
  platform::Scheduler::main().performAfterCancellingPrevious(this, kPassOperation, interval, [this] { call(); });
}

void YVServerDiscoverer::callIfSuspended() {
  platform::Scheduler::main().cancelPrevious(this, kPassOperation);
  createSocket();
  call();
}

void YVServerDiscoverer::cancel() {
  platform::Scheduler::main().cancelPrevious(this, kPassOperation);
  closeSocket();
}

std::optional<YVServerDiscoverer::Reply> YVServerDiscoverer::parseReply(std::string_view datagram) {
  // "E", tag (4), n, name (n), tag (4), m, port text (m).
  if (datagram.size() < 6 || datagram[0] != 'E') return std::nullopt;
  const size_t nameLength = static_cast<uint8_t>(datagram[5]);
  const size_t portLengthAt = 6 + nameLength + 4;
  if (datagram.size() < portLengthAt + 1) return std::nullopt;
  const size_t portLength = static_cast<uint8_t>(datagram[portLengthAt]);
  if (datagram.size() < portLengthAt + 1 + portLength) return std::nullopt;
  const std::string_view name = datagram.substr(6, nameLength);
  if (!platform::isValidUtf8(name)) return std::nullopt;
  const auto port = decimalPort(datagram.substr(portLengthAt + 1, portLength));
  if (!port) return std::nullopt;
  Reply reply;
  if (!name.empty()) reply.name = std::string(name);
  reply.port = *port;
  return reply;
}

void YVServerDiscoverer::handleDatagram(const net::UdpSocket::Datagram& datagram) {
  const auto reply = parseReply(datagram.bytes);
  if (!reply || datagram.senderAddress == 0) return;
  const std::string url = "http://" + net::ipv4Text(datagram.senderAddress) + ":" + std::to_string(reply->port);
  if (m_delegate) m_delegate->serverAnswered(url, reply->name);
}

bool YVServerDiscoverer::isOnSubnet(const std::string& urlText) { return isOnSubnetOf(urlText, discovery().subnet); }

bool YVServerDiscoverer::isOnSubnetOf(const std::string& urlText,
                                      const std::optional<net::Ipv4InterfaceAddress>& subnet) {
  if (!subnet) return false;
  const std::string host = hostOfURLText(urlText);
  if (endsWithLocal(host)) return true;
  const auto address = net::parseIPv4(host);
  if (!address) return false;
  return (*address & subnet->netmask) == subnet->network();
}

std::optional<net::Ipv4InterfaceAddress> YVServerDiscoverer::localSubnet() { return discovery().subnet; }

std::optional<std::string> YVServerDiscoverer::localIPAddress() {
  const auto address = net::primaryIPv4Address();
  if (!address) {
    platform::logLine("resolv: no IPv4 address on a primary interface");
    return std::nullopt;
  }
  return net::ipv4Text(*address);
}

double YVServerDiscoverer::passInterval() { return discovery().interval; }

}  // namespace yarvo
