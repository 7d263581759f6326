#pragma once

// The Bayeux endpoint of the fake music server, on its "/cometd" path.
//
// The streaming connection: a handshake POST is answered on the same
// connection with a plain reply that keeps it open; the connect and
// subscribe POST that follows is answered with a chunked reply that never
// ends, and that connection becomes the client's stream. Every push goes
// out on it as one chunk.
//
// Separate POSTs of "/slim/request", "/slim/subscribe" and
// "/slim/unsubscribe" messages get their acknowledgements as the HTTP
// reply; the data of a request, and the first push of a subscription, are
// then sent on the stream to the response channel the message names, with
// the message's id. The script decides the data.
//
// As a real server, it keeps a table of the clients it knows (made by
// their handshakes). A connect and subscribe POST of a known client id
// opens a new stream for that client without a handshake. While a known
// client has no stream, what would go to it on the stream (replies and
// pushes on its "/<client id>/..." channels) is held, and the answer of its
// next POST carries it after the acknowledgements (a new stream gets it
// after its connect reply). A client it forgets (a restart, a timeout) is
// unknown: every message naming it is refused with "402::Unknown client"
// and the advice to handshake, and nothing more goes to it. It pushes
// nothing by itself: no keep-alive, no empty chunks.
//
// Faults on demand: a stalled handshake or subscribe reply, a dropped
// stream, chunks split into pieces sent apart, raw bytes (invalid UTF-8,
// anything), failed acknowledgements. A 401 comes from the HTTP server's
// requireBasicAuth. Handlers run on the server thread; every operation may
// be called from any thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Value.h"
#include "support/FakeHttpServer.h"

namespace yarvo::test {

class FakeBayeuxEndpoint {
 public:
  // The data for one command or subscription: request is the message's
  // "request" ([player id, [words...]]), channel its "channel". Nothing:
  // no data is sent. Server thread.
  using Script = std::function<std::optional<Value>(const Value& request, const std::string& channel)>;

  enum class Stall { None, Handshake, Subscribe };

  struct Subscription {
    std::string response;  // the response channel
    Value request;
    int id = 0;
  };

  // Installs the routes on the server; answers every command with {}.
  explicit FakeBayeuxEndpoint(FakeHttpServer& http);
  ~FakeBayeuxEndpoint();
  FakeBayeuxEndpoint(const FakeBayeuxEndpoint&) = delete;
  FakeBayeuxEndpoint& operator=(const FakeBayeuxEndpoint&) = delete;

  // --- script ---
  void onRequest(Script script);
  // The handshake reply's "advice" (null: none).
  void setHandshakeAdvice(const Value& advice);
  // The connect reply's "advice" (null: none), as a real server gives its
  // "timeout" and "interval" there.
  void setConnectAdvice(const Value& advice);
  // The "Server" field of the stream's replies (empty: none).
  void setServerHeader(const std::string& value);
  // Acknowledgements of separate POSTs fail with this error (none: succeed).
  void failAcknowledgements(const std::optional<std::string>& error);
  // The subscribe reply says "successful": false.
  void refuseSubscribe(bool refuse);
  void stall(Stall stage);
  // While held, acknowledgements wait (the data still goes out on the
  // stream, so it arrives before the POST ends); release sends them.
  void holdAcknowledgements(bool hold);

  // --- the stream ---
  // One message on the stream, as one chunk.
  void pushMessage(const Value& message);
  // {"channel": channel, "id": id, "data": data} on the stream.
  void push(const std::string& channel, const Value& data, int id = 0);
  // data to every subscription whose response channel contains the text.
  void pushToSubscriptions(const std::string& channelPart, const Value& data);
  // Bytes as they are on the stream (framing is the caller's).
  void pushRaw(const std::string& bytes);
  // Every chunk from now on is written in pieces of these sizes (repeated
  // over the chunk), each sent after a short pause; empty: whole.
  void splitChunks(std::vector<size_t> pieces);
  // Aborts the stream connection; the client stays known.
  void dropStream();
  // Stops using the stream connection without closing it (a server that
  // took it for dead): what follows for the client is held for its next
  // POST or stream.
  void detachStream();
  // Forgets the current client, as a restarted server has: its stream
  // stays open but carries nothing more, and its id is refused from now on.
  void forgetClient();

  // --- what happened ---
  size_t handshakes() const;
  // The last handshake message received.
  Value lastHandshake() const;
  size_t subscribes() const;  // "/meta/subscribe" messages
  // Stream connections established (connect answered).
  size_t streams() const;
  // Connect POSTs refused because the client was unknown.
  size_t refusedConnects() const;
  // Messages held for the client while it has no stream.
  size_t held(const std::string& clientId) const;
  bool hasStream() const;
  std::string clientId() const;
  // Every message of the separate POSTs, in order.
  std::vector<Value> posted() const;
  std::vector<Subscription> subscriptions() const;
  // The "Authorization" values of the stream's POSTs (handshake, connect
  // and subscribe), refused ones included, in order (absent: "").
  std::vector<std::string> streamAuthorizations() const;

  // A chunk of the chunked coding.
  static std::string chunk(const std::string& data);

 private:
  void handle(const FakeHttpRequest& request, const std::shared_ptr<FakeHttpExchange>& exchange);
  void handshake(const Value& message, const std::shared_ptr<FakeHttpExchange>& exchange);
  void connectAndSubscribe(const Value& messages, const std::shared_ptr<FakeHttpExchange>& exchange);
  void slimMessages(const Value& messages, const std::shared_ptr<FakeHttpExchange>& exchange);
  std::string head(const std::string& framing) const;
  // The client a channel "/<client id>/..." belongs to, when it is one this
  // server made; empty otherwise. Caller holds the lock.
  std::string knownClientOf(const std::string& channel) const;
  bool streamIsUpFor(const std::string& client) const;
  // Sends the message on the stream, or holds it while its client has no
  // stream, or drops it for a forgotten client.
  void deliver(const Value& message);
  static Value unknownClientReply(const std::string& channel, const Value& id);
  // Queues bytes for the stream connection, in order, on the sender thread.
  void sendOnStream(const std::string& bytes, bool asChunk);
  void senderLoop();

  FakeHttpServer& m_http;
  mutable std::mutex m_mutex;
  Script m_script;
  Value m_advice;
  Value m_connectAdvice;
  std::string m_serverHeader;
  std::optional<std::string> m_ackError;
  bool m_refuseSubscribe = false;
  Stall m_stall = Stall::None;
  std::vector<size_t> m_pieces;
  size_t m_handshakes = 0;
  Value m_lastHandshake;
  size_t m_subscribes = 0;
  size_t m_streams = 0;
  uint32_t m_nextClient = 0;
  std::string m_clientId;  // of the last handshake, or of the current stream
  std::set<std::string> m_known;
  std::set<std::string> m_forgotten;
  std::map<std::string, std::vector<Value>> m_held;
  size_t m_refusedConnects = 0;
  std::shared_ptr<LoopbackConnection> m_stream;
  std::vector<std::shared_ptr<LoopbackConnection>> m_detached;  // open, unused
  std::vector<Value> m_posted;
  std::vector<Subscription> m_subscriptions;
  bool m_holdAcks = false;
  std::vector<std::pair<std::shared_ptr<FakeHttpExchange>, std::string>> m_heldAcks;

  // The sender: stream bytes leave in order, pieces with pauses between.
  struct Piece {
    std::shared_ptr<LoopbackConnection> connection;
    std::string bytes;
    bool pauseAfter = false;
  };
  std::condition_variable m_wake;
  std::deque<Piece> m_outbox;
  bool m_stop = false;
  std::thread m_sender;
};

}  // namespace yarvo::test
