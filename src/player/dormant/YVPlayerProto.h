#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "player/dormant/YVSPOpcodeFunction.h"
#include "player/dormant/YVTCPStream.h"

namespace yarvo {

class YVServer;

// The dormant player-protocol client: a second client of the server's
// player port beside the live one (NetPlayerController), organised around
// subscriptions. Server frames (a 2-byte length, then opcode and payload)
// become message dictionaries by their opcode's decoder and go to every
// subscriber of the opcode; a frame nobody handles is answered with a
// status of its opcode as event. Client frames are built from dictionaries
// by their opcode's encoder (YVPlayerProtoCodec). It announces itself with
// the hello dictionary whenever a connection opens, follows the server's
// "dsco" (disconnect) and "serv" (switch server) frames itself, and the
// playback handler (YVPlayback) subscribes to the stream commands.
//
// Nothing in the application creates one. Main thread only; the destructor
// leaves no connection, retry or delayed connect behind.
class YVPlayerProto : public YVTCPStream {
 public:
  static constexpr uint16_t kPort = 3483;
  // Pieces in which a frame body is read.
  static constexpr size_t kReadPiece = 1024;

  // A client announcing itself with the hello dictionary ("opcode", "mac",
  // "uuid", "version", "model", "modelName", "deviceID", "reconnect"); null,
  // logged, when "version", "mac", "uuid", "model" or "modelName" is missing.
  static std::shared_ptr<YVPlayerProto> initWithHeloPacket(const Value& heloPacket);
  ~YVPlayerProto() override;

  // Connects to the given server's address, or without one to the current
  // server's; clears a disconnect's ban on reconnecting.
  void connect(const std::shared_ptr<YVServer>& server = nullptr);
  // Connects by number: missing or 0 the last server address, 1 the cloud
  // service's player host, 2 its test host, else the IPv4 number (host byte
  // order). A second number above 1 becomes the last server address first.
  void connectIp(std::optional<uint32_t> ip, std::optional<uint32_t> serverIp = std::nullopt);
  // Closes the connection; no reconnect until the next connect.
  void disconnect();
  bool isConnected() const { return sState() == kConnected; }

  // Sends a frame dictionary; NO (nothing sent) unless connected, or when it
  // has no usable "opcode" or lacks what its encoder needs (logged).
  bool send(Value message);
  // A status dictionary from the status callback, sent.
  void sendStatus(const Value& event, const Value& timestamp);

  template <class T>
  void subscribeToOpcode(const std::string& opcode, T* object, bool (T::*action)(const Value&)) {
    m_subscriptions[opcode].push_back(YVSPOpcodeFunction::opcodeFunctionWithTarget(object, action));
  }
  // Removes the first subscription of that object to the opcode; answers
  // whether there was one. The action is not compared.
  template <class T>
  bool unSubscribeToOpcode(const std::string& opcode, T* object, bool (T::*action)(const Value&)) {
    auto it = m_subscriptions.find(opcode);
    if (it == m_subscriptions.end()) return false;
    for (auto f = it->second.begin(); f != it->second.end(); ++f) {
      if (f->isAction(action, object)) {
        it->second.erase(f);
        return true;
      }
    }
    return false;
  }
  // The builder of status dictionaries (an event and a time stamp, either
  // null); the client's own default until then, and again once the target
  // is gone.
  template <class T>
  void setStatusPacketCallback(Value (T::*callback)(const Value&, const Value&), T* target) {
    m_statusCallback = YVSPOpcodeFunction::opcodeFunctionWithTarget(target, callback);
  }
  // A capability of the hello; a null value names it without a value.
  void setCapability(const std::string& name, const Value& value);

  // The "mac" text of the hello.
  std::string getId() const;
  // The server's IPv4 number (host byte order); 0 without a server.
  uint32_t getServerIp();
  std::string getHost() override;
  uint16_t getPort() override { return m_port; }
  bool isReachable() override;
  void hex_dump(const std::string& data, const std::string& message) const;

  // Nothing calls these two.
  // Unless idle: disconnects and connects again.
  void notify_networkConnected();
  // Connects unless connected.
  void _handleTimer();
  // Drops the connection and, unless a disconnect was asked for, connects
  // again after 1 s plus a random 0 to 3.999 s.
  void _handleDisconnect(const std::string& reason);

  // The "serv" message: the sync group goes into the next hello, and the
  // client connects to "serverip".
  bool switchServer(const Value& message);

  // The server's player port; 3483 unless a test points it elsewhere.
  void setControlPort(uint16_t port) { m_port = port; }

  const Value& capabilities() const { return m_capabilities; }
  const Value& heloPacket() const { return m_heloPacket; }
  std::shared_ptr<YVServer> server() const { return m_server.lock(); }
  const std::string& lastServerIP() const { return m_lastServerIP; }

  // The message of a frame body, "opcode" and "jiffies" added; nothing for
  // a frame shorter than its opcode (logged) and for a "test" frame.
  static std::optional<Value> messageForFrame(const std::string& frame);
  // The bytes send() writes for the dictionary ("jiffies" set); nothing
  // when it cannot be sent (logged). HELO drops "SyncgroupID" afterwards.
  std::optional<std::string> frameFor(Value message);

 protected:
  explicit YVPlayerProto(const Value& heloPacket);

  void readData() override;
  bool processData() override;
  void streamOpenCompleted() override;
  void closeStreams() override;

 private:
  void _connectToAddr(const std::string& address);
  Value _defaultStatusCallback(const Value& event, const Value& timestamp);
  Value statusFor(const Value& event, const Value& timestamp);
  // The "dsco" message.
  bool disconnectOnRequest(const Value& message);
  void dispatch(const std::string& opcode, const Value& message);

  Value m_capabilities = Value::object();
  Value m_heloPacket = Value::object();
  std::map<std::string, std::vector<YVSPOpcodeFunction>> m_subscriptions;
  YVSPOpcodeFunction m_statusCallback;
  std::weak_ptr<YVServer> m_server;  // not owned: the registry keeps servers
  std::string m_lastServerIP;
  // A frame has been processed since the last connect.
  bool m_reconnect = false;
  // The length of the frame being read; nothing between frames.
  std::optional<size_t> m_packetSize;
  uint16_t m_port = kPort;
  std::mt19937 m_random;
};

}  // namespace yarvo
