#include "server/discovery/YVUDAP.h"

#include <array>
#include <memory>

#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/net/Ipv4Address.h"
#include "server/MacAddressText.h"
#include "server/ModelContext.h"
#include "server/discovery/UdapPlayerRegistry.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

namespace {

constexpr size_t kHeaderLength = 27;  // to the end of the method id
constexpr uint32_t kUdapType = 0xC001;
constexpr uint32_t kUapClass = 0x00010001;
constexpr uint32_t kMethodSetData = 6;
constexpr uint32_t kMethodAdvancedDiscover = 9;
constexpr uint32_t kMethodGetUUID = 11;
constexpr const char* kDiscoveryOperation = "callDiscovery";
constexpr const char* kAllZeroUUID = "00000000000000000000000000000000";

// Method names by id; empty where the id has none.
constexpr std::array<const char*, 12> kMethodNames = {
    "", "discover", "get_ip", "set_ip", "reset", "get_data", "set_data", "error", "credentials_error",
    "adv_discover", "", "get_uuid"};

// Discovery field names by id; empty where the id has none.
constexpr std::array<const char*, 14> kFieldNames = {
    "", "", "name", "type", "use_dhcp", "ip_addr", "subnet_mask", "gateway_addr", "", "firmware_rev",
    "hardware_rev", "device_id", "device_status", "uuid"};

struct Parameter {
  const char* name;
  uint16_t offset;
  uint16_t length;
};

// The player's configuration block, as get_data reports it.
constexpr std::array<Parameter, 22> kParameters = {{
    {"lan_ip_mode", 4, 1},          {"lan_network_address", 5, 4}, {"lan_subnet_mask", 9, 4},
    {"lan_gateway", 13, 4},         {"hostname", 17, 33},          {"bridging", 50, 1},
    {"interface", 52, 1},           {"primary_dns", 59, 4},        {"secondary_dns", 67, 4},
    {"server_address", 71, 4},      {"slimserver_address", 79, 4}, {"wireless_mode", 173, 1},
    {"SSID", 183, 33},              {"channel", 216, 1},           {"region_id", 218, 1},
    {"keylen", 220, 1},             {"wep_key", 222, 13},          {"wepon", 274, 1},
    {"wpa_cipher", 275, 1},         {"wpa_mode", 276, 1},          {"wpa_enabled", 277, 1},
    {"wpa_psk", 278, 64},
}};

// Set-data only ever points a player at a server; it never touches the
// player's network, wireless or key settings.
bool isSettableParameter(const std::string& name) { return name == "server_address" || name == "slimserver_address"; }

const Parameter* parameterNamed(const std::string& name) {
  for (const auto& parameter : kParameters)
    if (name == parameter.name) return &parameter;
  return nullptr;
}

// Players that ask for a server, by the "type" they report.
bool isWaitingPlayerType(const std::string& type) { return type == "squeezebox" || type == "fab4" || type == "baby"; }

// The context's parameter of the type, else the fallback.
template <class P>
P givenOr(P fallback) {
  const P* given = ModelContext::instance().parameters().get<P>();
  return given ? *given : std::move(fallback);
}

// A part of the model context: the settings, the sequence number of the
// last discovery and the singleton.
struct UdapState {
  UdapSettings settings = givenOr(UdapSettings());
  uint16_t sequence = 0;
  std::unique_ptr<YVUDAP> shared;
};

UdapState& udapState() { return ModelContext::instance().part<UdapState>(); }
UdapSettings& settings() { return udapState().settings; }

// Stores the address of the given form under key: 0 raw hex (where allowed),
// 1 MAC text, 2 dotted IPv4; any other form is logged with the field's value.
void addressField(Value& dict, const char* key, uint32_t form, uint32_t fieldValue, std::string_view packet,
                  size_t at, bool rawAllowed) {
  if (form == 0 && rawAllowed) {
    dict[key] = unpackHexStringFromPosition(packet, at, 6);
  } else if (form == 1) {
    if (auto mac = stringWithMACData(packet, at)) dict[key] = *mac;
  } else if (form == 2) {
    if (auto ip = stringWithIPData(packet, at)) dict[key] = *ip;
  } else {
    platform::logLine(platform::formatText("UDAP Error: unknown address type: %u", fieldValue));
  }
}

void parseFieldList(Value& dict, std::string_view packet, size_t at) {
  Value ucp = Value::object();
  while (at + 2 <= packet.size()) {
    const uint32_t id = static_cast<uint8_t>(packet[at]);
    const size_t length = static_cast<uint8_t>(packet[at + 1]);
    const auto value = unpackStringFromPosition(packet, at + 2, length);
    at += 2 + length;
    if (id < kFieldNames.size() && *kFieldNames[id] && value) ucp[kFieldNames[id]] = *value;
  }
  dict["ucp"] = std::move(ucp);
}

void parseUUID(Value& dict, std::string_view packet, size_t at) {
  const size_t length = unpackNumberFromPosition(packet, at + 1, 1);
  dict["uuid"] = platform::toUpperAscii(unpackHexStringFromPosition(packet, at + 3, length));
}

void parseDataList(Value& dict, std::string_view packet, size_t at) {
  Value data = Value::object();
  const uint32_t count = unpackNumberFromPosition(packet, at, 2);
  at += 2;
  for (uint32_t i = 0; i < count && at + 4 <= packet.size(); ++i) {
    const uint32_t offset = unpackNumberFromPosition(packet, at, 2);
    const uint32_t length = unpackNumberFromPosition(packet, at + 2, 2);
    at += 4;
    if (at + length > packet.size()) break;
    for (const auto& parameter : kParameters) {
      // Stored as hex text: the values are binary, and a dictionary holds texts.
      if (parameter.offset == offset && parameter.length == length)
        data[parameter.name] = unpackHexStringFromPosition(packet, at, length);
    }
    at += length;
  }
  dict["data"] = std::move(data);
}

}  // namespace

YVUDAP& YVUDAP::sharedUDAP() {
  // Lives as long as the model context.
  auto& shared = udapState().shared;
  if (!shared) shared.reset(new YVUDAP());
  return *shared;
}

YVUDAP::YVUDAP() {
  m_socket.setReceiveHandler([this](const platform::net::UdpSocket::Datagram& datagram) { handleDatagram(datagram); });
  createSocket();
}

void YVUDAP::setPlayerRegistry(std::shared_ptr<UdapPlayerRegistry> registry) { m_registry = std::move(registry); }

void YVUDAP::createSocket() {
  closeSocket();
  // A failure is logged; the next discovery tries again.
  (void)settings().network.open(m_socket, "UDAP");
}

void YVUDAP::closeSocket() { m_socket.close(); }

void YVUDAP::callDiscoveryIfSuspended() {
  if (platform::Scheduler::main().isPending(this, kDiscoveryOperation)) return;
  createSocket();
  callDiscovery();
}

void YVUDAP::suspendUDAP() {
  platform::Scheduler::main().cancelPrevious(this, kDiscoveryOperation);
  closeSocket();
}

void YVUDAP::callDiscovery() {
  const uint16_t sequence = ++udapState().sequence;
  if (const auto packet = createAdvancedDiscover(std::nullopt, sequence)) sendPacket(*packet);
  if (m_registry) m_registry->cleanupPlayers();
  platform::Scheduler::main().performAfterCancellingPrevious(this, kDiscoveryOperation, kDiscoveryInterval,
                                                             [this] { callDiscovery(); });
}

void YVUDAP::sendPacket(const ByteBuffer& packet) {
  if (!m_socket.isOpen()) createSocket();
  if (!m_socket.isOpen()) return;
  for (const auto& interface : settings().network.currentInterfaces())
    m_socket.sendTo(packet, interface.broadcast(), settings().port);
}

uint16_t YVUDAP::sequenceNumber() { return udapState().sequence; }

std::optional<ByteBuffer> YVUDAP::createUdap(const std::optional<std::string>& destinationMAC, uint16_t sequence,
                                             std::string_view data) {
  ByteBuffer destination(6, '\0');
  if (destinationMAC) {
    const auto bytes = MACData(*destinationMAC);
    if (!bytes) return std::nullopt;
    destination = *bytes;
  }
  ByteBuffer source = MACData(YVAppState::MAC()).value_or(ByteBuffer(6, '\0'));
  ByteBuffer packet;
  packet.reserve(kHeaderLength + data.size());
  appendPackedNumber(packet, destinationMAC ? 0 : 1, 1);
  appendPackedNumber(packet, 1, 1);  // address type: MAC
  packet += destination;
  appendPackedNumber(packet, 0, 1);
  appendPackedNumber(packet, 1, 1);
  packet += source;
  appendPackedNumber(packet, sequence, 2);
  appendPackedNumber(packet, kUdapType, 2);
  appendPackedNumber(packet, 1, 1);  // a request
  appendPackedNumber(packet, kUapClass, 4);
  packet.append(data);
  return packet;
}

std::optional<ByteBuffer> YVUDAP::createGetUUID(const std::optional<std::string>& destinationMAC, uint16_t sequence) {
  return createUdap(destinationMAC, sequence, packNumber(kMethodGetUUID, 2));
}

std::optional<ByteBuffer> YVUDAP::createAdvancedDiscover(const std::optional<std::string>& destinationMAC,
                                                         uint16_t sequence) {
  return createUdap(destinationMAC, sequence, packNumber(kMethodAdvancedDiscover, 2));
}

std::optional<ByteBuffer> YVUDAP::createSetData(const std::string& destinationMAC, uint16_t sequence,
                                                const SetDataParams& params) {
  if (params.empty()) return std::nullopt;
  ByteBuffer data = packNumber(kMethodSetData, 2);
  data.append(32, '\0');
  appendPackedNumber(data, static_cast<uint32_t>(params.size()), 2);
  for (const auto& [name, value] : params) {
    const Parameter* parameter = isSettableParameter(name) ? parameterNamed(name) : nullptr;
    if (!parameter) return std::nullopt;
    appendPackedNumber(data, parameter->offset, 2);
    appendPackedNumber(data, parameter->length, 2);
    ByteBuffer field(parameter->length, '\0');
    if (!value.empty() && value.size() <= field.size()) field.replace(0, value.size(), value);
    data += field;
  }
  return createUdap(destinationMAC, sequence, data);
}

Value YVUDAP::parseUdap(std::string_view packet) {
  Value dict = Value::object();
  const uint32_t destinationType = unpackNumberFromPosition(packet, 0, 2);
  dict["destType"] = destinationType;
  // The destination's form is the low byte; the high byte is its broadcast flag.
  addressField(dict, "dest", destinationType & 0xFF, destinationType, packet, 2, true);
  const uint32_t sourceType = unpackNumberFromPosition(packet, 8, 2);
  dict["sourceType"] = sourceType;
  // The whole two-byte value picks the source's form.
  addressField(dict, "source", sourceType, sourceType, packet, 10, false);
  dict["seqno"] = unpackNumberFromPosition(packet, 16, 2);
  dict["udapType"] = unpackNumberFromPosition(packet, 18, 2);
  const uint32_t flag = unpackNumberFromPosition(packet, 20, 1);
  dict["udapFlag"] = flag;
  dict["uapClass"] = platform::formatText("%08x", unpackNumberFromPosition(packet, 21, 4));
  const uint32_t methodId = unpackNumberFromPosition(packet, 25, 2);
  dict["uapMethodId"] = methodId;
  const std::string method = methodId < kMethodNames.size() ? kMethodNames[methodId] : "";
  if (!method.empty()) dict["uapMethod"] = method;
  dict["offset"] = kHeaderLength;
  if (flag != 0) return dict;  // a request, such as our own broadcast

  if (method == "discover" || method == "get_ip" || method == "adv_discover") {
    parseFieldList(dict, packet, kHeaderLength);
  } else if (method == "get_data") {
    parseDataList(dict, packet, kHeaderLength);
  } else if (method == "get_uuid") {
    parseUUID(dict, packet, kHeaderLength);
  } else {
    return dict;
  }
  dict.erase("offset");
  return dict;
}

ByteBuffer YVUDAP::parseIP(std::string_view dotted) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = dotted.find('.', start);
    parts.push_back(dotted.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() != 4) return ByteBuffer(4, '\0');
  ByteBuffer out;
  for (const auto part : parts) appendPackedNumber(out, static_cast<uint32_t>(leadingInt32(part)), 1);
  return out;
}

void YVUDAP::handleDatagram(const platform::net::UdpSocket::Datagram& datagram) {
  const Value answer = parseUdap(datagram.bytes);
  if (intForKey(answer, "udapFlag") != 0 || !m_registry) return;
  const auto method = stringForKey(answer, "uapMethod");
  const auto source = stringForKey(answer, "source");
  if (!method || !source || intForKey(answer, "sourceType") != 1) return;
  const auto playerId = canonicalMACText(*source);
  if (!playerId) return;

  if (*method == "adv_discover") {
    const Value* ucp = dictionaryForKey(answer, "ucp");
    if (!ucp || stringForKey(*ucp, "device_status").value_or("") != "wait_slimserver") return;
    if (!isWaitingPlayerType(stringForKey(*ucp, "type").value_or(""))) return;
    m_registry->waitingPlayerAnswered(*playerId, answer);
    if (!m_registry->playerHasUUID(*playerId)) {
      if (const auto request = createGetUUID(*playerId, 1)) sendPacket(*request);
    }
  } else if (*method == "get_uuid") {
    const std::string uuid = stringForKey(answer, "uuid").value_or("");
    m_registry->setPlayerUUID(*playerId,
                              uuid.empty() || uuid == kAllZeroUUID ? std::nullopt : std::optional<std::string>(uuid));
  }
}

}  // namespace yarvo
