/*
 * Keeps one control connection to a player server and turns its byte stream into messages for
 * subscribers. The connect calls settle on an address, _connectToAddr points the weak m_server at
 * it and opens the stream, and the hello goes out once the stream is open. Incoming bytes pass
 * through readData, processData, messageForFrame and dispatch, while outgoing dictionaries pass
 * through send and frameFor. The stream state decides whether sending is allowed, m_cancel whether
 * a lost connection is retried, and m_packetSize whether a frame is half read. Handlers run inside
 * the read loop and may close the connection or destroy the client, so the code after them checks
 * for that.
 */
#include "player/dormant/YVPlayerProto.h"

#include <algorithm>
#include <chrono>

#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/net/Ipv4Address.h"
#include "platform/net/SocketStream.h"
#include "player/PacketUtilities.h"
#include "player/dormant/YVPlayerProtoCodec.h"
#include "server/config/CloudServiceSettings.h"
#include "server/discovery/PlayerProtoPacking.h"
#include "server/YVServer.h"

namespace yarvo {

using platform::logLine;
using platform::Scheduler;

namespace {

// Name of the waiting reconnect in the scheduler. _handleDisconnect schedules under it and
// disconnect() cancels by it, so both must use the same constant.
constexpr char kDelayedConnect[] = "_handleDisconnect";
constexpr size_t kOpcodeSize = 4;
constexpr double kReconnectBase = 1.0;
constexpr uint32_t kReconnectJitterMillis = 4000;

std::string textOf(const Value& value) { return descriptionOf(value).value_or(""); }

}  // namespace

std::shared_ptr<YVPlayerProto> YVPlayerProto::initWithHeloPacket(const Value& heloPacket) {
  // A key holding null counts as missing, so the constructor can copy these values without
  // checking them again.
  for (const char* key : {"version", "mac", "uuid", "model", "modelName"}) {
    if (!heloPacket.is_object() || !heloPacket.contains(key) || heloPacket[key].is_null()) {
      logLine(std::string("YVPlayerProto: the hello lacks \"") + key + "\"");
      return nullptr;
    }
  }
  // The constructor is protected, out of reach of std::make_shared, hence the plain new.
  return std::shared_ptr<YVPlayerProto>(new YVPlayerProto(heloPacket));
}

YVPlayerProto::YVPlayerProto(const Value& heloPacket)
    : m_heloPacket(heloPacket),
      m_random(static_cast<std::mt19937::result_type>(
          std::chrono::system_clock::now().time_since_epoch().count())) {
  setSState(kIdle);
  // Lower case is stored in the hello itself, so getId() and the encoded hello agree whatever case
  // the caller used.
  m_heloPacket["mac"] = platform::toLowerAscii(textOf(heloPacket["mac"]));
  m_capabilities["Model"] = heloPacket["model"];
  m_capabilities["ModelName"] = heloPacket["modelName"];
  std::string firmware = textOf(heloPacket["version"]);
  // Blanks inside the version become hyphens: "7.1 beta" is announced as "7.1-beta".
  std::replace(firmware.begin(), firmware.end(), ' ', '-');
  m_capabilities["Firmware"] = firmware;
  m_statusCallback = YVSPOpcodeFunction::opcodeFunctionWithTarget(this, &YVPlayerProto::_defaultStatusCallback);
  subscribeToOpcode("dsco", this, &YVPlayerProto::disconnectOnRequest);
  subscribeToOpcode("serv", this, &YVPlayerProto::switchServer);
}

YVPlayerProto::~YVPlayerProto() = default;

// --- connecting ---

void YVPlayerProto::connect(const std::shared_ptr<YVServer>& server) {
  m_cancel = false;
  std::string address;
  if (server) {
    address = server->IP().value_or("");
    // Stored even when the server has no IP. The last address is then empty, and a later connectIp
    // without a number ignores the request.
    m_lastServerIP = address;
  } else if (const auto current = m_server.lock()) {
    address = current->IP().value_or("");
  }
  _connectToAddr(address);
}

void YVPlayerProto::connectIp(std::optional<uint32_t> ip, std::optional<uint32_t> serverIp) {
  if (serverIp && *serverIp > 1) m_lastServerIP = platform::net::ipv4Text(*serverIp);
  std::string address;
  if (!ip || *ip == 0) {
    if (m_lastServerIP.empty()) {
      // Returning here, or below for an unset cloud host, leaves a running connection alone, since
      // only _connectToAddr closes it.
      logLine("no last server ip address stored - ignore connection request");
      return;
    }
    address = m_lastServerIP;
  } else if (*ip == 1 || *ip == 2) {
    const CloudServiceSettings cloud = CloudServiceSettings::load();
    address = *ip == 1 ? cloud.playerHost : cloud.testPlayerHost;
    if (address.empty()) {
      logLine("YVPlayerProto: no cloud player host configured - ignore connection request");
      return;
    }
  } else {
    address = platform::net::ipv4Text(*ip);
  }
  _connectToAddr(address);
}

void YVPlayerProto::_connectToAddr(const std::string& address) {
  const auto current = m_server.lock();
  // Only an open connection to the same address is kept. One still being opened is dropped and
  // started afresh.
  if (isConnected() && current && current->IP() == address) {
    logLine("YVPlayerProto:_connectToAddr - already connected to " + address);
    return;
  }
  // Also cancels a waiting reconnect, which could otherwise fire later and disturb the connection
  // made here. It comes before the empty-address check, so a request without an address still ends
  // the old connection.
  disconnect();
  // A connect asks for a connection: its retries are wanted again.
  m_cancel = false;
  if (address.empty()) {
    logLine("YVPlayerProto:_connectToAddr - no server address");
    setSState(kIdle);
    return;
  }
  setSState(kConnecting);
  // m_server must be set before connectStream(), because getHost() and isReachable() answer from
  // it. The pointer is weak, so the server lives on through the registry and not through this
  // block.
  if (auto known = YVServer::findServerByIP(address)) {
    m_server = known;
  } else if (auto created = YVServer::initWithURLString(address)) {
    created->setManualServerConfig(true);
    m_server = created;
  } else {
    logLine("YVPlayerProto:_connectToAddr - no server for " + address);
    setSState(kIdle);
    return;
  }
  // Taken and cleared in one go: the flag speaks of the previous connection, and frames on the new
  // one set it again.
  const bool wasReconnect = m_reconnect;
  m_reconnect = false;
  logLine("connect to " + address + ", (" + server()->urlIdentity() + ")");
  connectStream();
  // Asked for only to learn whether playback is going on; this status is not sent. The two
  // pointers below point into it, so it has to stay alive until the hello is updated.
  const Value status = statusFor(Value(), Value());
  const Value* streaming = status.is_object() && status.contains("isStreaming") ? &status["isStreaming"] : nullptr;
  const Value* looping = status.is_object() && status.contains("isLooping") ? &status["isLooping"] : nullptr;
  m_heloPacket["reconnect"] = wasReconnect && (boolOf(streaming) || boolOf(looping));
}

void YVPlayerProto::streamOpenCompleted() {
  // Must precede send(), which refuses to write unless the state is kConnected.
  setSState(kConnected);
  send(m_heloPacket);
}

void YVPlayerProto::disconnect() {
  logLine("disconnect");
  setSState(kIdle);
  disconnectStream();
  Scheduler::main().cancelPrevious(static_cast<const platform::Trackable*>(this), kDelayedConnect);
}

void YVPlayerProto::closeStreams() {
  YVTCPStream::closeStreams();
  // Forgets a half-read frame, so the next connection starts with a length and not in the middle
  // of an old body. Leftover bytes in m_data are cleared when that length is read.
  m_packetSize.reset();
}

void YVPlayerProto::_handleDisconnect(const std::string& reason) {
  logLine("disconnecting due to " + reason);
  // Only a disconnect asked for earlier stops the reconnect: this one keeps
  // the ban as it was.
  const bool cancelled = m_cancel;
  disconnect();
  m_cancel = cancelled;
  // disconnect() left the state idle. While a retry waits it has to be something else, or
  // notify_networkConnected would return without reconnecting.
  setSState(kConnecting);
  if (m_cancel) return;
  // A draw of 2500 gives 1.0 + 2500 / 1000.0 = 3.5 seconds.
  const double delay = kReconnectBase + static_cast<double>(m_random() % kReconnectJitterMillis) / 1000.0;
  Scheduler::main().performAfterCancellingPrevious(this, kDelayedConnect, delay, [this] { connect(); });
}

void YVPlayerProto::notify_networkConnected() {
  if (sState() == kIdle) return;
  // Without this, connect() would find the client connected to the same address and keep the old
  // connection.
  disconnect();
  connect();
}

void YVPlayerProto::_handleTimer() {
  if (isConnected()) {
    logLine("bogus timer");
    return;
  }
  connect();
}

bool YVPlayerProto::disconnectOnRequest(const Value&) {
  disconnect();
  // Counts as handled, so dispatch() does not try to answer with a status.
  return true;
}

bool YVPlayerProto::switchServer(const Value& message) {
  const Value syncgroup = message.is_object() && message.contains("syncgroupid") ? message["syncgroupid"] : Value();
  logLine("playerproto serv command - syncgroupid=" + textOf(syncgroup));
  // Set before connecting so that the hello of the new connection carries it. If the client is
  // already connected to that address, no hello follows and the group waits for the next one.
  setCapability("SyncgroupID", syncgroup);
  const Value* ip = numForKey(message, "serverip");
  connectIp(ip ? std::optional<uint32_t>(unsignedValueOf(*ip)) : std::nullopt);
  return true;
}

// --- the peer ---

std::string YVPlayerProto::getId() const { return textOf(m_heloPacket["mac"]); }

uint32_t YVPlayerProto::getServerIp() {
  const auto current = m_server.lock();
  return current ? current->ip() : 0;
}

std::string YVPlayerProto::getHost() {
  const auto current = m_server.lock();
  return current ? current->host() : std::string();
}

bool YVPlayerProto::isReachable() {
  const auto current = m_server.lock();
  return current && current->isReachable();
}

void YVPlayerProto::setCapability(const std::string& name, const Value& value) { m_capabilities[name] = value; }

void YVPlayerProto::hex_dump(const std::string& data, const std::string& message) const {
  logLine(message + " " + unpackHexStringFromPosition(data, 0));
}

// --- reading ---

void YVPlayerProto::readData() {
  // Both are noted before a frame is handled. After processData() the life token is tested first,
  // since socket() may only be touched while the client still exists.
  const std::weak_ptr<const void> alive = lifeToken();
  const uint64_t connection = socket().connection();
  for (;;) {
    if (!m_packetSize) {
      // A single byte of the length stays in the socket until its partner arrives.
      if (socket().bytesAvailable() < 2) return;
      m_packetSize = PacketUtilities::unpackN2(socket().read(2), 0);
      m_data.clear();
    }
    while (m_data.size() < *m_packetSize) {
      // Never asks for more than the frame still lacks, so the next frame's length stays unread. A
      // body of 1500 bytes is requested as 1024 and, if those all come, 476.
      const std::string piece = socket().read(std::min(kReadPiece, *m_packetSize - m_data.size()));
      if (piece.empty()) return;  // the rest comes with a later event
      m_data += piece;
    }
    processData();
    // A frame may have closed or replaced the connection, or ended the client.
    if (alive.expired() || socket().connection() != connection) return;
  }
}

bool YVPlayerProto::processData() {
  if (!m_packetSize || m_data.size() < *m_packetSize) return false;  // no whole frame yet
  // The buffer is emptied and the length reset before dispatch, so handlers find the reader
  // between frames and nothing here needs the members afterwards.
  const std::string frame = std::move(m_data);
  m_data.clear();
  m_packetSize.reset();
  const auto message = messageForFrame(frame);
  if (!message) return true;
  // Set before dispatch, because a "serv" handler may reconnect at once and has to find it true.
  // Set afterwards, it would mark the new connection before any frame had come.
  m_reconnect = true;
  dispatch((*message)["opcode"].get<std::string>(), *message);
  return true;
}

std::optional<Value> YVPlayerProto::messageForFrame(const std::string& frame) {
  if (frame.size() < kOpcodeSize) {
    logLine(platform::formatText("PlayerProto: a frame of %zu bytes has no opcode; dropped", frame.size()));
    return std::nullopt;
  }
  const std::string opcode = frame.substr(0, kOpcodeSize);
  if (opcode == "test") return std::nullopt;
  const auto decoded = YVPlayerProtoCodec::decode(opcode, frame);
  // Without a decoder, or when the decoder answers nothing, the whole body goes under "data",
  // opcode included.
  Value message = decoded && decoded->is_object() ? *decoded : Value{{"data", YVPlayerProtoCodec::bytesValue(frame)}};
  message["opcode"] = opcode;
  message["jiffies"] = getTicks();
  return message;
}

void YVPlayerProto::dispatch(const std::string& opcode, const Value& message) {
  const std::weak_ptr<const void> alive = lifeToken();
  // A copy: a subscriber may subscribe or unsubscribe meanwhile.
  const auto it = m_subscriptions.find(opcode);
  const std::vector<YVSPOpcodeFunction> subscribers =
      it == m_subscriptions.end() ? std::vector<YVSPOpcodeFunction>() : it->second;
  bool handled = false;
  // Handling a message does not end the round: later subscribers still get it, and one true answer
  // is enough to suppress the status. Each call may release the last reference to the client, so
  // members are left alone once the token has expired.
  for (const auto& subscriber : subscribers) {
    if (subscriber.execute(message)) handled = true;
    if (alive.expired()) return;
  }
  if (!handled) sendStatus(opcode, Value());
}

// --- sending ---

std::optional<std::string> YVPlayerProto::frameFor(Value message) {
  const auto opcode = stringForKey(message, "opcode");
  if (!opcode || opcode->empty() || opcode->size() > kOpcodeSize) {
    logLine("PlayerProto: a frame without a usable \"opcode\"; dropped");
    return std::nullopt;
  }
  // Written into the by-value copy, so the caller's dictionary and m_heloPacket stay as they were.
  // Encoders can rely on the key being there.
  message["jiffies"] = getTicks();
  std::optional<std::string> payload;
  if (YVPlayerProtoCodec::hasEncoder(*opcode)) {
    payload = YVPlayerProtoCodec::encode(*opcode, message, m_capabilities);
  } else {
    // An opcode without an encoder sends its "data" as it is. No "data" means an empty payload,
    // while a value that is neither bytes nor text drops the frame.
    payload = message.contains("data") ? YVPlayerProtoCodec::bytesOf(message["data"]) : std::string();
  }
  if (!payload) return std::nullopt;
  // Opcodes are four bytes on the wire; shorter ones ("IR") are padded with blanks.
  std::string frame = *opcode;
  // The length counts the payload alone. An "IR" frame with 10 bytes of payload is "IR", two
  // blanks, the length 10 in four bytes and the payload, 18 bytes together.
  frame.resize(kOpcodeSize, ' ');
  appendPackedNumber(frame, static_cast<uint32_t>(payload->size()), 4);
  frame += *payload;
  return frame;
}

bool YVPlayerProto::send(Value message) {
  // Tested before encoding, because encoding a HELO uses up the sync group even if nothing could
  // be written.
  if (!isConnected()) return false;
  const auto frame = frameFor(std::move(message));
  if (!frame) return false;
  writeData(*frame);
  return true;
}

Value YVPlayerProto::statusFor(const Value& event, const Value& timestamp) {
  if (m_statusCallback.isValid()) return m_statusCallback.executeStatusCallbackForEvent(event, timestamp);
  return _defaultStatusCallback(event, timestamp);
}

void YVPlayerProto::sendStatus(const Value& event, const Value& timestamp) {
  const Value status = statusFor(event, timestamp);
  // A callback may answer something other than a dictionary, such as null, to send no status.
  if (!status.is_object()) {
    logLine("PlayerProto: no status to send");
    return;
  }
  send(status);
}

Value YVPlayerProto::_defaultStatusCallback(const Value& event, const Value& timestamp) {
  // Holds the keys _encode_STAT insists on. A null event, as _connectToAddr passes, would make
  // that encoder drop the frame, but that status is only looked at.
  return Value{{"opcode", "STAT"},     {"event", event},    {"decodeSize", 10000}, {"decodeFull", 0},
               {"bytesReceived", 0},   {"outputSize", 10000}, {"outputFull", 0},    {"elapsed", 0},
               {"serverTimestamp", timestamp}};
}

}  // namespace yarvo
