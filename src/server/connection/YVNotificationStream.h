#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpCredential.h"
#include "platform/net/SocketStream.h"
#include "server/connection/ServerStream.h"
#include "server/connection/ServerStreamOwner.h"
#include "server/connection/StreamMessageDecoder.h"
#include "server/connection/StreamRouter.h"
#include "server/connection/StreamWriteQueue.h"
#include "server/connection/YVRequestActions.h"

namespace yarvo {

namespace platform::net {
class HttpResponseHead;
}

// The one long-lived Bayeux connection of a server: a TCP connection to the
// server's host and port on which POSTs to "/cometd" are written by hand
// and the server's streaming reply is read. It handshakes, connects and
// subscribes the client's channels, subscribes the server status, routes
// every incoming message to the routing records that requests register,
// reconnects after failures and finds a credential when the server demands
// one. It knows its server only as its owner (ServerStreamOwner): it reads
// the owner's endpoint and reports what happens (opened, handshake and
// subscription done, the reply heads' "Server" field, authentication
// demanded), and the owner acts on that; the stream writes no state of
// the server or of the application.
//
// A reconnect keeps the client id: the new connection sends connect and
// subscribe for it, and what the server held for the client meanwhile
// arrives on it. Only a server that no longer knows the client (its reply
// to any message says "handshake", or "402" unknown client) gets a new
// handshake; the replies still awaited for the old client then reach their
// requests' error actions. A subscribed connection that hears nothing for
// longer than the server's advice allows ("timeout" plus "interval") is
// reopened.
//
// Owned by its server (for the server's whole life); holds the owner
// weakly. Main thread only: createStream() and isConnected() called from
// another thread hand over to the main thread and wait.
class YVNotificationStream final : public platform::Trackable, public ServerStream {
 public:
  // Connection states (sState): those of ServerStream.

  // A new stream that opens its connection at once, unless the model
  // context says streams stay closed when made (then it stays in state 0
  // until createStream(false)).
  static std::unique_ptr<YVNotificationStream> initWithServer(const std::shared_ptr<ServerStreamOwner>& server);
  ~YVNotificationStream() override;  // drops its delayed calls and closes
  YVNotificationStream(const YVNotificationStream&) = delete;
  YVNotificationStream& operator=(const YVNotificationStream&) = delete;

  // The reconnect delay in seconds: 7 on a device that multitasks, else 12;
  // decided when first asked (once per model context).
  static double reconnectDelay();

  // false: closes the connection and opens a new one now. true: reopens
  // only a connection found idle; no idle check runs, so it leaves the
  // connection alone.
  void createStream(bool onlyIfIdle) override;
  // Closes the connection; no reconnect of any kind follows until
  // createStream(false). alsoCancelScheduled drops every delayed call too.
  void disconnect(bool alsoCancelScheduled) override;

  // The state; a subscribed stream whose socket has gone is reopened first
  // and the new state answered.
  StreamState sState() override;
  // The state as it stands, without that check.
  StreamState state() const { return m_state; }
  // The socket is open and the stream was not disconnected.
  bool isConnected() override;

  // --- routing records ---
  // Messages on channel with the id (0: any) go to the action, whose target
  // is held weakly. See StreamRouter for the rules.
  // lost, for a reply awaited by its id, hears when that reply can no
  // longer come.
  void addNotifierChannel(const std::string& channel, int32_t cmdID, YVMessageAction action,
                          std::function<void()> lost = {});
  void removeNotifiersForID(int32_t cmdID);
  void removeNotifiersForTarget(const void* target, const std::optional<std::string>& channel = std::nullopt);
  const StreamRouter& notifiers() const { return m_router; }

  // Handles one incoming message: a "forced reconnect" takes the advice and
  // reconnects; anything else is routed.
  void processJSONDictionary(const Value& message);
  // The server no longer knows the client: the replies awaited for it are
  // lost (their hooks are told), and a new handshake starts now.
  void clientForgotten();
  // A reply (of the stream or of any request) saying the server does not
  // know the client: advice to handshake, or a "402" error.
  static bool saysClientUnknown(const Value& reply);
  // How long the subscribed connection may stay silent, in seconds: the
  // "timeout" plus the "interval" of the server's advice (the connect
  // reply's, else the handshake's); nothing when it advises no timeout.
  std::optional<double> silenceBound() const;
  // Queues a message (null: none) and sends the queue when the socket has
  // room.
  void writeToStream(const Value& message);

  // --- accessors ---
  // The credential for the connection's own Basic authentication. Never
  // logged.
  void setCredentials(const std::optional<platform::net::HttpCredential>& credential);
  const std::optional<platform::net::HttpCredential>& credentials() const { return m_credentials; }
  const std::optional<std::string>& realm() const { return m_realm; }
  void setRealm(const std::optional<std::string>& realm) { m_realm = realm; }
  const Value& advice() const { return m_advice; }
  void setAdvice(const Value& advice) { m_advice = advice; }
  const std::string& dataWaiting() const { return m_writeQueue.dataWaiting(); }
  void setDataWaiting(std::string bytes) { m_writeQueue.setDataWaiting(std::move(bytes)); }
  const std::string& clientID() const { return m_clientID; }
  // Where one-shot replies arrive: "/slim/request", after the handshake
  // "/<client id>/slim/request".
  const std::string& requestChannel() const { return m_requestChannel; }
  // An authentication demand has been met on this stream.
  bool hasAuthentication() const { return m_authentication.has_value(); }
  uint64_t bytesRead() const { return m_bytesRead + m_decoder.bytesRead(); }

 private:
  explicit YVNotificationStream(const std::shared_ptr<ServerStreamOwner>& server);

  void open();
  void closeConnection();
  void reconnect();
  void doReconnect();
  void socketEvent(const platform::net::SocketEvent& event);
  void readAvailable();
  void opened();
  void spaceAvailable();
  void sendHandshake();
  void handshakeReply(const Value& message);
  // Connect and subscribe for the client id held, in one POST.
  void sendConnect();
  void connectReply(const Value& message);
  // (Re)starts the silence check of the subscribed connection.
  void armSilenceCheck();
  // Forgets the client id (for a new handshake); answers the old one.
  std::string dropClient();
  // The replies awaited for the client's channels are lost.
  void tellRepliesLost(const std::string& client);
  void heardNothing();
  void subscribeReply(const Value& message);
  void replyHead(const platform::net::HttpResponseHead& head);
  void authenticationDemanded(const platform::net::HttpResponseHead& head);
  void findCredentials();
  std::string makeRequest(const std::string& jsonBody);
  platform::net::ProtectionSpace credentialSpace() const;
  bool wasRefused(const platform::net::HttpCredential& credential) const;
  StreamWriteQueue::Sink sink();

  std::weak_ptr<ServerStreamOwner> m_owner;
  platform::net::SocketStream m_socket;
  StreamMessageDecoder m_decoder;
  StreamWriteQueue m_writeQueue;
  StreamRouter m_router;
  StreamState m_state = kNotOpened;
  std::string m_clientID;
  Value m_advice;
  Value m_connectAdvice;  // of the last connect reply that gave one
  std::string m_requestChannel = "/slim/request";
  // Set by the first authentication demand: the space the connection's
  // credential belongs to.
  std::optional<platform::net::ProtectionSpace> m_authentication;
  std::optional<platform::net::HttpCredential> m_credentials;
  std::optional<std::string> m_realm;
  // The credential the current connection's POSTs carry.
  std::optional<platform::net::HttpCredential> m_sentCredential;
  // Credentials the server refused since the last successful subscription;
  // none is sent again, so a wrong password cannot make the stream spin.
  std::vector<platform::net::HttpCredential> m_refused;
  bool m_cancel = false;
  int32_t m_fastRetries = 10;
  uint64_t m_bytesRead = 0;  // of earlier connections
};

}  // namespace yarvo
